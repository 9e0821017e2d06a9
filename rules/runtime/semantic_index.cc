#include "rules/runtime/semantic_index.h"

#include <algorithm>
#include <utility>

namespace velkarrules_46_0 {

SemanticIndexElement::SemanticIndexElement(std::string name, IndexBereich usb,
                                           std::vector<IndexBereich> indices,
                                           SemanticIndexTemplate vorlage,
                                           bool relativ, std::string text,
                                           int32_t option,
                                           bool aeussererZustand)
    : name_(std::move(name)),
      usb_(usb),
      indices_(std::move(indices)),
      vorlage_(std::move(vorlage)),
      modus_(relativ ? kRelativ : kAbsolut),
      text_(std::move(text)),
      option_(option),
      aeussererZustand_(aeussererZustand) {
  const auto spannt = [](const IndexBereich& b) { return b.first != b.second; };
  mehrere_ =
      spannt(usb_) || std::any_of(indices_.begin(), indices_.end(), spannt);
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setName(
    std::string name) {
  name_ = std::move(name);
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setModus(
    bool relativ) {
  relativ_ = relativ;
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setUsb(int32_t usb) {
  return setUsbRange(usb, usb);
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setUsbRange(
    int32_t von, int32_t bis) {
  usb_ = {von, bis};
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::addIndex(
    int32_t index) {
  return addIndexRange(index, index);
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::addIndexRange(
    int32_t von, int32_t bis) {
  indices_.emplace_back(von, bis);
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setText(
    std::string text) {
  text_ = std::move(text);
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setTemplate(
    SemanticIndexTemplate vorlage) {
  vorlage_ = std::move(vorlage);
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setTemplate(
    const SemanticIndexElement& element) {
  return setTemplate(element.getTemplate());
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setOption(
    int32_t option) {
  option_ = option;
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setUseOuterState(
    bool aeussererZustand) {
  aeussererZustand_ = aeussererZustand;
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::fromElement(
    const SemanticIndexElement& element) {
  name_ = element.getName();
  usb_ = element.getUsb();
  indices_ = element.getIndices();
  relativ_ = element.getModus() == SemanticIndexElement::kRelativ;
  text_ = element.getText();
  aeussererZustand_ = element.isUseOuterState();
  return *this;
}

void SemanticIndexElementBuilder::build(SemanticIndexElement& ziel) const {
  ziel = SemanticIndexElement(name_, usb_, indices_, vorlage_, relativ_, text_,
                              option_, aeussererZustand_);
}

}  // namespace velkarrules_46_0

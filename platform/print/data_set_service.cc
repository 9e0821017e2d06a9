#include "platform/print/data_set_service.h"

#include <memory>
#include <utility>

#include "util/utf8_text.h"

namespace kavo::host::print {
namespace {

using print2::DataItemSetKavoData2;
using print2::PropertyValue;

class PrintField : public print2::DataItemDataField {
 public:
  PrintField(const print2::IPrintDaten& data, const FieldInstance& field,
             int32_t mzi)
      : kennung_(data.getFeldkennung(field.identifier)),
        wert_(field.value),
        format_(data.getFormat(field.identifier)),
        sachbereich_(data.getSachbereich(field.identifier)),
        kennzahl_(data.getKennzahl(field.identifier)),
        feldformat_(data.getFeldtyp(field.identifier)),
        mzi_(mzi > 0 ? mzi : field.row()),
        hatMzi_(mzi > 0),
        nachkommastellen_(data.getNachkommastellen(field.identifier)),
        hatUsb_(field.usb != -2),
        properties_(kennung_) {
    using S = DataItemSetKavoData2;
    properties_.addProperty(S::getPropertyFeldkennung(), PropertyValue(kennung_));
    properties_.addProperty(S::getPropertyKennzahl(), PropertyValue(kennzahl_));
    properties_.addProperty(S::getPropertyLfdnr_vordruck(),
                            PropertyValue(field.copy()));
    properties_.addProperty(S::getPropertyMzi(), PropertyValue(mzi_));
    properties_.addProperty(S::getPropertySachbereich(),
                            PropertyValue(sachbereich_));
    properties_.addProperty(S::getPropertySonderdruck(),
                            PropertyValue(data.getSonderdruck(field.identifier)));
    properties_.addProperty(S::getPropertyUntersachbereich(),
                            PropertyValue(field.usb));
    properties_.addProperty(S::getPropertyWert(), PropertyValue(wert_));
    properties_.addProperty(
        S::getPropertyWertlaenge(),
        PropertyValue(static_cast<uint32_t>(util::utf8Length(wert_))));
    properties_.addProperty(S::getPropertyFormat(), PropertyValue(format_));
    properties_.addProperty(S::getPropertyAnzahlnachkommastellen(),
                            PropertyValue(nachkommastellen_));
    for (std::size_t i = 0; i < field.indices.size(); ++i) {
      properties_.addProperty(S::getPropertyIndex() + std::to_string(i + 1),
                              PropertyValue(field.indices[i]));
    }
    properties_.addProperty(S::getPropertyFeldformat(), PropertyValue(feldformat_));
    properties_.addProperty(
        S::getPropertyErste_seite_feld(),
        PropertyValue(data.isErsteSeiteFeld(field.identifier) ? 1 : 0));
  }

  const std::string& getFeldkennung() const override { return kennung_; }
  const std::string& getWert() const override { return wert_; }
  const std::string& getFormat() const override { return format_; }
  const std::string& getSachbereich() const override { return sachbereich_; }
  const std::string& getKennzahl() const override { return kennzahl_; }
  int32_t getMzi() const override { return mzi_; }
  int32_t getAnzahlNachkommastellen() const override { return nachkommastellen_; }
  const std::string& getDatumsformat() const override { return format_; }
  bool hatMzi() const override { return hatMzi_; }
  bool hatSachbereich() const override { return !sachbereich_.empty(); }
  bool hatKennzahl() const override { return !kennzahl_.empty(); }
  const std::string& getVordefinierterTyp() const override { return feldformat_; }
  const std::string& getFeldformat() const override { return feldformat_; }
  bool hatUntersachbereich() const override { return hatUsb_; }
  const DataItemSetKavoData2* getEigenschaften() const override {
    return &properties_;
  }

 private:
  std::string kennung_;
  std::string wert_;
  std::string format_;
  std::string sachbereich_;
  std::string kennzahl_;
  std::string feldformat_;
  int32_t mzi_;
  bool hatMzi_;
  int32_t nachkommastellen_;
  bool hatUsb_;
  DataItemSetKavoData2 properties_;
};

const std::vector<const FieldInstance*>& noInstances() {
  static const std::vector<const FieldInstance*> none;
  return none;
}

}  // namespace

FieldIndex::FieldIndex(const print2::IPrintDaten& data) {
  std::unique_ptr<plugin2::IPrintDatenIterator> it = data.getIterator();
  while (it != nullptr && it->hasNext()) {
    const plugin2::IPrintIdentifier* identifier = it->getIdentifier();
    if (identifier != nullptr) {
      fields_.push_back({identifier->getPfad(), identifier->getIndices(),
                         identifier->getUsb(), it->getWert(), identifier});
    }
    it->next();
  }
  for (const FieldInstance& field : fields_) {
    byPath_[field.path].push_back(&field);
    const std::size_t slash = field.path.rfind('/');
    byName_.emplace(slash == std::string::npos ? field.path
                                               : field.path.substr(slash + 1),
                    &field);
  }
}

const std::vector<const FieldInstance*>& FieldIndex::instances(
    const std::string& path) const {
  const auto found = byPath_.find(path);
  return found == byPath_.end() ? noInstances() : found->second;
}

const FieldInstance* FieldIndex::find(const std::string& fieldId) const {
  if (!fieldId.empty() && fieldId.front() == '/') {
    const auto& found = instances(fieldId);
    return found.empty() ? nullptr : found.front();
  }
  const auto found = byName_.find(fieldId);
  return found == byName_.end() ? nullptr : found->second;
}

print2::ObjectPtr<print2::DataItemDataField> makeDataField(
    const print2::IPrintDaten& data, const FieldInstance& field, int32_t mzi) {
  return print2::ObjectPtr<print2::DataItemDataField>(
      new PrintField(data, field, mzi));
}

bool DataSetService::getDataItem(const std::string& fieldId,
                                 print2::ObjectPtr<print2::DataField>& item) const {
  const FieldInstance* field = index_.find(fieldId);
  if (field == nullptr) return false;
  item = makeDataField(data_, *field, 0);
  return true;
}

}  // namespace kavo::host::print

#ifndef KAVO_RULES_RUNTIME_SEMANTIC_INDEX_H_
#define KAVO_RULES_RUNTIME_SEMANTIC_INDEX_H_

// The field references of generated rules: which instances of a field a
// rule reads, and the builder the generated code describes them with.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velkarrules_46_0 {

class SemanticIndexElement;

// An inclusive range of an index level (von, bis); -1 any, -2 none.
using IndexBereich = std::pair<int32_t, int32_t>;

// A value: the references a built-in reads together, outermost first.
struct SemanticIndexTemplate {
  std::vector<SemanticIndexElement> elemente;
};

// One field reference of a rule. A value type; copies are deep.
class SemanticIndexElement {
 public:
  // Mode of an element: none (built without a builder), relative to the
  // rule's current row, or absolute.
  static constexpr int32_t kKeinModus = 0;
  static constexpr int32_t kRelativ = 1;
  static constexpr int32_t kAbsolut = 2;

  SemanticIndexElement() = default;
  SemanticIndexElement(std::string name, IndexBereich usb,
                       std::vector<IndexBereich> indices,
                       SemanticIndexTemplate vorlage, bool relativ,
                       std::string text, int32_t option, bool aeussererZustand);

  const std::string& getName() const { return name_; }
  const IndexBereich& getUsb() const { return usb_; }
  const std::vector<IndexBereich>& getIndices() const { return indices_; }
  const SemanticIndexTemplate& getTemplate() const { return vorlage_; }
  int32_t getModus() const { return modus_; }
  const std::string& getText() const { return text_; }
  int32_t getOption() const { return option_; }
  bool isUseOuterState() const { return aeussererZustand_; }
  // Some range, the Untersachbereich included, covers more than one value.
  bool isMehrere() const { return mehrere_; }

 private:
  std::string name_;
  IndexBereich usb_{0, 0};
  std::vector<IndexBereich> indices_;
  SemanticIndexTemplate vorlage_;
  int32_t modus_ = kKeinModus;
  std::string text_;
  int32_t option_ = 0;
  bool aeussererZustand_ = false;
  bool mehrere_ = false;
};

// Fluent builder of SemanticIndexElement; it keeps its parts after build, so
// one builder may describe several references in turn.
class SemanticIndexElementBuilder {
 public:
  SemanticIndexElementBuilder& setName(std::string name);
  // True: relative to the rule's current row; false: absolute.
  SemanticIndexElementBuilder& setModus(bool relativ);
  SemanticIndexElementBuilder& setUsb(int32_t usb);
  SemanticIndexElementBuilder& setUsbRange(int32_t von, int32_t bis);
  SemanticIndexElementBuilder& addIndex(int32_t index);
  SemanticIndexElementBuilder& addIndexRange(int32_t von, int32_t bis);
  SemanticIndexElementBuilder& setText(std::string text);
  SemanticIndexElementBuilder& setTemplate(SemanticIndexTemplate vorlage);
  // Takes the template of `element`.
  SemanticIndexElementBuilder& setTemplate(const SemanticIndexElement& element);
  SemanticIndexElementBuilder& setOption(int32_t option);
  SemanticIndexElementBuilder& setUseOuterState(bool aeussererZustand);
  // Name, ranges, mode, text and the outer-state flag of `element`.
  SemanticIndexElementBuilder& fromElement(const SemanticIndexElement& element);
  // Replaces `ziel` by an element of the collected parts.
  void build(SemanticIndexElement& ziel) const;

 private:
  std::string name_;
  IndexBereich usb_{0, 0};
  std::vector<IndexBereich> indices_;
  SemanticIndexTemplate vorlage_;
  bool relativ_ = false;
  std::string text_;
  int32_t option_ = 0;
  bool aeussererZustand_ = false;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_SEMANTIC_INDEX_H_

#ifndef KAVO_RULES_RUNTIME_ENGINE_SEMANTIC_INDEX_H_
#define KAVO_RULES_RUNTIME_ENGINE_SEMANTIC_INDEX_H_

// Field references of the rules: one reference (SemanticIndexElement), the
// template that wraps a reference or a literal key, their builder and text
// parser, and the identifiers and ranges a reference designates under an
// iteration state.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

class SemanticIndexTemplate;

// A range of index values (from, to), both inclusive.
using IndexRange = std::pair<int32_t, int32_t>;

// One field reference of a rule: a field name, a range for the
// Untersachbereich (-2 none, -1 any) and one per repetition level, a key or
// path text, and optionally a nested template that selects the instance
// through a key field. A value type; copies are deep. The condition is not
// owned and must outlive every range built from the element.
class SemanticIndexElement {
 public:
  // The empty element: mode 0, no ranges.
  SemanticIndexElement();
  SemanticIndexElement(std::string name, IndexRange usb,
                       std::vector<IndexRange> indices,
                       const SemanticIndexTemplate* vorlage, bool modus,
                       std::string text, int32_t option, bool outerState,
                       const IIterationFilter* bedingung = nullptr);
  SemanticIndexElement(const SemanticIndexElement& other);
  SemanticIndexElement& operator=(const SemanticIndexElement& other);
  SemanticIndexElement(SemanticIndexElement&&) noexcept;
  SemanticIndexElement& operator=(SemanticIndexElement&&) noexcept;
  ~SemanticIndexElement();

  const std::string& getName() const { return name_; }
  const std::string& getText() const { return text_; }
  const IndexRange& getUsbRange() const { return usb_; }
  const std::vector<IndexRange>& getIndexRanges() const {
    return indices_;
  }
  // The range of index level `level`; std::out_of_range "invalid vector
  // subscript" outside.
  const IndexRange& getLevelRange(std::size_t level) const;
  // The Untersachbereich range first, then the index ranges.
  std::vector<IndexRange> getAllRanges() const;
  // Null when the element has none.
  const SemanticIndexTemplate* getVorlage() const { return vorlage_.get(); }
  // Some range spans several values.
  bool isAlleInstanzen() const { return alleInstanzen_; }
  const IIterationFilter* getCondition() const { return bedingung_; }
  // 1: unique field name (relative to the current row); 2: path; 0: empty.
  int32_t getModus() const { return modus_; }
  bool isRelative() const { return modus_ == 1; }
  bool isAbsolute() const { return modus_ == 2; }
  bool isLeer() const { return modus_ == 0; }
  int32_t getOption() const { return option_; }
  // Ranges are built against the enclosing state of a non-empty state.
  bool isOuterState() const { return outerState_; }

  // Name, Untersachbereich range, index ranges, nested template, text,
  // mode, outer-state flag; the condition and the span flag take no part.
  bool operator<(const SemanticIndexElement& b) const;
  bool operator==(const SemanticIndexElement& b) const;

 private:
  std::string name_;
  IndexRange usb_{0, 0};
  std::vector<IndexRange> indices_;
  std::unique_ptr<SemanticIndexTemplate> vorlage_;
  std::string text_;
  bool alleInstanzen_ = false;
  const IIterationFilter* bedingung_ = nullptr;
  int32_t modus_ = 0;
  bool outerState_ = false;
  int32_t option_ = 0;
};

// A field reference (kind 1), a literal key (kind 2) or nothing (kind 0).
// A value type.
class SemanticIndexTemplate {
 public:
  enum Art : int32_t { LEER = 0, REFERENZ = 1, LITERAL = 2 };

  SemanticIndexTemplate() = default;
  explicit SemanticIndexTemplate(SemanticIndexElement element);
  // A plain spec gives kind 0, a text spec kind 2, an identifier spec kind 1
  // with the element of that identifier (its name, path text, mode 1 unless
  // the name begins with "/", single-value ranges of its usb and indices).
  explicit SemanticIndexTemplate(const SemanticIndexSpec& spec);
  SemanticIndexTemplate(const SemanticIndexTemplate&) = default;
  SemanticIndexTemplate& operator=(const SemanticIndexTemplate&) = default;
  virtual ~SemanticIndexTemplate() = default;

  int32_t getArt() const { return art_; }
  const SemanticIndexSpec& getSpec() const { return spec_; }
  const SemanticIndexElement& getElement() const { return element_; }

  // The spec this template gives under `state`: a copy of the literal
  // spec (kind 2); the spec of the referenced instance (kind 1, unless the
  // state is empty); else a plain spec.
  SemanticIndexSpec getSpec(const IterationState& state) const;

  // Kind, then spec, then element.
  bool operator<(const SemanticIndexTemplate& b) const;
  bool operator==(const SemanticIndexTemplate& b) const;

 private:
  int32_t art_ = LEER;
  SemanticIndexSpec spec_;
  SemanticIndexElement element_;
};

// Parses a reference text: "" and a double-quoted text are literal keys;
// anything else is name@usb@index@... with an optional "->text" and an
// optional "#nested reference". A range piece is "e" (-1, -1), "-2", "-4",
// "-6", a number n (n, n) or "a-b"; any other piece raises
// boost::bad_lexical_cast. A reference without its usb piece raises
// std::invalid_argument.
SemanticIndexTemplate parseTemplate(const std::string& text);

// Fluent builder of SemanticIndexElement; a stack object reused for the
// next reference after build (it keeps its parts).
class SemanticIndexElementBuilder {
 public:
  SemanticIndexElementBuilder& setName(std::string name);
  // true: relative (mode 1); false: absolute (mode 2).
  SemanticIndexElementBuilder& setModus(bool modus);
  SemanticIndexElementBuilder& setUsb(int32_t usb);
  SemanticIndexElementBuilder& setUsbRange(int32_t von, int32_t bis);
  SemanticIndexElementBuilder& addIndex(int32_t index);
  SemanticIndexElementBuilder& addIndexRange(int32_t von, int32_t bis);
  SemanticIndexElementBuilder& setText(std::string text);
  SemanticIndexElementBuilder& setTemplate(const SemanticIndexTemplate& t);
  // Parsed with parseTemplate.
  SemanticIndexElementBuilder& setTemplate(const std::string& text);
  // The element's nested template.
  SemanticIndexElementBuilder& setTemplate(const SemanticIndexElement& e);
  SemanticIndexElementBuilder& setOption(int32_t option);
  SemanticIndexElementBuilder& setUseOuterState(bool outerState);
  // Name, ranges, mode, text and outer-state flag of `element`.
  SemanticIndexElementBuilder& fromElement(const SemanticIndexElement& e);

  void build(SemanticIndexElement& target) const;
  SemanticIndexElement build() const;

 private:
  std::string name_;
  IndexRange usb_{0, 0};
  std::vector<IndexRange> indices_;
  SemanticIndexTemplate vorlage_;
  bool modus_ = false;
  std::string text_;
  int32_t option_ = 0;
  bool outerState_ = false;
};

// The identifier of field `name` at the state's indices: usb = the state's
// first index, indices = the rest; a -6 among them becomes -4 with a text
// spec of the state's key text unless `spec` is given (not plain).
RtInternalIdentifier toRtInternalIdentifier(const std::string& name,
                                            const IterationState& state);
RtInternalIdentifier toRtInternalIdentifier(const std::string& name,
                                            const IterationState& state,
                                            const std::string& path,
                                            const SemanticIndexSpec& spec);
// The one instance the element designates under the state (its enclosing
// state when the element says so): -1 takes the state's index, -6 becomes
// -4; a level -4 with a plain spec gets a text spec of the state's key
// text. A range spanning several values raises std::invalid_argument
// "Internal error: the method must not be called for repeatable
// templates!"; a state too short for a -1 raises std::invalid_argument.
RtInternalIdentifier toRtInternalIdentifier(const SemanticIndexElement& e,
                                            const IterationState& state);

// The state a reference's ranges are resolved against: the enclosing state
// when the element asks for it and `state` is not empty (and has one).
const IterationState& referenceState(const SemanticIndexElement& element,
                                    const IterationState& state);
// The range of all instances the element designates under `state`
// (resolved with resolveLayerSpec against referenceState); the range filters
// with the element's condition, refers to `state` (which must outlive it)
// as outer state and takes its key text as the only key text.
IterationRange rangeForElement(const SemanticIndexElement& element,
                                  const IterationState& state);
// The same for an identifier: its usb and indices as single-value ranges.
IterationRange rangeForIdentifier(const RtInternalIdentifier& id,
                                     const IterationState& state);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_SEMANTIC_INDEX_H_

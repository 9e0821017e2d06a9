/*
 * Builds, parses, compares and resolves the field references of rules. A reference comes from the
 * builder or from parseTemplate and may carry a nested template, which in turn holds another
 * reference or a literal key. Under an iteration state it is turned either into one identifier,
 * which requires single-value ranges, or into an iteration range, which may cover many instances.
 * Both ways first pick the state with referenceState, and both rely on the same layout: the
 * Untersachbereich comes first, then one entry per repetition level.
 */
#include "rules/runtime/engine/semantic_index.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include <boost/lexical_cast.hpp>

#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

// Only differing bounds count: (1, 3) spans several values, while (-1, -1), filled from the state
// later, counts as one.
bool spansSeveral(const IndexRange& usb,
                   const std::vector<IndexRange>& indices) {
  return usb.first != usb.second ||
         std::any_of(indices.begin(), indices.end(), [](const IndexRange& b) {
           return b.first != b.second;
         });
}

// -1 < 0 < 1 over two optional templates: both present compare by value,
// else an absent one orders first.
int compareTemplates(const SemanticIndexTemplate* a,
                       const SemanticIndexTemplate* b) {
  if (a != nullptr && b != nullptr) {
    if (*a < *b) return -1;
    if (*b < *a) return 1;
    return 0;
  }
  // Subtracting the flags gives -1 when only b is present, 1 when only a is, and 0 when both are
  // absent.
  return (a != nullptr) - (b != nullptr);
}

IndexRange parseRange(const std::string& part) {
  // The negative codes are matched as whole pieces before the split, which would otherwise take
  // their sign for the dash of a range.
  if (part == "e") return {kFromState, kFromState};
  if (part == "-2") return {kKeinUsb, kKeinUsb};
  if (part == "-4") return {kIndexViaSpec, kIndexViaSpec};
  if (part == "-6") return {kIndexViaText, kIndexViaText};
  std::vector<std::string> parts;
  split(part, '-', parts);
  // A single number is both first and last piece, so "5" gives (5, 5) and "2-7" gives (2, 7). The
  // order of the bounds is not checked here.
  return {boost::lexical_cast<int32_t>(parts.front()),
          boost::lexical_cast<int32_t>(parts.back())};
}

[[noreturn]] void stateTooShort() {
  throw std::invalid_argument(
      "given iteration state is insufficient to resolve all iterations in "
      "given layer spec");
}

// Replaces the state-dependent parts of the spec by the state's indices before the bounds are
// formed. The range keeps a pointer to the state it is given here, which for an outer-state
// reference is the enclosing one.
IterationRange rangeFromSpec(const LayerSpec& spec,
                                       const IterationState& state,
                                       const IIterationFilter* bedingung) {
  auto [lower, upper] =
      layerSpecToStartEnd(resolveLayerSpec(spec, state.getIndices()));
  IterationRange range(std::move(lower), std::move(upper), bedingung, &state);
  range.setFesterSchluesselText(state.getText());
  return range;
}

}  // namespace

// SemanticIndexElement

SemanticIndexElement::SemanticIndexElement() = default;

// An empty template is stored as null, so a null vorlage_ is the one form of "no nested template"
// and comparisons need not tell the two apart. The span flag is computed from the members, since
// the indices argument has been moved from by then; indices_ must therefore stay declared before
// alleInstanzen_. The mode becomes 1 or 2, and only the default constructor leaves it 0.
SemanticIndexElement::SemanticIndexElement(
    std::string name, IndexRange usb, std::vector<IndexRange> indices,
    const SemanticIndexTemplate* vorlage, bool modus, std::string text,
    int32_t option, bool outerState, const IIterationFilter* bedingung)
    : name_(std::move(name)),
      usb_(usb),
      indices_(std::move(indices)),
      vorlage_(vorlage != nullptr && vorlage->getArt() != SemanticIndexTemplate::LEER
                   ? std::make_unique<SemanticIndexTemplate>(*vorlage)
                   : nullptr),
      text_(std::move(text)),
      alleInstanzen_(spansSeveral(usb_, indices_)),
      bedingung_(bedingung),
      modus_(modus ? 1 : 2),
      outerState_(outerState),
      option_(option) {}

// Copying the nested template copies its element in turn, so a whole chain of nested references is
// duplicated. The condition pointer is shared with the source.
SemanticIndexElement::SemanticIndexElement(const SemanticIndexElement& other)
    : name_(other.name_),
      usb_(other.usb_),
      indices_(other.indices_),
      vorlage_(other.vorlage_ != nullptr
                   ? std::make_unique<SemanticIndexTemplate>(*other.vorlage_)
                   : nullptr),
      text_(other.text_),
      alleInstanzen_(other.alleInstanzen_),
      bedingung_(other.bedingung_),
      modus_(other.modus_),
      outerState_(other.outerState_),
      option_(other.option_) {}

SemanticIndexElement& SemanticIndexElement::operator=(
    const SemanticIndexElement& other) {
  // The copy is finished before anything is replaced, so a failed allocation leaves the target
  // unchanged. Assigning the temporary picks the move assignment; without that overload this line
  // would call itself endlessly.
  if (this != &other) *this = SemanticIndexElement(other);
  return *this;
}

// The moves and the destructor are defaulted here because unique_ptr needs the complete
// SemanticIndexTemplate to delete it, and the header only declares that class ahead of the
// element.
SemanticIndexElement::SemanticIndexElement(SemanticIndexElement&&) noexcept =
    default;
SemanticIndexElement& SemanticIndexElement::operator=(
    SemanticIndexElement&&) noexcept = default;
SemanticIndexElement::~SemanticIndexElement() = default;

// Level 0 is the first repetition level; the Untersachbereich is not counted.
const IndexRange& SemanticIndexElement::getLevelRange(std::size_t level) const {
  if (level >= indices_.size()) {
    throw std::out_of_range("invalid vector subscript");
  }
  return indices_[level];
}

std::vector<IndexRange> SemanticIndexElement::getAllRanges() const {
  std::vector<IndexRange> alle;
  alle.reserve(indices_.size() + 1);
  alle.push_back(usb_);
  alle.insert(alle.end(), indices_.begin(), indices_.end());
  return alle;
}

// The option is not compared either, so two references differing only in option or condition are
// equal and would collapse into one entry of an ordered set.
bool SemanticIndexElement::operator<(const SemanticIndexElement& b) const {
  if (std::tie(name_, usb_, indices_) != std::tie(b.name_, b.usb_, b.indices_)) {
    return std::tie(name_, usb_, indices_) < std::tie(b.name_, b.usb_, b.indices_);
  }
  const int vorlage = compareTemplates(vorlage_.get(), b.vorlage_.get());
  if (vorlage != 0) return vorlage < 0;
  return std::tie(text_, modus_, outerState_) <
         std::tie(b.text_, b.modus_, b.outerState_);
}

bool SemanticIndexElement::operator==(const SemanticIndexElement& b) const {
  return !(*this < b) && !(b < *this);
}

// SemanticIndexTemplate

SemanticIndexTemplate::SemanticIndexTemplate(SemanticIndexElement element)
    : art_(REFERENZ), element_(std::move(element)) {}

// A plain spec matches neither branch and leaves the default kind 0. For an identifier, indices
// {2, 5} become the ranges (2, 2) and (5, 5), and no nested template is set.
SemanticIndexTemplate::SemanticIndexTemplate(const SemanticIndexSpec& spec) {
  if (spec.isText()) {
    art_ = LITERAL;
    spec_ = spec;
  } else if (spec.isIdentifier()) {
    const RtInternalIdentifier& id = *spec.getIdentifier();
    std::vector<IndexRange> indices;
    for (int32_t i : id.getIndices()) indices.emplace_back(i, i);
    art_ = REFERENZ;
    element_ = SemanticIndexElement(
        id.getName(), {id.getUsb(), id.getUsb()}, std::move(indices), nullptr,
        !startsWith(id.getName(), "/"), id.getPfad(), 0, false);
  }
}

// For a reference this calls toRtInternalIdentifier, which asks the element's own nested template
// for its spec, so nested references are resolved from the inside out. A range spanning several
// values anywhere in that chain raises its exception here too.
SemanticIndexSpec SemanticIndexTemplate::getSpec(
    const IterationState& state) const {
  if (art_ == LITERAL) return spec_;
  if (art_ == REFERENZ && !state.isLeer()) {
    return SemanticIndexSpec(toRtInternalIdentifier(element_, state));
  }
  return SemanticIndexSpec();
}

// Kinds order as nothing, reference, literal. Comparing the elements leads back here for their
// nested templates, down to the end of the chain.
bool SemanticIndexTemplate::operator<(const SemanticIndexTemplate& b) const {
  if (art_ != b.art_) return art_ < b.art_;
  if (spec_ < b.spec_) return true;
  if (b.spec_ < spec_) return false;
  return element_ < b.element_;
}

bool SemanticIndexTemplate::operator==(const SemanticIndexTemplate& b) const {
  return !(*this < b) && !(b < *this);
}

// Reads the text from the outside in. For example, F@-2@e@1-3->x#G@-2@4 gives field F with
// Untersachbereich (-2, -2), levels (-1, -1) and (1, 3) and text x, with a nested reference to G
// at level (4, 4).
SemanticIndexTemplate parseTemplate(const std::string& text) {
  if (text.empty()) return SemanticIndexTemplate(SemanticIndexSpec(""));
  // Tested before any splitting, so that "#", "@" and "->" inside a quoted key remain plain text.
  if (text.front() == '"') {
    return SemanticIndexTemplate(SemanticIndexSpec(stripFirstAndLast(text)));
  }
  std::string part = text;
  SemanticIndexTemplate verschachtelt;
  // The nested part is cut off first because it may hold its own "->" and "@". Only the first "#"
  // splits here; later ones are handled by the recursive call.
  const std::size_t hashSign = part.find('#');
  if (hashSign != std::string::npos) {
    verschachtelt = parseTemplate(part.substr(hashSign + 1));
    part.resize(hashSign);
  }
  std::string key;
  // Cut off before the split at "@", so an "@" within the key text does not produce extra range
  // pieces.
  const std::size_t arrow = part.find("->");
  if (arrow != std::string::npos) {
    key = part.substr(arrow + 2);
    part.resize(arrow);
  }
  part = trim(part, " ");
  std::vector<std::string> pieces;
  split(part, '@', pieces);
  // Nothing follows a trailing "@".
  if (!pieces.empty() && endsWith(part, "@")) pieces.pop_back();
  if (pieces.size() < 2) {
    throw std::invalid_argument("Feldreferenz ohne Untersachbereich: " + text);
  }
  std::vector<IndexRange> indices;
  for (std::size_t i = 2; i < pieces.size(); ++i) {
    indices.push_back(parseRange(pieces[i]));
  }
  // Without a "#" the nested template is still empty, and the constructor stores it as none. A
  // name starting with "/" makes the reference absolute. The text form has no place for option or
  // outer state, so both get their defaults.
  return SemanticIndexTemplate(SemanticIndexElement(
      pieces[0], parseRange(pieces[1]), std::move(indices), &verschachtelt,
      !startsWith(pieces[0], "/"), std::move(key), 0, false));
}

// SemanticIndexElementBuilder

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setName(
    std::string name) {
  name_ = std::move(name);
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setModus(bool modus) {
  modus_ = modus;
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

// Each call adds the next repetition level, so the order of calls is the order of levels. Since
// build clears nothing, further calls on a reused builder extend the previous list.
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
    const SemanticIndexTemplate& t) {
  vorlage_ = t;
  return *this;
}

// Parsing comes before the assignment, so a text that raises an exception leaves the earlier
// template in place.
SemanticIndexElementBuilder& SemanticIndexElementBuilder::setTemplate(
    const std::string& text) {
  return setTemplate(parseTemplate(text));
}

// Takes over what is nested inside e, not e itself. If e has nothing nested, a template set
// earlier is reset to empty.
SemanticIndexElementBuilder& SemanticIndexElementBuilder::setTemplate(
    const SemanticIndexElement& e) {
  return setTemplate(e.getVorlage() != nullptr ? *e.getVorlage()
                                               : SemanticIndexTemplate());
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setOption(
    int32_t option) {
  option_ = option;
  return *this;
}

SemanticIndexElementBuilder& SemanticIndexElementBuilder::setUseOuterState(
    bool outerState) {
  outerState_ = outerState;
  return *this;
}

// The index ranges are replaced, not appended to. The nested template and option of the builder
// stay as they were, and the condition of e is not carried over. An empty element (mode 0) comes
// out of build as absolute (mode 2).
SemanticIndexElementBuilder& SemanticIndexElementBuilder::fromElement(
    const SemanticIndexElement& e) {
  name_ = e.getName();
  usb_ = e.getUsbRange();
  indices_ = e.getIndexRanges();
  modus_ = e.getModus() == 1;
  text_ = e.getText();
  outerState_ = e.isOuterState();
  return *this;
}

void SemanticIndexElementBuilder::build(SemanticIndexElement& target) const {
  target = build();
}

// The constructor copies the template behind the pointer, so the result does not depend on the
// builder's lifetime. Elements built here have no condition.
SemanticIndexElement SemanticIndexElementBuilder::build() const {
  return SemanticIndexElement(name_, usb_, indices_, &vorlage_, modus_, text_,
                              option_, outerState_);
}

// Identifiers and ranges under a state

RtInternalIdentifier toRtInternalIdentifier(const std::string& name,
                                            const IterationState& state) {
  return toRtInternalIdentifier(name, state, "", SemanticIndexSpec());
}

// With state indices {-2, 3, -6} and key text K, the result has Untersachbereich -2, indices {3,
// -4} and a text spec of K. A spec passed in that is not plain wins over the one made from the key
// text.
RtInternalIdentifier toRtInternalIdentifier(const std::string& name,
                                            const IterationState& state,
                                            const std::string& path,
                                            const SemanticIndexSpec& spec) {
  const std::vector<int32_t>& alle = state.getIndices();
  const int32_t usb = alle.empty() ? kKeinUsb : alle.front();
  std::vector<int32_t> indices = subVector(alle, 1, alle.size());
  SemanticIndexSpec prepared;
  const auto text = std::find(indices.begin(), indices.end(), kIndexViaText);
  if (text != indices.end()) {
    *text = kIndexViaSpec;
    prepared = SemanticIndexSpec(state.getText());
  }
  return RtInternalIdentifier(name, std::move(indices), usb, path,
                              spec.isNone() ? prepared : spec);
}

// Returns a reference to the argument or to its enclosing state, never a copy, so the result is
// valid only while that state lives. If there is no enclosing state, the given one is used.
const IterationState& referenceState(const SemanticIndexElement& element,
                                    const IterationState& state) {
  if (element.isOuterState() && !state.isLeer() &&
      state.getOuter() != nullptr) {
    return *state.getOuter();
  }
  return state;
}

RtInternalIdentifier toRtInternalIdentifier(const SemanticIndexElement& e,
                                            const IterationState& state) {
  const IterationState& z = referenceState(e, state);
  const std::vector<int32_t>& stand = z.getIndices();
  // -1 takes the state's value at `position`, -6 becomes -4.
  const auto wert = [&stand](const IndexRange& b, std::size_t position) {
    if (b.first != b.second) {
      throw std::invalid_argument(
          "Internal error: the method must not be called for repeatable "
          "templates!");
    }
    if (b.first == kIndexViaText) return kIndexViaSpec;
    if (b.first != kFromState) return b.first;
    if (position >= stand.size()) stateTooShort();
    return stand[position];
  };
  const int32_t usb = wert(e.getUsbRange(), 0);
  std::vector<int32_t> indices;
  indices.reserve(e.getIndexRanges().size());
  for (std::size_t i = 0; i < e.getIndexRanges().size(); ++i) {
    indices.push_back(wert(e.getIndexRanges()[i], i + 1));
  }
  // The nested template is resolved against z, so when the element uses the enclosing state, its
  // key reference does as well.
  SemanticIndexSpec spec = e.getVorlage() != nullptr ? e.getVorlage()->getSpec(z)
                                                     : SemanticIndexSpec();
  // The key text steps in only if some level is -4 and no nested template supplied a spec; a -4 in
  // the Untersachbereich alone does not trigger it.
  if (spec.isNone() && std::find(indices.begin(), indices.end(),
                                  kIndexViaSpec) != indices.end()) {
    spec = SemanticIndexSpec(z.getText());
  }
  return RtInternalIdentifier(e.getName(), std::move(indices), usb,
                              e.getText(), std::move(spec));
}

// Unlike toRtInternalIdentifier, this accepts ranges spanning several values. The nested template
// and the element's text are not consulted; the key text comes from the state.
IterationRange rangeForElement(const SemanticIndexElement& element,
                                  const IterationState& state) {
  return rangeFromSpec(element.getAllRanges(),
                                 referenceState(element, state),
                                 element.getCondition());
}

// Each value becomes a range of its own, the Untersachbereich first. The given state is used
// directly, never its enclosing one, and no condition filters the instances.
IterationRange rangeForIdentifier(const RtInternalIdentifier& id,
                                     const IterationState& state) {
  LayerSpec spec;
  for (int32_t wert : id.getUsbAndIndices()) spec.emplace_back(wert, wert);
  return rangeFromSpec(spec, state, nullptr);
}

}  // namespace velkarrules_46_0

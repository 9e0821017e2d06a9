#ifndef KAVO_RULES_RUNTIME_ENGINE_ITERATION_STATE_H_
#define KAVO_RULES_RUNTIME_ENGINE_ITERATION_STATE_H_

// One combination of repetition indices, the ranges of index values a rule
// walks, and the odometer iterator over a range.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velkarrules_46_0 {

class IndexPathTable;
class RuntimeDataStore;

// The most combinations a range enumerates blindly; larger ranges walk only
// the combinations that exist in the data.
inline constexpr int64_t kMaxCombinationsWithoutChecker = 100;

// Hash of index vectors in unordered containers: seed 0, then per element
// seed ^= h + 0x9e3779b9 + (seed << 6) + (seed >> 2) with h the element's
// standard hash.
std::size_t indexVectorHash(std::span<const int32_t> v);
struct IndexVectorHash {
  std::size_t operator()(const std::vector<int32_t>& v) const {
    return indexVectorHash(v);
  }
};

// One combination of repetition indices: position 0 is the Untersachbereich,
// then the repetition levels outermost first; a key text when a position is
// iterated by key; and the enclosing state (not owned, may be null), which
// must outlive this one. A value type.
class IterationState {
 public:
  IterationState() = default;
  IterationState(std::vector<int32_t> indices, std::string text);
  IterationState(std::vector<int32_t> indices, std::string text,
                 const IterationState* outer);
  IterationState(const IterationState&) = default;
  IterationState& operator=(const IterationState&) = default;
  virtual ~IterationState() = default;

  void swap(IterationState& other) noexcept;

  const std::vector<int32_t>& getIndices() const { return indices_; }
  // std::out_of_range when the state has no such position.
  int32_t getIndex(std::size_t position) const;
  // std::out_of_range for a state without indices.
  int32_t getLetzterIndex() const;
  const std::string& getText() const { return text_; }
  const IterationState* getOuter() const { return outer_; }
  // No indices and an empty text.
  bool isLeer() const { return indices_.empty() && text_.empty(); }

  void setIndices(std::vector<int32_t> indices) {
    indices_ = std::move(indices);
  }
  void setText(std::string text) { text_ = std::move(text); }
  void setOuter(const IterationState* outer) { outer_ = outer; }

 private:
  std::vector<int32_t> indices_;
  std::string text_;
  const IterationState* outer_ = nullptr;
};

// A condition a range applies to each complete combination.
class IIterationFilter {
 public:
  virtual ~IIterationFilter() = default;
  virtual bool pruefe(const IterationState& state) const = 0;
};

// The index values allowed at each position: one lower and one upper bound
// per position (inclusive); the special values are those of
// rt_identifiers.h. A position whose lower bound is -6 is iterated
// over key texts instead of numbers. The checker, store, filter and outer
// state are not owned and must outlive every iterator over the range.
class IterationRange {
 public:
  // The generated rules' form: no key position, store, checker or filter.
  // Bounds of different lengths raise std::invalid_argument.
  IterationRange(std::vector<int32_t> lower, std::vector<int32_t> upper);
  IterationRange(std::vector<int32_t> lower, std::vector<int32_t> upper,
                 int32_t keyPosition, IndexPathTable* checker);
  // Key texts of the -6 position come from `store` for `containerPaths`.
  IterationRange(std::vector<int32_t> lower, std::vector<int32_t> upper,
                 std::vector<std::string> containerPaths,
                 const RuntimeDataStore* store);
  IterationRange(std::vector<int32_t> lower, std::vector<int32_t> upper,
                 const IIterationFilter* filter, const IterationState* outer);

  // The first state an iterator yields; when it yields none, the lower
  // bounds with the -6 position (if any) set to 1 and an empty text.
  IterationState firstState() const;
  std::size_t getAnzahlEbenen() const { return lower_.size(); }
  // The product of (upper - lower + 1) over all positions, saturating; 0 as
  // soon as one factor is 0 or below; 1 without positions.
  int64_t getAnzahlKombinationen() const;
  // Attaches the checker and answers true only when the range has more than
  // kMaxCombinationsWithoutChecker combinations (counting only positive
  // factors); otherwise nothing changes.
  bool setExistenzPruefer(IndexPathTable* checker);
  // When the position spans several values and `wert` is below its upper
  // bound, the upper bound becomes max(wert, lower bound): true. Otherwise
  // (a position outside the range included) false.
  bool begrenzeObergrenze(std::size_t position, int32_t wert);
  // 0 changes nothing (true); a value outside the bounds or a position
  // outside the range answers false; else both bounds become the value.
  bool setzePosition(std::size_t position, int32_t wert);
  // Fixes positions 1, 2, ... from `werte`, stopping at the first false.
  bool setzePosition(const std::vector<int32_t>& werte);
  // Sets both bounds of a position; std::out_of_range outside the range.
  void setBounds(std::size_t position, int32_t lower, int32_t upper);

  const std::vector<int32_t>& getLowerBounds() const { return lower_; }
  const std::vector<int32_t>& getUpperBounds() const { return upper_; }
  // std::out_of_range for a range without positions.
  int32_t getFirstUpperBound() const;
  int32_t getKeyPosition() const { return keyPosition_; }
  // The first position whose lower bound is -6; -1 when none.
  int32_t getTextPosition() const { return textPosition_; }
  const std::vector<std::string>& getContainerPaths() const {
    return containerPaths_;
  }
  const RuntimeDataStore* getStore() const { return store_; }
  IndexPathTable* getExistenzPruefer() const { return checker_; }
  const std::string& getFesterSchluesselText() const { return fixedText_; }
  void setFesterSchluesselText(std::string text) {
    fixedText_ = std::move(text);
  }
  const IIterationFilter* getFilter() const { return filter_; }
  const IterationState* getOuter() const { return outer_; }
  void setFilter(const IIterationFilter* filter, const IterationState* outer) {
    filter_ = filter;
    outer_ = outer;
  }

 private:
  void findTextPosition();

  std::vector<int32_t> lower_;
  std::vector<int32_t> upper_;
  int32_t keyPosition_ = -1;
  int32_t textPosition_ = -1;
  std::vector<std::string> containerPaths_;
  const RuntimeDataStore* store_ = nullptr;
  IndexPathTable* checker_ = nullptr;
  std::string fixedText_;
  const IIterationFilter* filter_ = nullptr;
  const IterationState* outer_ = nullptr;
};

// Walks a range (not owned; it must outlive the iterator and stay
// unchanged) in odometer order, the last position fastest. With an
// existence checker attached, a value reached while advancing an earlier
// combination is skipped unless its index path exists; the first value of a
// position is taken unchecked.
class IterationStateIterator {
 public:
  explicit IterationStateIterator(const IterationRange& range);

  bool hasNext() const { return hasNext_; }
  // Fills `state` with the current combination (no outer state) and moves
  // on. Past the end: std::runtime_error "NoSuchElement". A key text that
  // vanished from the candidates: std::runtime_error "Current value not in
  // iteration interval?!?".
  void next(IterationState& state);

 private:
  bool advanceOne(std::size_t position, bool first);
  bool advanceNumbers(std::size_t position, bool first);
  bool advanceTexts(std::size_t position, bool first);
  bool exists(std::size_t position) const;

  const IterationRange* range_;
  bool hasNext_ = false;
  std::vector<std::string> candidates_;
  std::vector<int32_t> aktuell_;
  std::string currentText_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_ITERATION_STATE_H_

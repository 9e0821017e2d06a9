#ifndef KAVO_RULES_RUNTIME_ENGINE_ELEMENT_ITERATION_H_
#define KAVO_RULES_RUNTIME_ENGINE_ELEMENT_ITERATION_H_

// What the built-ins walk: the levels a partial run leaves free, index
// windows, the instances of one field reference under an outer state, the
// layered iteration that counts group instances, and the tests whether an
// instance may be used.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/engine/semantic_index.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

// The index levels a partial run leaves free: bit 0 the Untersachbereich,
// bit k index level k, the last bit the row of multi-row fields. Empty in a
// full run. A value type.
class RelevanceMask {
 public:
  RelevanceMask() = default;
  explicit RelevanceMask(std::vector<bool> bits) : bits_(std::move(bits)) {}

  // True when empty, at or beyond the last bit, or the bit is set.
  bool test(std::size_t position) const;
  // True when empty or the last bit is set.
  bool lastBit() const;
  bool empty() const { return bits_.empty(); }
  std::size_t size() const { return bits_.size(); }
  void clear() { bits_.clear(); }
  void set(std::size_t position, bool wert);
  void resize(std::size_t anzahl, bool wert) { bits_.assign(anzahl, wert); }
  bool operator==(const RelevanceMask& b) const { return bits_ == b.bits_; }

 private:
  std::vector<bool> bits_;
};

// Index windows: one (start, end) pair per level; a start of -1 stands for
// the index of the current state at that level.
using LayerSpec = std::vector<IndexRange>;

// std::invalid_argument "Internal error: the method
// startEndIndicesToLayerSpecs() must not be called with indices with
// different sizes!" for lists of different length.
LayerSpec startEndIndicesToLayerSpecs(const std::vector<int32_t>& start,
                                      const std::vector<int32_t>& ende);
std::pair<std::vector<int32_t>, std::vector<int32_t>> layerSpecToStartEnd(
    const LayerSpec& spec);
// Each pair starting with -1 becomes (index, index) of the state at that
// level; a state without that level raises std::invalid_argument "given
// iteration state is insufficient to resolve all iterations in given layer
// spec".
LayerSpec resolveLayerSpec(const LayerSpec& spec,
                           const std::vector<int32_t>& indices);

class ElementInstanceIterator;

// One field reference bound to an outer state: the range of its instances,
// owned together with copies of the template and the state, so the
// iteration does not depend on the element or state it was made from.
// Movable, not copyable.
class ElementIteration {
 public:
  // The enclosing state of `state` must outlive the iteration when the
  // element refers to it.
  ElementIteration(const SemanticIndexElement& element,
                   const IterationState& state);
  ElementIteration(const RtInternalIdentifier& id,
                   const IterationState& state);
  explicit ElementIteration(const SemanticIndexElement& element);
  ElementIteration(ElementIteration&&) noexcept = default;
  ElementIteration& operator=(ElementIteration&&) noexcept = default;

  const std::string& getName() const { return name_; }
  const IterationRange& getRange() const { return *range_; }
  bool isRelative() const { return relative_; }
  const SemanticIndexTemplate& getVorlage() const { return vorlage_; }
  const std::string& getText() const { return text_; }
  const IterationState& getState() const { return *state_; }

  // Combinations of the range: 0 as soon as a position is empty.
  int64_t count() const { return range_->getAnzahlKombinationen(); }
  std::size_t positions() const { return range_->getAnzahlEbenen(); }
  bool firstPositionOpen() const { return positionOpen(0); }
  bool positionOpen(std::size_t i) const;
  // Both bounds of position i become `index`; std::out_of_range outside.
  void fixPosition(std::size_t i, int32_t index);
  // When position i spans several values and `limit` is below its upper
  // bound, the upper bound becomes max(limit, lower bound); true when it
  // changed (false outside the range).
  bool restrictPosition(std::size_t i, int32_t limit);
  bool restrictFirstToStore(const RuntimeDataStore& store);
  bool restrictLastToStore(const RuntimeDataStore& store);
  // Restricts the last position (relative references whose mask has its
  // last bit) to the store's highest last index, and every position from
  // `from` (the last excluded for relative references) whose mask bit
  // holds to the store's maximum for it; true when any bound changed.
  bool restrictToStore(const RuntimeDataStore& store,
                       const RelevanceMask& mask, std::size_t from);
  // Ranges above kMaxCombinationsWithoutChecker combinations take the
  // store's table of existing index paths.
  void capToStore(RuntimeDataStore& store);

  // The identifier of the first instance.
  RtInternalIdentifier identifier() const;
  // The identifier of the instance at `instanz`, a state of the range.
  RtInternalIdentifier identifierFor(const IterationState& instanz) const;
  ElementInstanceIterator instances() const;
  // True when a built-in asking in a partial run must answer not evaluable
  // for this reference (or its nested one).
  bool notRelevant(const RuntimeDataStore& store, bool flag) const;

 private:
  const IterationState& identifierState() const;
  bool elementNotRelevant(const RuntimeDataStore& store, bool flag) const;

  std::string name_;
  std::unique_ptr<IterationRange> range_;
  bool relative_ = false;
  SemanticIndexTemplate vorlage_;
  std::string text_;
  std::unique_ptr<IterationState> state_;
  bool outerState_ = false;
};

// The instances of one ElementIteration (not owned; it must outlive the
// iterator), in the odometer order of its range.
class ElementInstanceIterator {
 public:
  explicit ElementInstanceIterator(const ElementIteration& iteration);

  bool hasNext() const { return iterator_.hasNext(); }
  // std::runtime_error "NoSuchElement" past the end.
  RtInternalIdentifier next();

 private:
  const ElementIteration* iteration_;
  IterationStateIterator iterator_;
};

// The instances of inner references per instance of an outer reference,
// used to count the group instances that hold data. Owns its ranges; the
// state it was built with is copied. Not copyable.
class LayeredIteration {
 public:
  LayeredIteration(const SemanticIndexElement& outer,
                   const std::vector<SemanticIndexElement>& inner,
                   const IterationState& state);
  LayeredIteration(const LayeredIteration&) = delete;
  LayeredIteration& operator=(const LayeredIteration&) = delete;

  // Combinations of the outer range.
  int64_t expected() const { return outerRange_->getAnzahlKombinationen(); }
  void restrict(RuntimeDataStore& store, const RelevanceMask& mask);
  bool anyNotRelevant(const RuntimeDataStore& store, bool flag) const;
  // The next inner identifier of the current outer state, moving on to
  // later outer states as needed; an identifier with an empty name when
  // nothing is left.
  RtInternalIdentifier nextIdentifier();
  // Moves to the next outer state; false (and nothing more) at the end.
  bool advanceOuter();

 private:
  void buildInstanceIterators();

  std::unique_ptr<IterationState> state_;
  std::unique_ptr<IterationRange> outerRange_;
  std::unique_ptr<IterationStateIterator> outerIterator_;
  IterationState outerStateOf_;
  std::vector<ElementIteration> inner_;
  std::vector<ElementInstanceIterator> instances_;
  std::size_t position_ = 0;
  bool hasMore_ = true;
};

// True when the identifier's name is listed in `relevant` and the
// identifier equals or matches one of its entries (an entry's usb or index
// 0 matches any).
bool isInRelevantSet(const RelevanceMap& relevant,
                     const RtInternalIdentifier& id);
// False when the store holds the instance as not evaluable (or, with
// `flag`, in a blocked container); in a partial run also when it is not
// relevant (with `flag`, for absolute names, not in the second map).
bool isEvaluable(const RtInternalIdentifier& id, const RuntimeDataStore& store,
                 bool flag);
// isEvaluable after resolving the instance's key: the referenced instance,
// the container instance and the resolved instance must all be evaluable; a
// key the store does not hold (-5) makes placeholder rows and, in a partial
// run, rows outside the relevant set not evaluable.
bool isEvaluableInstance(const RtInternalIdentifier& id,
                         const RuntimeDataStore& store, bool flag);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_ELEMENT_ITERATION_H_

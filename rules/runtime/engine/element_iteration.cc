/*
 * Turns elements with index ranges into concrete identifiers and decides whether those can be
 * evaluated against the runtime store. ElementIteration holds the range of one element, which may
 * be narrowed to the indices the store knows before an ElementInstanceIterator walks it.
 * LayeredIteration steps through an outer range and, for each outer state, pins the leading
 * positions of its inner elements and runs through them one after another. The relevance tests
 * compare ranges and identifiers with the path and container maps of the store, where index 0
 * stands for any index. Narrowing has to come before iterating.
 */
#include "rules/runtime/engine/element_iteration.h"

#include <algorithm>
#include <stdexcept>

#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

// RelevanceMask

bool RelevanceMask::test(std::size_t position) const {
  // The last bit is not a position bit: it is read through lastBit, so asking for its position, or
  // for one beyond it, answers true. An empty mask restricts nothing and also answers true.
  return bits_.empty() || position + 1 >= bits_.size() || bits_[position];
}

bool RelevanceMask::lastBit() const { return bits_.empty() || bits_.back(); }

void RelevanceMask::set(std::size_t position, bool wert) {
  // at() throws std::out_of_range for a position outside the mask; set does not make the mask
  // grow.
  bits_.at(position) = wert;
}

// Layer specifications

LayerSpec startEndIndicesToLayerSpecs(const std::vector<int32_t>& start,
                                      const std::vector<int32_t>& ende) {
  if (start.size() != ende.size()) {
    throw std::invalid_argument(
        "Internal error: the method startEndIndicesToLayerSpecs() must not be "
        "called with indices with different sizes!");
  }
  LayerSpec spec;
  spec.reserve(start.size());
  for (std::size_t i = 0; i < start.size(); ++i) {
    spec.emplace_back(start[i], ende[i]);
  }
  return spec;
}

std::pair<std::vector<int32_t>, std::vector<int32_t>> layerSpecToStartEnd(
    const LayerSpec& spec) {
  std::pair<std::vector<int32_t>, std::vector<int32_t>> bounds;
  for (const IndexRange& b : spec) {
    bounds.first.push_back(b.first);
    bounds.second.push_back(b.second);
  }
  return bounds;
}

LayerSpec resolveLayerSpec(const LayerSpec& spec,
                           const std::vector<int32_t>& indices) {
  LayerSpec resolved = spec;
  for (std::size_t i = 0; i < resolved.size(); ++i) {
    // Only layers marked kFromState are replaced: with indices {4}, the layers {kFromState, 1..3}
    // become {4..4, 1..3}. Indices may be missing for layers with fixed bounds, but not for a
    // marked one.
    if (resolved[i].first != kFromState) continue;
    if (i >= indices.size()) {
      throw std::invalid_argument(
          "given iteration state is insufficient to resolve all iterations in "
          "given layer spec");
    }
    resolved[i] = {indices[i], indices[i]};
  }
  return resolved;
}

// ElementIteration

ElementIteration::ElementIteration(const SemanticIndexElement& element,
                                   const IterationState& state)
    : name_(element.getName()),
      relative_(element.isRelative()),
      vorlage_(element.getVorlage() != nullptr ? *element.getVorlage()
                                               : SemanticIndexTemplate()),
      text_(element.getText()),
      state_(std::make_unique<IterationState>(state)),
      outerState_(element.isOuterState()) {
  // The range is derived from the copy in state_, not from the caller's object, so the iteration
  // does not depend on how long that object lives.
  range_ = std::make_unique<IterationRange>(
      rangeForElement(element, *state_));
}

ElementIteration::ElementIteration(const RtInternalIdentifier& id,
                                   const IterationState& state)
    : name_(id.getName()),
      relative_(!startsWith(id.getName(), "/")),
      vorlage_(id.getSpec()),
      text_(id.getPfad()),
      state_(std::make_unique<IterationState>(state)) {
  range_ =
      std::make_unique<IterationRange>(rangeForIdentifier(id, *state_));
}

ElementIteration::ElementIteration(const SemanticIndexElement& element)
    : ElementIteration(element, IterationState()) {}

// A position beyond the range counts as closed, which lets restrictPosition be called without a
// bounds check of its own.
bool ElementIteration::positionOpen(std::size_t i) const {
  return i < range_->getAnzahlEbenen() &&
         range_->getLowerBounds()[i] < range_->getUpperBounds()[i];
}

void ElementIteration::fixPosition(std::size_t i, int32_t index) {
  range_->setBounds(i, index, index);
}

bool ElementIteration::restrictPosition(std::size_t i, int32_t limit) {
  if (!positionOpen(i) || limit >= range_->getUpperBounds()[i]) return false;
  // The upper bound never drops below the lower one: 2..9 with limit 5 becomes 2..5, with limit 1
  // it becomes 2..2. At least one index therefore remains even if the store has none that high.
  range_->setBounds(i, range_->getLowerBounds()[i],
                       std::max(limit, range_->getLowerBounds()[i]));
  return true;
}

bool ElementIteration::restrictFirstToStore(const RuntimeDataStore& store) {
  return restrictPosition(0, store.getMaxIndexEbene(0));
}

bool ElementIteration::restrictLastToStore(const RuntimeDataStore& store) {
  // The test for positions comes first because positions() - 1 would wrap around for an element
  // without any.
  return positions() > 0 &&
         restrictPosition(positions() - 1, store.getHoechsterIndex());
}

bool ElementIteration::restrictToStore(const RuntimeDataStore& store,
                                       const RelevanceMask& mask,
                                       std::size_t from) {
  bool changed = false;
  // The last position of a relative element is governed by the last mask bit and the highest index
  // of the store, not by a layer maximum. The loop below therefore leaves it out. `from` lets a
  // caller skip leading positions that are fixed elsewhere.
  if (relative_ && mask.lastBit()) changed = restrictLastToStore(store);
  const std::size_t ende =
      relative_ && positions() > 0 ? positions() - 1 : positions();
  for (std::size_t p = from; p < ende; ++p) {
    if (mask.test(p)) {
      changed |=
          restrictPosition(p, store.getMaxIndexEbene(static_cast<int32_t>(p)));
    }
  }
  return changed;
}

void ElementIteration::capToStore(RuntimeDataStore& store) {
  // The range is handed the address of the store's own checker, so the store should outlive this
  // iteration.
  range_->setExistenzPruefer(&store.getExistenzPruefer());
}

const IterationState& ElementIteration::identifierState() const {
  // An element marked for the outer state falls back to its own state when there is no outer one.
  if (outerState_ && state_->getOuter() != nullptr) {
    return *state_->getOuter();
  }
  return *state_;
}

RtInternalIdentifier ElementIteration::identifierFor(
    const IterationState& instanz) const {
  // The indices come from `instanz`, while the template is resolved against identifierState. All
  // instances of one iteration therefore share the same specification.
  return toRtInternalIdentifier(name_, instanz, text_,
                                vorlage_.getSpec(identifierState()));
}

RtInternalIdentifier ElementIteration::identifier() const {
  return identifierFor(range_->firstState());
}

ElementInstanceIterator ElementIteration::instances() const {
  return ElementInstanceIterator(*this);
}

bool ElementIteration::elementNotRelevant(const RuntimeDataStore& store,
                                          bool flag) const {
  const auto entry = store.getPathMap().find(name_);
  // A name missing from the path map is never relevant, whatever its indices.
  if (entry == store.getPathMap().end()) return true;
  const std::vector<int32_t>& lower = range_->getLowerBounds();
  const std::vector<int32_t>& upper = range_->getUpperBounds();
  std::vector<std::vector<int32_t>> keep;
  for (const RtInternalIdentifier& id : entry->second) {
    std::vector<int32_t> path = id.getUsbAndIndices();
    bool ausserhalb = false;
    for (std::size_t i = 0; i < std::min(path.size(), lower.size()); ++i) {
      // A 0 on either side matches anything, so only two concrete values can exclude an entry. For
      // bounds 2..4 an entry with 5 is dropped, while entries with 3 or 0 are kept.
      if (lower[i] > 0 && path[i] > 0 &&
          (path[i] < lower[i] || path[i] > upper[i])) {
        ausserhalb = true;
        break;
      }
    }
    if (!ausserhalb) keep.push_back(std::move(path));
  }
  for (std::size_t i = 0; i < lower.size(); ++i) {
    // A position that still spans several indices must not meet a concrete index in a kept entry:
    // with 1..3 open, an entry for index 2 covers just one of three instances, so the element as a
    // whole is reported as not relevant.
    if (lower[i] >= upper[i]) continue;
    for (const std::vector<int32_t>& path : keep) {
      if (i < path.size() && path[i] != 0) return true;
    }
  }
  // What is left is judged by the first instance alone, which is why the open positions had to be
  // settled above.
  return !isEvaluableInstance(identifier(), store, flag);
}

bool ElementIteration::notRelevant(const RuntimeDataStore& store,
                                   bool flag) const {
  if (elementNotRelevant(store, flag)) return true;
  // An element selected through a reference also depends on the referenced element, which is
  // tested with the same state. Other kinds of template add no further test here.
  if (vorlage_.getArt() != SemanticIndexTemplate::REFERENZ) return false;
  return ElementIteration(vorlage_.getElement(), *state_)
      .elementNotRelevant(store, flag);
}

// ElementInstanceIterator

ElementInstanceIterator::ElementInstanceIterator(
    const ElementIteration& iteration)
    : iteration_(&iteration), iterator_(iteration.getRange()) {}

RtInternalIdentifier ElementInstanceIterator::next() {
  IterationState instanz;
  iterator_.next(instanz);
  return iteration_->identifierFor(instanz);
}

// LayeredIteration

LayeredIteration::LayeredIteration(
    const SemanticIndexElement& outer,
    const std::vector<SemanticIndexElement>& inner,
    const IterationState& state)
    : state_(std::make_unique<IterationState>(state)) {
  outerRange_ =
      std::make_unique<IterationRange>(rangeForElement(outer, *state_));
  outerIterator_ = std::make_unique<IterationStateIterator>(*outerRange_);
  // The instance iterators keep pointers into inner_, so the vector must not grow or be reordered
  // once they have been built.
  inner_.reserve(inner.size());
  for (const SemanticIndexElement& element : inner) {
    inner_.emplace_back(element, *state_);
  }
  buildInstanceIterators();
}

// Takes the next outer state and prepares the inner elements for it. The constructor and restrict
// both end here, so the first outer state is already consumed before nextIdentifier runs.
void LayeredIteration::buildInstanceIterators() {
  instances_.clear();
  position_ = 0;
  if (!outerIterator_->hasNext()) {
    hasMore_ = false;
    return;
  }
  outerIterator_->next(outerStateOf_);
  const std::vector<int32_t>& fixed = outerStateOf_.getIndices();
  for (ElementIteration& iteration : inner_) {
    // Inner elements may have fewer positions than the outer state, so only the common leading
    // ones are pinned. Each later call overwrites them with the next outer indices, while the
    // remaining positions keep their ranges.
    const std::size_t n = std::min(fixed.size(), iteration.positions());
    for (std::size_t i = 0; i < n; ++i) iteration.fixPosition(i, fixed[i]);
  }
  instances_.reserve(inner_.size());
  // The iterators are created only after all positions are pinned, because each one starts from
  // the range as it stands at that moment.
  for (const ElementIteration& iteration : inner_) {
    instances_.emplace_back(iteration);
  }
}

void LayeredIteration::restrict(RuntimeDataStore& store,
                                const RelevanceMask& mask) {
  const std::size_t positionList = outerRange_->getAnzahlEbenen();
  for (std::size_t p = 0; p < positionList; ++p) {
    if (mask.test(p)) {
      outerRange_->begrenzeObergrenze(
          p, store.getMaxIndexEbene(static_cast<int32_t>(p)));
    }
  }
  outerRange_->setExistenzPruefer(&store.getExistenzPruefer());
  for (ElementIteration& iteration : inner_) {
    // The first positions belong to the outer range and are pinned again for every outer state, so
    // narrowing starts behind them.
    iteration.restrictToStore(store, mask, positionList);
    iteration.capToStore(store);
  }
  // The outer walk starts afresh on the narrowed range. Progress made before this call is lost, so
  // restrict belongs before the first nextIdentifier.
  outerIterator_ = std::make_unique<IterationStateIterator>(*outerRange_);
  hasMore_ = true;
  buildInstanceIterators();
}

bool LayeredIteration::anyNotRelevant(const RuntimeDataStore& store,
                                      bool flag) const {
  // One inner element that is not relevant is enough. The answer applies to the current outer
  // state, since the inner ranges are pinned to it.
  return std::any_of(inner_.begin(), inner_.end(),
                     [&](const ElementIteration& iteration) {
                       return iteration.notRelevant(store, flag);
                     });
}

RtInternalIdentifier LayeredIteration::nextIdentifier() {
  // All instances of the first inner element come first, then those of the second, and only then
  // does the outer state advance. Inner elements without instances are passed over.
  while (hasMore_) {
    if (position_ >= instances_.size()) {
      advanceOuter();
    } else if (instances_[position_].hasNext()) {
      return instances_[position_].next();
    } else {
      ++position_;
    }
  }
  // An empty name marks the end, so callers have to check it before using the identifier.
  return RtInternalIdentifier("", {}, kKeinUsb);
}

bool LayeredIteration::advanceOuter() {
  if (!hasMore_) return false;
  buildInstanceIterators();
  return hasMore_;
}

// Identifier tests

bool isInRelevantSet(const RelevanceMap& relevant,
                     const RtInternalIdentifier& id) {
  const auto entry = relevant.find(id.getName());
  if (entry == relevant.end()) return false;
  // The exact match is tried first because it is a lookup in the set, while the pattern search
  // below has to scan all entries of that name.
  if (entry->second.count(id) > 0) return true;
  const std::vector<int32_t>& indices = id.getIndices();
  return std::any_of(
      entry->second.begin(), entry->second.end(),
      [&](const RtInternalIdentifier& pattern) {
        const std::vector<int32_t>& m = pattern.getIndices();
        if (m.size() != indices.size()) return false;
        // In a pattern 0 is a wildcard for the Usb as well as for each index: {2, 0} covers {2, 5}
        // but not {3, 5}, and never an identifier with a different number of indices.
        if (pattern.getUsb() != 0 && pattern.getUsb() != id.getUsb()) {
          return false;
        }
        for (std::size_t i = 0; i < m.size(); ++i) {
          if (m[i] != 0 && m[i] != indices[i]) return false;
        }
        return true;
      });
}

bool isEvaluable(const RtInternalIdentifier& id, const RuntimeDataStore& store,
                 bool flag) {
  if (store.isNichtAuswertbar(id, flag)) return false;
  // Without the Auswertungsmerker the maps are not consulted, and everything the store does not
  // reject counts as evaluable. With it, the path map must contain the identifier, and for a "/"
  // name with `flag` set the container map must contain it too.
  if (!store.getAuswertungsMerker()) return true;
  const bool relevant = isInRelevantSet(store.getPathMap(), id);
  if (flag && relevant && startsWith(id.getName(), "/")) {
    return isInRelevantSet(store.getContainerMap(), id);
  }
  return relevant;
}

bool isEvaluableInstance(const RtInternalIdentifier& id,
                         const RuntimeDataStore& store, bool flag) {
  const SemanticIndexSpec& spec = id.getSpec();
  if (spec.isNone()) return isEvaluable(id, store, flag);
  // An identifier used to select the row has to be evaluable itself, otherwise the choice of row
  // would rest on an unusable value.
  if (spec.isIdentifier() &&
      !isEvaluable(*spec.getIdentifier(), store, flag)) {
    return false;
  }
  const std::string path = startsWith(id.getName(), "/")
                               ? id.getName()
                               : store.getMeta().getPfadName(id.getName());
  // The enclosing container has the same indices without the last one and keeps the specification,
  // so normalisiere can resolve the row for it as well. It is tested before the field and can end
  // the check early.
  std::vector<int32_t> containerIndices = id.getIndices();
  if (!containerIndices.empty()) containerIndices.pop_back();
  const RtInternalIdentifier container(parentPath(path),
                                       std::move(containerIndices),
                                       id.getUsb(), "", spec);
  const RtInternalIdentifier containerMapped = store.normalisiere(container);
  if (!isEvaluable(containerMapped, store, flag)) return false;
  const RtInternalIdentifier mapped = store.normalisiere(id);
  const std::vector<int32_t>& indices = mapped.getIndices();
  // When no index is kRowNotFound the selection led to a real row, and the mapped identifier is
  // tested like any ordinary one.
  if (std::find(indices.begin(), indices.end(), kRowNotFound) ==
      indices.end()) {
    return isEvaluable(mapped, store, flag);
  }
  // A missing row proves something only if the key index is sound, so a faulty index makes the
  // instance not evaluable before the maps are consulted.
  if (store.isIndexFehlerhaft(store.getSchluesselIdentifier(id))) return false;
  if (store.getAuswertungsMerker()) {
    std::vector<int32_t> row = containerMapped.getIndices();
    if (row.size() >= 2) row[row.size() - 2] = 0;
    const RtInternalIdentifier probe(containerMapped.getName(),
                                     std::move(row),
                                     containerMapped.getUsb());
    if (!isInRelevantSet(store.getPathMap(), probe)) return false;
  }
  return isEvaluable(mapped, store, flag);
}

}  // namespace velkarrules_46_0

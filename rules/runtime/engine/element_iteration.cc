#include "rules/runtime/engine/element_iteration.h"

#include <algorithm>
#include <stdexcept>

#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

// RelevanceMask

bool RelevanceMask::test(std::size_t position) const {
  return bits_.empty() || position + 1 >= bits_.size() || bits_[position];
}

bool RelevanceMask::lastBit() const { return bits_.empty() || bits_.back(); }

void RelevanceMask::set(std::size_t position, bool wert) {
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
  std::pair<std::vector<int32_t>, std::vector<int32_t>> grenzen;
  for (const IndexBereich& b : spec) {
    grenzen.first.push_back(b.first);
    grenzen.second.push_back(b.second);
  }
  return grenzen;
}

LayerSpec resolveLayerSpec(const LayerSpec& spec,
                           const std::vector<int32_t>& indices) {
  LayerSpec aufgeloest = spec;
  for (std::size_t i = 0; i < aufgeloest.size(); ++i) {
    if (aufgeloest[i].first != kAusZustand) continue;
    if (i >= indices.size()) {
      throw std::invalid_argument(
          "given iteration state is insufficient to resolve all iterations in "
          "given layer spec");
    }
    aufgeloest[i] = {indices[i], indices[i]};
  }
  return aufgeloest;
}

// ElementIteration

ElementIteration::ElementIteration(const SemanticIndexElement& element,
                                   const IterationState& zustand)
    : name_(element.getName()),
      relativ_(element.isRelativ()),
      vorlage_(element.getVorlage() != nullptr ? *element.getVorlage()
                                               : SemanticIndexTemplate()),
      text_(element.getText()),
      zustand_(std::make_unique<IterationState>(zustand)),
      aeussererZustand_(element.isAeussererZustand()) {
  range_ = std::make_unique<IterationRange>(
      bereichFuerElement(element, *zustand_));
}

ElementIteration::ElementIteration(const RtInternalIdentifier& id,
                                   const IterationState& zustand)
    : name_(id.getName()),
      relativ_(!startsWith(id.getName(), "/")),
      vorlage_(id.getSpec()),
      text_(id.getPfad()),
      zustand_(std::make_unique<IterationState>(zustand)) {
  range_ =
      std::make_unique<IterationRange>(bereichFuerIdentifier(id, *zustand_));
}

ElementIteration::ElementIteration(const SemanticIndexElement& element)
    : ElementIteration(element, IterationState()) {}

bool ElementIteration::positionOpen(std::size_t i) const {
  return i < range_->getAnzahlEbenen() &&
         range_->getUntergrenzen()[i] < range_->getObergrenzen()[i];
}

void ElementIteration::fixPosition(std::size_t i, int32_t index) {
  range_->setzeGrenzen(i, index, index);
}

bool ElementIteration::restrictPosition(std::size_t i, int32_t limit) {
  if (!positionOpen(i) || limit >= range_->getObergrenzen()[i]) return false;
  range_->setzeGrenzen(i, range_->getUntergrenzen()[i],
                       std::max(limit, range_->getUntergrenzen()[i]));
  return true;
}

bool ElementIteration::restrictFirstToStore(const RuntimeDataStore& store) {
  return restrictPosition(0, store.getMaxIndexEbene(0));
}

bool ElementIteration::restrictLastToStore(const RuntimeDataStore& store) {
  return positions() > 0 &&
         restrictPosition(positions() - 1, store.getHoechsterIndex());
}

bool ElementIteration::restrictToStore(const RuntimeDataStore& store,
                                       const RelevanceMask& mask,
                                       std::size_t from) {
  bool geaendert = false;
  if (relativ_ && mask.lastBit()) geaendert = restrictLastToStore(store);
  const std::size_t ende =
      relativ_ && positions() > 0 ? positions() - 1 : positions();
  for (std::size_t p = from; p < ende; ++p) {
    if (mask.test(p)) {
      geaendert |=
          restrictPosition(p, store.getMaxIndexEbene(static_cast<int32_t>(p)));
    }
  }
  return geaendert;
}

void ElementIteration::capToStore(RuntimeDataStore& store) {
  range_->setExistenzPruefer(&store.getExistenzPruefer());
}

const IterationState& ElementIteration::identifierZustand() const {
  if (aeussererZustand_ && zustand_->getAussen() != nullptr) {
    return *zustand_->getAussen();
  }
  return *zustand_;
}

RtInternalIdentifier ElementIteration::identifierFuer(
    const IterationState& instanz) const {
  return toRtInternalIdentifier(name_, instanz, text_,
                                vorlage_.getSpec(identifierZustand()));
}

RtInternalIdentifier ElementIteration::identifier() const {
  return identifierFuer(range_->firstState());
}

ElementInstanceIterator ElementIteration::instances() const {
  return ElementInstanceIterator(*this);
}

bool ElementIteration::elementNotRelevant(const RuntimeDataStore& store,
                                          bool flag) const {
  const auto eintrag = store.getPfadMap().find(name_);
  if (eintrag == store.getPfadMap().end()) return true;
  const std::vector<int32_t>& unten = range_->getUntergrenzen();
  const std::vector<int32_t>& oben = range_->getObergrenzen();
  std::vector<std::vector<int32_t>> behalten;
  for (const RtInternalIdentifier& id : eintrag->second) {
    std::vector<int32_t> pfad = id.getUsbAndIndices();
    bool ausserhalb = false;
    for (std::size_t i = 0; i < std::min(pfad.size(), unten.size()); ++i) {
      if (unten[i] > 0 && pfad[i] > 0 &&
          (pfad[i] < unten[i] || pfad[i] > oben[i])) {
        ausserhalb = true;
        break;
      }
    }
    if (!ausserhalb) behalten.push_back(std::move(pfad));
  }
  for (std::size_t i = 0; i < unten.size(); ++i) {
    if (unten[i] >= oben[i]) continue;
    for (const std::vector<int32_t>& pfad : behalten) {
      if (i < pfad.size() && pfad[i] != 0) return true;
    }
  }
  return !isEvaluableInstance(identifier(), store, flag);
}

bool ElementIteration::notRelevant(const RuntimeDataStore& store,
                                   bool flag) const {
  if (elementNotRelevant(store, flag)) return true;
  if (vorlage_.getArt() != SemanticIndexTemplate::REFERENZ) return false;
  return ElementIteration(vorlage_.getElement(), *zustand_)
      .elementNotRelevant(store, flag);
}

// ElementInstanceIterator

ElementInstanceIterator::ElementInstanceIterator(
    const ElementIteration& iteration)
    : iteration_(&iteration), iterator_(iteration.getRange()) {}

RtInternalIdentifier ElementInstanceIterator::next() {
  IterationState instanz;
  iterator_.next(instanz);
  return iteration_->identifierFuer(instanz);
}

// LayeredIteration

LayeredIteration::LayeredIteration(
    const SemanticIndexElement& aussen,
    const std::vector<SemanticIndexElement>& innen,
    const IterationState& zustand)
    : zustand_(std::make_unique<IterationState>(zustand)) {
  aussenRange_ =
      std::make_unique<IterationRange>(bereichFuerElement(aussen, *zustand_));
  aussenIterator_ = std::make_unique<IterationStateIterator>(*aussenRange_);
  innen_.reserve(innen.size());
  for (const SemanticIndexElement& element : innen) {
    innen_.emplace_back(element, *zustand_);
  }
  baueInstanzIteratoren();
}

void LayeredIteration::baueInstanzIteratoren() {
  instanzen_.clear();
  position_ = 0;
  if (!aussenIterator_->hasNext()) {
    hasMore_ = false;
    return;
  }
  aussenIterator_->next(aussenZustand_);
  const std::vector<int32_t>& fest = aussenZustand_.getIndices();
  for (ElementIteration& iteration : innen_) {
    const std::size_t n = std::min(fest.size(), iteration.positions());
    for (std::size_t i = 0; i < n; ++i) iteration.fixPosition(i, fest[i]);
  }
  instanzen_.reserve(innen_.size());
  for (const ElementIteration& iteration : innen_) {
    instanzen_.emplace_back(iteration);
  }
}

void LayeredIteration::restrict(RuntimeDataStore& store,
                                const RelevanceMask& mask) {
  const std::size_t positionen = aussenRange_->getAnzahlEbenen();
  for (std::size_t p = 0; p < positionen; ++p) {
    if (mask.test(p)) {
      aussenRange_->begrenzeObergrenze(
          p, store.getMaxIndexEbene(static_cast<int32_t>(p)));
    }
  }
  aussenRange_->setExistenzPruefer(&store.getExistenzPruefer());
  for (ElementIteration& iteration : innen_) {
    iteration.restrictToStore(store, mask, positionen);
    iteration.capToStore(store);
  }
  aussenIterator_ = std::make_unique<IterationStateIterator>(*aussenRange_);
  hasMore_ = true;
  baueInstanzIteratoren();
}

bool LayeredIteration::anyNotRelevant(const RuntimeDataStore& store,
                                      bool flag) const {
  return std::any_of(innen_.begin(), innen_.end(),
                     [&](const ElementIteration& iteration) {
                       return iteration.notRelevant(store, flag);
                     });
}

RtInternalIdentifier LayeredIteration::nextIdentifier() {
  while (hasMore_) {
    if (position_ >= instanzen_.size()) {
      advanceOuter();
    } else if (instanzen_[position_].hasNext()) {
      return instanzen_[position_].next();
    } else {
      ++position_;
    }
  }
  return RtInternalIdentifier("", {}, kKeinUsb);
}

bool LayeredIteration::advanceOuter() {
  if (!hasMore_) return false;
  baueInstanzIteratoren();
  return hasMore_;
}

// Identifier tests

bool isInRelevantSet(const RelevanzMap& relevant,
                     const RtInternalIdentifier& id) {
  const auto eintrag = relevant.find(id.getName());
  if (eintrag == relevant.end()) return false;
  if (eintrag->second.count(id) > 0) return true;
  const std::vector<int32_t>& indices = id.getIndices();
  return std::any_of(
      eintrag->second.begin(), eintrag->second.end(),
      [&](const RtInternalIdentifier& muster) {
        const std::vector<int32_t>& m = muster.getIndices();
        if (m.size() != indices.size()) return false;
        if (muster.getUsb() != 0 && muster.getUsb() != id.getUsb()) {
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
  if (!store.getAuswertungsMerker()) return true;
  const bool relevant = isInRelevantSet(store.getPfadMap(), id);
  if (flag && relevant && startsWith(id.getName(), "/")) {
    return isInRelevantSet(store.getContainerMap(), id);
  }
  return relevant;
}

bool isEvaluableInstance(const RtInternalIdentifier& id,
                         const RuntimeDataStore& store, bool flag) {
  const SemanticIndexSpec& spec = id.getSpec();
  if (spec.isKeine()) return isEvaluable(id, store, flag);
  if (spec.isIdentifier() &&
      !isEvaluable(*spec.getIdentifier(), store, flag)) {
    return false;
  }
  const std::string pfad = startsWith(id.getName(), "/")
                               ? id.getName()
                               : store.getMeta().getPfadName(id.getName());
  std::vector<int32_t> containerIndices = id.getIndices();
  if (!containerIndices.empty()) containerIndices.pop_back();
  const RtInternalIdentifier container(parentPath(pfad),
                                       std::move(containerIndices),
                                       id.getUsb(), "", spec);
  const RtInternalIdentifier containerAbgebildet = store.normalisiere(container);
  if (!isEvaluable(containerAbgebildet, store, flag)) return false;
  const RtInternalIdentifier abgebildet = store.normalisiere(id);
  const std::vector<int32_t>& indices = abgebildet.getIndices();
  if (std::find(indices.begin(), indices.end(), kZeileNichtGefunden) ==
      indices.end()) {
    return isEvaluable(abgebildet, store, flag);
  }
  if (store.isIndexFehlerhaft(store.getSchluesselIdentifier(id))) return false;
  if (store.getAuswertungsMerker()) {
    std::vector<int32_t> zeile = containerAbgebildet.getIndices();
    if (zeile.size() >= 2) zeile[zeile.size() - 2] = 0;
    const RtInternalIdentifier probe(containerAbgebildet.getName(),
                                     std::move(zeile),
                                     containerAbgebildet.getUsb());
    if (!isInRelevantSet(store.getPfadMap(), probe)) return false;
  }
  return isEvaluable(abgebildet, store, flag);
}

}  // namespace velkarrules_46_0

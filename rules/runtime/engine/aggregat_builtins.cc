// Aggregates and counting built-ins of RuntimeController.

#include <algorithm>

#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/engine/runtime_controller.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {
namespace {

VYTRationalNumber anzahl(int64_t wert, bool groesser, bool kleiner) {
  return VYTRationalNumber(RationalNumber(wert), false, groesser, kleiner,
                           false);
}

}  // namespace

template <typename V, typename R, typename Reader>
R RuntimeController::aggregate(const IterationState& state,
                                const References& references,
                                Combiner<V, R>& combiner, bool nurVorhandene,
                                Reader reader) const {
  if (references.empty()) return combiner.ergebnis(false);
  const bool a12dv = !meta_->isNichtA12DV();
  bool weakened = false;
  for (const SemanticIndexElement& ref : references) {
    ElementIteration range(ref, state);
    const int64_t erwartet = range.count();
    const IFormatDefinition* format = formatOf(ref.getName());
    if (range.firstPositionOpen() &&
        range.restrictPosition(0, datenStore_->getMaxIndexEbene(0))) {
      if (!alleUntersachbereicheRelevant(ref.getName())) {
        return combiner.leeresErgebnis();
      }
      combiner.fehlendVermerken(format);
    }
    if (bereichVorbereiten(range, true)) combiner.fehlendVermerken(format);
    weakened = weakened || provisionally(ref);
    if (nurVorhandene) {
      range.capToStore(*datenStore_);
      if (isPartialValidation() && range.notRelevant(*datenStore_, a12dv)) {
        return combiner.leeresErgebnis();
      }
    }
    int64_t fed = 0;
    for (auto it = range.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      if (!isAuswertbar(id, false)) return combiner.leeresErgebnis();
      combiner.hinzufuegen(reader(id), format, true);
      ++fed;
    }
    if (nurVorhandene && fed < erwartet) {
      combiner.fehlendVermerken(format);
    }
  }
  return combiner.ergebnis(weakened);
}

VYTRationalNumber RuntimeController::summe(const IterationState& state,
                                           const References& references) const {
  NumberCombiner::SummeCombiner combiner;
  return aggregate(state, references, combiner, true, numberReader());
}

VYTRationalNumber RuntimeController::maxWert(
    const IterationState& state, const References& references) const {
  NumberCombiner::MaxWertCombiner combiner;
  return aggregate(state, references, combiner, true, numberReader());
}

VYTRationalNumber RuntimeController::minWert(
    const IterationState& state, const References& references) const {
  NumberCombiner::MinWertCombiner combiner;
  return aggregate(state, references, combiner, true, numberReader());
}

VYTDate RuntimeController::maxDatum(const IterationState& state,
                                    const References& references) const {
  DateCombiner::MaxValueCombiner combiner;
  return aggregate(state, references, combiner, true, dateReader());
}

VYTDate RuntimeController::minDatum(const IterationState& state,
                                    const References& references) const {
  DateCombiner::MinValueCombiner combiner;
  return aggregate(state, references, combiner, true, dateReader());
}

VYTRationalNumber RuntimeController::ersterZahlWert(
    const IterationState& state, const References& references) const {
  NumberCombiner::FirstValueCombinerNumber combiner;
  return aggregate(state, references, combiner, false, numberReader());
}

VYTDate RuntimeController::ersterDatumWert(const IterationState& state,
                                           const References& references) const {
  FirstValueCombinerDate combiner;
  return aggregate(state, references, combiner, false, dateReader());
}

VYTString RuntimeController::ersterStringWert(
    const IterationState& state, const References& references) const {
  FirstValueCombinerString combiner;
  return aggregate(state, references, combiner, false, textReader());
}

VYTRationalNumber RuntimeController::anzahlVerschiedenerZahlWerte(
    const IterationState& state, const References& references) const {
  NumberOfDifferentValuesCombiner<VYTRationalNumber> combiner;
  return aggregate(state, references, combiner, true, numberReader());
}

VYTRationalNumber RuntimeController::anzahlVerschiedenerDatumWerte(
    const IterationState& state, const References& references) const {
  NumberOfDifferentValuesCombiner<VYTDate> combiner;
  return aggregate(state, references, combiner, true, dateReader());
}

VYTRationalNumber RuntimeController::anzahlVerschiedenerStringWerte(
    const IterationState& state, const References& references) const {
  NumberOfDifferentValuesCombiner<VYTString> combiner;
  return aggregate(state, references, combiner, true, textReader());
}

VYTRationalNumber RuntimeController::maxWert(const Zahlenmenge& werte) const {
  NumberCombiner::MaxWertCombiner combiner;
  for (const VYTRationalNumber& wert : werte) {
    combiner.hinzufuegen(wert, nullptr, false);
  }
  return combiner.ergebnis(false);
}

VYTRationalNumber RuntimeController::minWert(const Zahlenmenge& werte) const {
  NumberCombiner::MinWertCombiner combiner;
  for (const VYTRationalNumber& wert : werte) {
    combiner.hinzufuegen(wert, nullptr, false);
  }
  return combiner.ergebnis(false);
}

VYTDate RuntimeController::maxDatum(const std::vector<VYTDate>& werte) const {
  DateCombiner::MaxValueCombiner combiner;
  for (const VYTDate& wert : werte) combiner.hinzufuegen(wert, nullptr, false);
  return combiner.ergebnis(false);
}

VYTDate RuntimeController::minDatum(const std::vector<VYTDate>& werte) const {
  DateCombiner::MinValueCombiner combiner;
  for (const VYTDate& wert : werte) combiner.hinzufuegen(wert, nullptr, false);
  return combiner.ergebnis(false);
}

VYTRationalNumber RuntimeController::anzahlGesetzt(
    const IterationState& state, const References& references) const {
  const bool a12dv = !meta_->isNichtA12DV();
  int64_t counted = 0;
  int64_t erwartet = 0;
  bool weakened = false;
  for (const SemanticIndexElement& ref : references) {
    ElementIteration range(ref, state);
    if (range.firstPositionOpen() && datenStore_->getModusMerker()) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    if (isPartialValidation() && range.notRelevant(*datenStore_, a12dv)) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    erwartet += range.count();
    bereichVorbereiten(range, true);
    range.capToStore(*datenStore_);
    for (auto it = range.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      int32_t status = getInstanzStatus(id, false);
      if (status == 1) status = getInstanzStatus(id, true);
      if (status == 2) return VYTRationalNumber::NICHT_AUSWERTBAR;
      if (status == 0) {
        ++counted;
        weakened = weakened || provisionally(ref);
      }
    }
  }
  if (weakened) return anzahl(counted, true, true);
  return anzahl(counted, counted < erwartet, false);
}

VYTRationalNumber RuntimeController::anzahlGesetztVerschachtelt(
    const IterationState& state,
    const NestedReferences& references) const {
  const bool a12dv = !meta_->isNichtA12DV();
  int64_t counted = 0;
  int64_t erwartet = 0;
  for (const auto& [outer, inner] : references) {
    LayeredIteration range(outer, inner, state);
    range.restrict(*datenStore_, relevanteEbenen_);
    if (isPartialValidation() && range.anyNotRelevant(*datenStore_, a12dv)) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    erwartet += range.expected();
    for (RtInternalIdentifier id = range.nextIdentifier();
         !id.getName().empty(); id = range.nextIdentifier()) {
      const int32_t status = getInstanzStatus(id, false);
      if (status == 2) return VYTRationalNumber::NICHT_AUSWERTBAR;
      if (status == 0) {
        ++counted;
        if (!range.advanceOuter()) break;
      }
    }
  }
  return anzahl(counted, counted < erwartet, false);
}

template <typename Fits>
VYTRationalNumber RuntimeController::countWithValue(
    const IterationState& state, const References& references,
    Fits fits) const {
  int64_t counted = 0;
  bool uncertain = false;
  bool weakened = false;
  for (const SemanticIndexElement& ref : references) {
    ElementIteration range(ref, state);
    if (range.firstPositionOpen() && datenStore_->getModusMerker()) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    if (bereichVorbereiten(range, true) || provisionally(ref)) {
      uncertain = true;
    }
    for (auto it = range.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      const int32_t status = getInstanzStatus(id, false);
      if (status == 2) return VYTRationalNumber::NICHT_AUSWERTBAR;
      if (status == 1) {
        uncertain = true;
      } else if (fits(id)) {
        ++counted;
        weakened = weakened || provisionally(ref);
      }
    }
  }
  if (weakened) return anzahl(counted, true, true);
  return anzahl(counted, uncertain, false);
}

VYTRationalNumber RuntimeController::anzahlMitWert(
    const IterationState& state, const References& references,
    const VYTRationalNumber& wert) const {
  return countWithValue(
      state, references,
      [&](const RtInternalIdentifier& id) { return getZahlWert(id) == wert; });
}

VYTRationalNumber RuntimeController::anzahlMitText(
    const IterationState& state, const References& references,
    const std::string& text) const {
  return countWithValue(
      state, references,
      [&](const RtInternalIdentifier& id) { return getWertText(id) == text; });
}

VYTRationalNumber RuntimeController::hoechsterBelegterIndex(
    const IterationState& state, const References& references) const {
  int32_t occupied = 0;
  int32_t lastOne = 0;
  for (const SemanticIndexElement& ref : references) {
    ElementIteration range(ref, state);
    int32_t lastSeen = 0;
    for (auto it = range.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      const int32_t status = getInstanzStatus(id, false);
      if (status == 2) return VYTRationalNumber::NICHT_AUSWERTBAR;
      if (id.getIndices().empty()) continue;
      lastSeen = id.getIndices().back();
      if (status == 0) occupied = std::max(occupied, lastSeen);
    }
    lastOne = std::max(lastOne, lastSeen);
  }
  return anzahl(occupied, occupied < lastOne, false);
}

VYTRationalNumber RuntimeController::skalarprodukt(
    const IterationState& state, const References& references) const {
  if (references.empty()) return VYTRationalNumber();
  bool uncertain = false;
  std::vector<ElementIteration> ranges;
  ranges.reserve(references.size());
  for (const SemanticIndexElement& ref : references) {
    ranges.emplace_back(ref, state);
    uncertain |= bereichVorbereiten(ranges.back(), true);
    uncertain = uncertain || provisionally(ref);
  }
  VYTRationalNumber summe;
  auto links = ranges.front().instances();
  auto rechts = ranges.back().instances();
  while (links.hasNext() && rechts.hasNext()) {
    const RtInternalIdentifier a = links.next();
    const RtInternalIdentifier b = rechts.next();
    if (!isAuswertbar(a, false) || !isAuswertbar(b, false)) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    summe = summe + getZahlWertOhnePruefung(a) * getZahlWertOhnePruefung(b);
  }
  if (!uncertain) return summe;
  return VYTRationalNumber(summe.getWert(), false, true, true, false);
}

}  // namespace velkarrules_46_0

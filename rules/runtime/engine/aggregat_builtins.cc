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

template <typename V, typename R, typename Leser>
R RuntimeController::aggregiere(const IterationState& zustand,
                                const Referenzen& referenzen,
                                Combiner<V, R>& combiner, bool nurVorhandene,
                                Leser leser) const {
  if (referenzen.empty()) return combiner.ergebnis(false);
  const bool a12dv = !meta_->isNichtA12DV();
  bool geschwaecht = false;
  for (const SemanticIndexElement& ref : referenzen) {
    ElementIteration bereich(ref, zustand);
    const int64_t erwartet = bereich.count();
    const IFormatDefinition* format = formatVon(ref.getName());
    if (bereich.firstPositionOpen() &&
        bereich.restrictPosition(0, datenStore_->getMaxIndexEbene(0))) {
      if (!alleUntersachbereicheRelevant(ref.getName())) {
        return combiner.leeresErgebnis();
      }
      combiner.fehlendVermerken(format);
    }
    if (bereichVorbereiten(bereich, true)) combiner.fehlendVermerken(format);
    geschwaecht = geschwaecht || unterVorbehalt(ref);
    if (nurVorhandene) {
      bereich.capToStore(*datenStore_);
      if (isTeilvalidierung() && bereich.notRelevant(*datenStore_, a12dv)) {
        return combiner.leeresErgebnis();
      }
    }
    int64_t gefuettert = 0;
    for (auto it = bereich.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      if (!isAuswertbar(id, false)) return combiner.leeresErgebnis();
      combiner.hinzufuegen(leser(id), format, true);
      ++gefuettert;
    }
    if (nurVorhandene && gefuettert < erwartet) {
      combiner.fehlendVermerken(format);
    }
  }
  return combiner.ergebnis(geschwaecht);
}

VYTRationalNumber RuntimeController::summe(const IterationState& zustand,
                                           const Referenzen& referenzen) const {
  NumberCombiner::SummeCombiner combiner;
  return aggregiere(zustand, referenzen, combiner, true, zahlLeser());
}

VYTRationalNumber RuntimeController::maxWert(
    const IterationState& zustand, const Referenzen& referenzen) const {
  NumberCombiner::MaxWertCombiner combiner;
  return aggregiere(zustand, referenzen, combiner, true, zahlLeser());
}

VYTRationalNumber RuntimeController::minWert(
    const IterationState& zustand, const Referenzen& referenzen) const {
  NumberCombiner::MinWertCombiner combiner;
  return aggregiere(zustand, referenzen, combiner, true, zahlLeser());
}

VYTDate RuntimeController::maxDatum(const IterationState& zustand,
                                    const Referenzen& referenzen) const {
  DateCombiner::MaxValueCombiner combiner;
  return aggregiere(zustand, referenzen, combiner, true, datumLeser());
}

VYTDate RuntimeController::minDatum(const IterationState& zustand,
                                    const Referenzen& referenzen) const {
  DateCombiner::MinValueCombiner combiner;
  return aggregiere(zustand, referenzen, combiner, true, datumLeser());
}

VYTRationalNumber RuntimeController::ersterZahlWert(
    const IterationState& zustand, const Referenzen& referenzen) const {
  NumberCombiner::FirstValueCombinerNumber combiner;
  return aggregiere(zustand, referenzen, combiner, false, zahlLeser());
}

VYTDate RuntimeController::ersterDatumWert(const IterationState& zustand,
                                           const Referenzen& referenzen) const {
  FirstValueCombinerDate combiner;
  return aggregiere(zustand, referenzen, combiner, false, datumLeser());
}

VYTString RuntimeController::ersterStringWert(
    const IterationState& zustand, const Referenzen& referenzen) const {
  FirstValueCombinerString combiner;
  return aggregiere(zustand, referenzen, combiner, false, textLeser());
}

VYTRationalNumber RuntimeController::anzahlVerschiedenerZahlWerte(
    const IterationState& zustand, const Referenzen& referenzen) const {
  NumberOfDifferentValuesCombiner<VYTRationalNumber> combiner;
  return aggregiere(zustand, referenzen, combiner, true, zahlLeser());
}

VYTRationalNumber RuntimeController::anzahlVerschiedenerDatumWerte(
    const IterationState& zustand, const Referenzen& referenzen) const {
  NumberOfDifferentValuesCombiner<VYTDate> combiner;
  return aggregiere(zustand, referenzen, combiner, true, datumLeser());
}

VYTRationalNumber RuntimeController::anzahlVerschiedenerStringWerte(
    const IterationState& zustand, const Referenzen& referenzen) const {
  NumberOfDifferentValuesCombiner<VYTString> combiner;
  return aggregiere(zustand, referenzen, combiner, true, textLeser());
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
    const IterationState& zustand, const Referenzen& referenzen) const {
  const bool a12dv = !meta_->isNichtA12DV();
  int64_t gezaehlt = 0;
  int64_t erwartet = 0;
  bool geschwaecht = false;
  for (const SemanticIndexElement& ref : referenzen) {
    ElementIteration bereich(ref, zustand);
    if (bereich.firstPositionOpen() && datenStore_->getModusMerker()) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    if (isTeilvalidierung() && bereich.notRelevant(*datenStore_, a12dv)) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    erwartet += bereich.count();
    bereichVorbereiten(bereich, true);
    bereich.capToStore(*datenStore_);
    for (auto it = bereich.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      int32_t status = getInstanzStatus(id, false);
      if (status == 1) status = getInstanzStatus(id, true);
      if (status == 2) return VYTRationalNumber::NICHT_AUSWERTBAR;
      if (status == 0) {
        ++gezaehlt;
        geschwaecht = geschwaecht || unterVorbehalt(ref);
      }
    }
  }
  if (geschwaecht) return anzahl(gezaehlt, true, true);
  return anzahl(gezaehlt, gezaehlt < erwartet, false);
}

VYTRationalNumber RuntimeController::anzahlGesetztVerschachtelt(
    const IterationState& zustand,
    const VerschachtelteReferenzen& referenzen) const {
  const bool a12dv = !meta_->isNichtA12DV();
  int64_t gezaehlt = 0;
  int64_t erwartet = 0;
  for (const auto& [aussen, innen] : referenzen) {
    LayeredIteration bereich(aussen, innen, zustand);
    bereich.restrict(*datenStore_, relevanteEbenen_);
    if (isTeilvalidierung() && bereich.anyNotRelevant(*datenStore_, a12dv)) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    erwartet += bereich.expected();
    for (RtInternalIdentifier id = bereich.nextIdentifier();
         !id.getName().empty(); id = bereich.nextIdentifier()) {
      const int32_t status = getInstanzStatus(id, false);
      if (status == 2) return VYTRationalNumber::NICHT_AUSWERTBAR;
      if (status == 0) {
        ++gezaehlt;
        if (!bereich.advanceOuter()) break;
      }
    }
  }
  return anzahl(gezaehlt, gezaehlt < erwartet, false);
}

template <typename Passt>
VYTRationalNumber RuntimeController::zaehleMitWert(
    const IterationState& zustand, const Referenzen& referenzen,
    Passt passt) const {
  int64_t gezaehlt = 0;
  bool unsicher = false;
  bool geschwaecht = false;
  for (const SemanticIndexElement& ref : referenzen) {
    ElementIteration bereich(ref, zustand);
    if (bereich.firstPositionOpen() && datenStore_->getModusMerker()) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    if (bereichVorbereiten(bereich, true) || unterVorbehalt(ref)) {
      unsicher = true;
    }
    for (auto it = bereich.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      const int32_t status = getInstanzStatus(id, false);
      if (status == 2) return VYTRationalNumber::NICHT_AUSWERTBAR;
      if (status == 1) {
        unsicher = true;
      } else if (passt(id)) {
        ++gezaehlt;
        geschwaecht = geschwaecht || unterVorbehalt(ref);
      }
    }
  }
  if (geschwaecht) return anzahl(gezaehlt, true, true);
  return anzahl(gezaehlt, unsicher, false);
}

VYTRationalNumber RuntimeController::anzahlMitWert(
    const IterationState& zustand, const Referenzen& referenzen,
    const VYTRationalNumber& wert) const {
  return zaehleMitWert(
      zustand, referenzen,
      [&](const RtInternalIdentifier& id) { return getZahlWert(id) == wert; });
}

VYTRationalNumber RuntimeController::anzahlMitText(
    const IterationState& zustand, const Referenzen& referenzen,
    const std::string& text) const {
  return zaehleMitWert(
      zustand, referenzen,
      [&](const RtInternalIdentifier& id) { return getWertText(id) == text; });
}

VYTRationalNumber RuntimeController::hoechsterBelegterIndex(
    const IterationState& zustand, const Referenzen& referenzen) const {
  int32_t belegt = 0;
  int32_t letzter = 0;
  for (const SemanticIndexElement& ref : referenzen) {
    ElementIteration bereich(ref, zustand);
    int32_t zuletzt = 0;
    for (auto it = bereich.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      const int32_t status = getInstanzStatus(id, false);
      if (status == 2) return VYTRationalNumber::NICHT_AUSWERTBAR;
      if (id.getIndices().empty()) continue;
      zuletzt = id.getIndices().back();
      if (status == 0) belegt = std::max(belegt, zuletzt);
    }
    letzter = std::max(letzter, zuletzt);
  }
  return anzahl(belegt, belegt < letzter, false);
}

VYTRationalNumber RuntimeController::skalarprodukt(
    const IterationState& zustand, const Referenzen& referenzen) const {
  if (referenzen.empty()) return VYTRationalNumber();
  bool unsicher = false;
  std::vector<ElementIteration> bereiche;
  bereiche.reserve(referenzen.size());
  for (const SemanticIndexElement& ref : referenzen) {
    bereiche.emplace_back(ref, zustand);
    unsicher |= bereichVorbereiten(bereiche.back(), true);
    unsicher = unsicher || unterVorbehalt(ref);
  }
  VYTRationalNumber summe;
  auto links = bereiche.front().instances();
  auto rechts = bereiche.back().instances();
  while (links.hasNext() && rechts.hasNext()) {
    const RtInternalIdentifier a = links.next();
    const RtInternalIdentifier b = rechts.next();
    if (!isAuswertbar(a, false) || !isAuswertbar(b, false)) {
      return VYTRationalNumber::NICHT_AUSWERTBAR;
    }
    summe = summe + getZahlWertOhnePruefung(a) * getZahlWertOhnePruefung(b);
  }
  if (!unsicher) return summe;
  return VYTRationalNumber(summe.getWert(), false, true, true, false);
}

}  // namespace velkarrules_46_0

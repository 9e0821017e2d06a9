// Comparison, single-value, rounding, value-set, repetition and category
// built-ins of RuntimeController.

#include <set>
#include <stdexcept>
#include <utility>

#include "rules/fieldtypes/format_definition_string.h"
#include "rules/fieldtypes/format_definition_vordefiniert.h"
#include "rules/fieldtypes/format_definition_zahl.h"
#include "rules/fieldtypes/regex_pattern.h"
#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/engine/repetition_cache.h"
#include "rules/runtime/engine/runtime_controller.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/rule_operators.h"

namespace velkarrules_46_0 {
namespace {

ValidType asValidType(bool wert) { return wert ? WAHR : FALSCH; }

Zahlenmenge asNumbers(const Textmenge& texte) {
  Zahlenmenge zahlen;
  for (const VYTString& text : texte) {
    zahlen.insert(VYTRationalNumber(text.getWert()));
  }
  return zahlen;
}

// The values a value-set built-in compares: numbers for a number field,
// texts otherwise.
struct Sets {
  Zahlenmenge zahlen;
  Textmenge texte;
  bool numberMode = false;
};

}  // namespace

bool RuntimeController::numberField(const std::string& feldName) const {
  return dynamic_cast<const FormatDefinitionZahl*>(formatOf(feldName)) !=
         nullptr;
}

ValidType RuntimeController::vergleiche(int32_t code,
                                        const VYTRationalNumber& a,
                                        const VYTRationalNumber& b) const {
  return vergleicheZahl(code, a, b);
}

ValidType RuntimeController::vergleiche(int32_t code, const VYTDate& a,
                                        const VYTDate& b) const {
  if (!vergleicheDatum(code, a.getWert(), b.getWert()) ||
      a.isNichtAuswertbar() || b.isNichtAuswertbar()) {
    return FALSCH;
  }
  return a.isLeer() || b.isLeer() ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::vergleiche(int32_t code, const VYTString& a,
                                        const VYTString& b) const {
  if (a.isLeer() || a.isNichtAuswertbar() || b.isLeer() ||
      b.isNichtAuswertbar()) {
    return FALSCH;
  }
  return vergleiche(code, a.getWert(), b.getWert());
}

ValidType RuntimeController::vergleiche(int32_t code, const VYTString& a,
                                        const std::string& b) const {
  if (a.isLeer() || a.isNichtAuswertbar()) return FALSCH;
  return vergleiche(code, a.getWert(), b);
}

ValidType RuntimeController::vergleiche(int32_t code, const std::string& a,
                                        const VYTString& b) const {
  if (b.isLeer() || b.isNichtAuswertbar()) return FALSCH;
  return vergleiche(code, a, b.getWert());
}

ValidType RuntimeController::vergleiche(int32_t code, const std::string& a,
                                        const std::string& b) const {
  return asValidType(vergleicheString(code, a, b));
}

ValidType RuntimeController::passtZuMuster(int32_t code, const VYTString& wert,
                                           const std::string& muster) const {
  if (!wert.hatWert()) return FALSCH;
  const bool passt = matchesWhole(getCachedPattern(muster), wert.getWert());
  return asValidType(code == 12 ? !passt : passt);
}

ValidType RuntimeController::istGesetzt(const VYTValue& wert) const {
  if (!wert.hatWert() || wert.isNichtAuswertbar() || wert.isLeer()) {
    return FALSCH;
  }
  return WAHR;
}

ValidType RuntimeController::istNichtGesetzt(const VYTValue& wert) const {
  if (wert.hatWert() || wert.isNichtAuswertbar()) return FALSCH;
  return wert.isLeer() ? UNBESTIMMT : WAHR;
}

std::optional<int32_t> RuntimeController::checkPredefined(
    const IterationState& zustand, const SemanticIndexElement& element,
    const std::string& typName) const {
  const RtInternalIdentifier id = toRtInternalIdentifier(zustand, element);
  if (getInstanzStatus(id, false) != 0) return std::nullopt;
  const FormatDefinitionVordefiniert format(-1, -1, typName);
  return format.pruefeWert(datenStore_->getQuellWert(id),
                           modus_->getDefdatenSteuernummer());
}

ValidType RuntimeController::istGueltigerTyp(
    const IterationState& zustand, const SemanticIndexElement& element,
    const std::string& typName) const {
  return asValidType(checkPredefined(zustand, element, typName) == 0);
}

ValidType RuntimeController::istUngueltigerTyp(
    const IterationState& zustand, const SemanticIndexElement& element,
    const std::string& typName) const {
  return asValidType(checkPredefined(zustand, element, typName) == 1);
}

VYTRationalNumber RuntimeController::runden(const VYTRationalNumber& wert,
                                            int32_t k) const {
  return wert.runden(k);
}
VYTRationalNumber RuntimeController::runden(const RtInternalIdentifier& id,
                                            int32_t k) const {
  return getZahlWert(id).runden(k);
}
VYTRationalNumber RuntimeController::aufrunden(const VYTRationalNumber& wert,
                                               int32_t k) const {
  return wert.aufrunden(k);
}
VYTRationalNumber RuntimeController::aufrunden(const RtInternalIdentifier& id,
                                               int32_t k) const {
  return getZahlWert(id).aufrunden(k);
}
VYTRationalNumber RuntimeController::abrunden(const VYTRationalNumber& wert,
                                              int32_t k) const {
  return wert.abrunden(k);
}
VYTRationalNumber RuntimeController::abrunden(const RtInternalIdentifier& id,
                                              int32_t k) const {
  return getZahlWert(id).abrunden(k);
}
VYTRationalNumber RuntimeController::betrag(
    const VYTRationalNumber& wert) const {
  return wert.betrag();
}
VYTRationalNumber RuntimeController::betrag(
    const RtInternalIdentifier& id) const {
  return getZahlWert(id).betrag();
}
VYTRationalNumber RuntimeController::betrag(
    const IterationState& zustand, const SemanticIndexElement& element) const {
  return betrag(toRtInternalIdentifier(zustand, element));
}

ValidType RuntimeController::istInZahlenmenge(const RtInternalIdentifier& id,
                                              const Zahlenmenge& menge) const {
  const std::string text = getWertText(id);
  if (text.empty()) return FALSCH;
  const auto treffer = menge.find(VYTRationalNumber(text));
  return asValidType(treffer != menge.end() && !treffer->isNichtAuswertbar() &&
                      !treffer->isLeer());
}

ValidType RuntimeController::istInZahlenmenge(
    const IterationState& zustand, const SemanticIndexElement& element,
    const Zahlenmenge& menge) const {
  return istInZahlenmenge(toRtInternalIdentifier(zustand, element), menge);
}

ValidType RuntimeController::istNichtInZahlenmenge(
    const RtInternalIdentifier& id, const Zahlenmenge& menge) const {
  const std::string text = getWertText(id);
  if (text.empty()) return FALSCH;
  const VYTRationalNumber wert(text);
  bool uncertain = false;
  for (const VYTRationalNumber& element : menge) {
    if (element.isNichtAuswertbar()) return FALSCH;
    if (element.isLeer()) {
      uncertain = true;
    } else if (element == wert) {
      return FALSCH;
    }
  }
  return uncertain ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::istNichtInZahlenmenge(
    const IterationState& zustand, const SemanticIndexElement& element,
    const Zahlenmenge& menge) const {
  return istNichtInZahlenmenge(toRtInternalIdentifier(zustand, element), menge);
}

ValidType RuntimeController::istInTextmenge(const RtInternalIdentifier& id,
                                            const Textmenge& menge) const {
  const VYTString wert = getStringWert(id);
  if (!wert.hatWert()) return FALSCH;
  return asValidType(menge.count(wert) != 0);
}

ValidType RuntimeController::istInTextmenge(const IterationState& zustand,
                                            const SemanticIndexElement& element,
                                            const Textmenge& menge) const {
  return istInTextmenge(toRtInternalIdentifier(zustand, element), menge);
}

ValidType RuntimeController::istNichtInTextmenge(const RtInternalIdentifier& id,
                                                 const Textmenge& menge) const {
  const VYTString wert = getStringWert(id);
  if (!wert.hatWert() || menge.count(wert) != 0) return FALSCH;
  for (const VYTString& element : menge) {
    if (element.isNichtAuswertbar()) return FALSCH;
    if (element.isLeer()) return UNBESTIMMT;
  }
  return WAHR;
}

ValidType RuntimeController::istNichtInTextmenge(
    const IterationState& zustand, const SemanticIndexElement& element,
    const Textmenge& menge) const {
  return istNichtInTextmenge(toRtInternalIdentifier(zustand, element), menge);
}

bool RuntimeController::inSet(const RtInternalIdentifier& id,
                                const Zahlenmenge& zahlen,
                                const Textmenge& texte, bool numberMode) const {
  if (numberMode) return zahlen.count(getZahlWert(id)) != 0;
  return texte.count(VYTString(getWertText(id), false, false)) != 0;
}

bool RuntimeController::limitOpenLevels(ElementIteration& bereich) const {
  const int32_t positionList = bereich.positions();
  const int32_t withoutRow =
      bereich.isRelative() && positionList > 1 ? positionList - 1 : positionList;
  bool lowered = false;
  for (int32_t p = 0; p < withoutRow; ++p) {
    if (istEbeneOffen(p)) {
      lowered |= bereich.restrictPosition(p, datenStore_->getMaxIndexEbene(p));
    }
  }
  return lowered;
}

template <typename Visit>
bool RuntimeController::walkOpenLevels(const IterationState& zustand,
                                       const References& references,
                                       bool& uncertain, Visit visit) const {
  for (const SemanticIndexElement& ref : references) {
    uncertain = uncertain || provisionally(ref);
    ElementIteration bereich(ref, zustand);
    if (bereich.firstPositionOpen() &&
        !alleUntersachbereicheRelevant(ref.getName())) {
      return false;
    }
    uncertain = limitOpenLevels(bereich) || uncertain;
    for (auto it = bereich.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.next();
      switch (getInstanzStatus(id, false)) {
        case 0:
          if (!visit(id)) return false;
          break;
        case 1:
          uncertain = true;
          break;
        default:
          return false;
      }
    }
  }
  return true;
}

bool RuntimeController::sammleWerte(const IterationState& zustand,
                                    const References& references,
                                    Textmenge& texte, bool& fehlend) const {
  return walkOpenLevels(
      zustand, references, fehlend, [&](const RtInternalIdentifier& id) {
        texte.insert(VYTString(getWertText(id), false, false));
        return true;
      });
}

ValidType RuntimeController::keinWertIn(const IterationState& zustand,
                                        const References& references,
                                        const Zahlenmenge& zahlen,
                                        const Textmenge& texte,
                                        bool numberMode) const {
  bool uncertain = false;
  const bool keiner = walkOpenLevels(
      zustand, references, uncertain, [&](const RtInternalIdentifier& id) {
        return !inSet(id, zahlen, texte, numberMode);
      });
  if (!keiner) return FALSCH;
  return uncertain ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::einerDerWerteIn(const IterationState& zustand,
                                             const References& references,
                                             const Zahlenmenge& zahlen,
                                             const Textmenge& texte,
                                             bool numberMode,
                                             bool inTheSenseOf) const {
  const SemanticIndexElement* treffer = forEachInstance(
      zustand, references,
      {.range = WalkRange::kCapped, .storedOnly = inTheSenseOf, .setOnly = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return inSet(id, zahlen, texte, numberMode) == inTheSenseOf;
      });
  if (treffer == nullptr) return FALSCH;
  return weakensHit(*treffer) ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::keinWertInMenge(const IterationState& zustand,
                                             const References& references,
                                             const Textmenge& menge) const {
  if (references.empty()) return WAHR;
  const bool numberMode = numberField(references.front().getName());
  return keinWertIn(zustand, references,
                    numberMode ? asNumbers(menge) : Zahlenmenge(), menge,
                    numberMode);
}

ValidType RuntimeController::keinWertInWertenVon(
    const IterationState& zustand, const References& references,
    const References& andere) const {
  if (references.empty()) return WAHR;
  Textmenge menge;
  bool fehlend = false;
  if (!sammleWerte(zustand, andere, menge, fehlend)) return FALSCH;
  const ValidType antwort = keinWertInMenge(zustand, references, menge);
  return fehlend && antwort != FALSCH ? UNBESTIMMT : antwort;
}

ValidType RuntimeController::einerDerWerteInMenge(
    const IterationState& zustand, const References& references,
    const Textmenge& menge) const {
  if (menge.empty() || references.empty()) return FALSCH;
  const bool numberMode = numberField(references.front().getName());
  return einerDerWerteIn(zustand, references,
                         numberMode ? asNumbers(menge) : Zahlenmenge(), menge,
                         numberMode, true);
}

ValidType RuntimeController::einerDerWerteInWertenVon(
    const IterationState& zustand, const References& references,
    const References& andere) const {
  Textmenge menge;
  bool vorbehalt = false;
  forEachInstance(
      zustand, andere,
      {.range = WalkRange::kCapped,
       .storedOnly = true,
       .singleAsRange = true,
       .setOnly = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement& ref) {
        menge.insert(VYTString(getWertText(id), false, false));
        vorbehalt = vorbehalt || provisionally(ref);
        return false;
      });
  const ValidType antwort = einerDerWerteInMenge(zustand, references, menge);
  return vorbehalt && antwort != FALSCH ? UNBESTIMMT : antwort;
}

ValidType RuntimeController::einerDerWerteNichtInMenge(
    const IterationState& zustand, const References& references,
    const Textmenge& menge) const {
  if (references.empty()) return FALSCH;
  const bool numberMode = numberField(references.front().getName());
  return einerDerWerteIn(zustand, references,
                         numberMode ? asNumbers(menge) : Zahlenmenge(), menge,
                         numberMode, false);
}

ValidType RuntimeController::einerDerWerteNichtInWertenVon(
    const IterationState& zustand, const References& references,
    const References& andere) const {
  if (keinesGesetzt(zustand, references)) return FALSCH;
  Textmenge menge;
  bool fehlend = false;
  if (!sammleWerte(zustand, andere, menge, fehlend)) return FALSCH;
  const ValidType antwort =
      einerDerWerteNichtInMenge(zustand, references, menge);
  return fehlend && antwort != FALSCH ? UNBESTIMMT : antwort;
}

ValidType RuntimeController::werteNichtEindeutig(
    const IterationState& zustand, const References& references) const {
  if (references.empty()) return FALSCH;
  const bool numberMode = numberField(references.front().getName());
  Zahlenmenge zahlen;
  std::set<std::string> texte;
  bool weakened = false;
  const SemanticIndexElement* wiederholt = forEachInstance(
      zustand, references, {.range = WalkRange::kCapped, .setOnly = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement& ref) {
        weakened = weakened || weakensHit(ref);
        return numberMode ? !zahlen.insert(getZahlWert(id)).second
                         : !texte.insert(getWertText(id)).second;
      });
  if (wiederholt == nullptr) return FALSCH;
  return weakened ? UNBESTIMMT : WAHR;
}

namespace {

// One row of the row comparison: per reference a value or nothing.
struct Zeile {
  std::vector<int32_t> indices;
  std::vector<std::optional<VYTRationalNumber>> zahlen;
  std::vector<std::optional<std::string>> texte;
};

// WAHR equal, UNBESTIMMT equal where both have values and some positions
// empty in both, FALSCH otherwise.
ValidType compareRows(const Zeile& a, const Zeile& b) {
  bool bothEmpty = false;
  bool oneSet = false;
  const std::size_t n = std::max(a.zahlen.size(), a.texte.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool zahl = i < a.zahlen.size() && (a.zahlen[i] || b.zahlen[i]);
    const bool da = zahl ? a.zahlen[i].has_value() : a.texte[i].has_value();
    const bool db = zahl ? b.zahlen[i].has_value() : b.texte[i].has_value();
    if (da != db) return FALSCH;
    if (!da) {
      bothEmpty = true;
      continue;
    }
    oneSet = true;
    if (zahl ? !(*a.zahlen[i] == *b.zahlen[i]) : *a.texte[i] != *b.texte[i]) {
      return FALSCH;
    }
  }
  if (!oneSet) return FALSCH;
  return bothEmpty ? UNBESTIMMT : WAHR;
}

}  // namespace

ValidType RuntimeController::zeilenNichtEindeutig(
    const IterationState& zustand, const std::vector<int32_t>& rowRange,
    const References& references, RepetitionNotUniqueErrorCache& cache) const {
  if (!cache.isBerechnet()) {
    std::vector<int32_t> unten = zustand.getIndices();
    if (unten.empty()) {
      throw std::invalid_argument(
          "Fehlerhafte Codeerzeugung: zeilenNichtEindeutig braucht einen "
          "Zustand mit Indizes");
    }
    std::vector<int32_t> oben = unten;
    for (int32_t position : rowRange) {
      if (position < 0 || static_cast<std::size_t>(position) >= unten.size()) {
        throw std::out_of_range(
            "Fehlerhafte Codeerzeugung: Zeilenposition ausserhalb des "
            "Zustands");
      }
      unten[position] = 1;
      oben[position] = datenStore_->getMaxIndexEbene(position);
    }
    unten.back() = 1;
    oben.back() = datenStore_->getHoechsterIndex();
    std::vector<Zeile> zeilen;
    IterationRange bereich(unten, oben);
    for (IterationStateIterator it(bereich); it.hasNext();) {
      IterationState rowState;
      it.next(rowState);
      Zeile zeile{rowState.getIndices(), {}, {}};
      bool discarded = false;
      bool oneValue = false;
      for (const SemanticIndexElement& ref : references) {
        const RtInternalIdentifier id =
            ElementIteration(ref, rowState).identifier();
        const int32_t status = getInstanzStatus(id, false);
        if (status == 2) {
          discarded = true;
          break;
        }
        const bool zahl = numberField(ref.getName());
        zeile.zahlen.emplace_back();
        zeile.texte.emplace_back();
        if (status == 0) {
          oneValue = true;
          if (zahl) {
            zeile.zahlen.back() = getZahlWert(id);
          } else {
            zeile.texte.back() = getWertText(id);
          }
        }
      }
      if (discarded || !oneValue) continue;
      for (const Zeile& earlier : zeilen) {
        const ValidType gleich = compareRows(earlier, zeile);
        if (gleich == WAHR) {
          cache.rememberEqualUnderEarlier(earlier.indices, zeile.indices);
        }
        if (gleich == UNBESTIMMT) {
          cache.rememberUndeterminedUnderEarlier(earlier.indices, zeile.indices);
        }
      }
      zeilen.push_back(std::move(zeile));
    }
    cache.setBerechnet();
  }
  // The earlier row of each matching pair carries the finding.
  if (cache.isEarlierEqual(zustand.getIndices())) return WAHR;
  if (cache.isEarlierUndetermined(zustand.getIndices())) return UNBESTIMMT;
  return FALSCH;
}

ValidType RuntimeController::wertNichtInKategorien(
    const IterationState& zustand, const References& references,
    const std::vector<VYTString>& kategorien) const {
  std::vector<std::string> namen;
  for (const VYTString& kategorie : kategorien) {
    if (kategorie.isLeer() || kategorie.isNichtAuswertbar() ||
        kategorie.getWert().empty()) {
      return FALSCH;
    }
    namen.push_back(kategorie.getWert());
  }
  const SemanticIndexElement& erste = references.at(0);
  const VYTString wert = getStringWert(zustand, erste);
  if (wert.isLeer() || wert.isNichtAuswertbar() || wert.getWert().empty()) {
    return FALSCH;
  }
  const auto* format =
      dynamic_cast<const FormatDefinitionString*>(formatOf(erste.getName()));
  if (format == nullptr) return WAHR;
  return asValidType(
      format->getWerteFuerKategorien(namen).count(wert.getWert()) == 0);
}

}  // namespace velkarrules_46_0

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

Zahlenmenge asNumbers(const Textmenge& texts) {
  Zahlenmenge numbers;
  for (const VYTString& text : texts) {
    numbers.insert(VYTRationalNumber(text.getWert()));
  }
  return numbers;
}

// The values a value-set built-in compares: numbers for a number field,
// texts otherwise.
struct Sets {
  Zahlenmenge numbers;
  Textmenge texts;
  bool numberMode = false;
};

}  // namespace

bool RuntimeController::numberField(const std::string& fieldName) const {
  return dynamic_cast<const FormatDefinitionZahl*>(formatOf(fieldName)) !=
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
                                           const std::string& pattern) const {
  if (!wert.hatWert()) return FALSCH;
  const bool fits = matchesWhole(getCachedPattern(pattern), wert.getWert());
  return asValidType(code == 12 ? !fits : fits);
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
    const IterationState& state, const SemanticIndexElement& element,
    const std::string& typName) const {
  const RtInternalIdentifier id = toRtInternalIdentifier(state, element);
  if (getInstanzStatus(id, false) != 0) return std::nullopt;
  const FormatDefinitionVordefiniert format(-1, -1, typName);
  return format.pruefeWert(datenStore_->getQuellWert(id),
                           modus_->getDefdatenSteuernummer());
}

ValidType RuntimeController::istGueltigerTyp(
    const IterationState& state, const SemanticIndexElement& element,
    const std::string& typName) const {
  return asValidType(checkPredefined(state, element, typName) == 0);
}

ValidType RuntimeController::istUngueltigerTyp(
    const IterationState& state, const SemanticIndexElement& element,
    const std::string& typName) const {
  return asValidType(checkPredefined(state, element, typName) == 1);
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
    const IterationState& state, const SemanticIndexElement& element) const {
  return betrag(toRtInternalIdentifier(state, element));
}

ValidType RuntimeController::istInZahlenmenge(const RtInternalIdentifier& id,
                                              const Zahlenmenge& menge) const {
  const std::string text = getWertText(id);
  if (text.empty()) return FALSCH;
  const auto hits = menge.find(VYTRationalNumber(text));
  return asValidType(hits != menge.end() && !hits->isNichtAuswertbar() &&
                      !hits->isLeer());
}

ValidType RuntimeController::istInZahlenmenge(
    const IterationState& state, const SemanticIndexElement& element,
    const Zahlenmenge& menge) const {
  return istInZahlenmenge(toRtInternalIdentifier(state, element), menge);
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
    const IterationState& state, const SemanticIndexElement& element,
    const Zahlenmenge& menge) const {
  return istNichtInZahlenmenge(toRtInternalIdentifier(state, element), menge);
}

ValidType RuntimeController::istInTextmenge(const RtInternalIdentifier& id,
                                            const Textmenge& menge) const {
  const VYTString wert = getStringWert(id);
  if (!wert.hatWert()) return FALSCH;
  return asValidType(menge.count(wert) != 0);
}

ValidType RuntimeController::istInTextmenge(const IterationState& state,
                                            const SemanticIndexElement& element,
                                            const Textmenge& menge) const {
  return istInTextmenge(toRtInternalIdentifier(state, element), menge);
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
    const IterationState& state, const SemanticIndexElement& element,
    const Textmenge& menge) const {
  return istNichtInTextmenge(toRtInternalIdentifier(state, element), menge);
}

bool RuntimeController::inSet(const RtInternalIdentifier& id,
                                const Zahlenmenge& numbers,
                                const Textmenge& texts, bool numberMode) const {
  if (numberMode) return numbers.count(getZahlWert(id)) != 0;
  return texts.count(VYTString(getWertText(id), false, false)) != 0;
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
bool RuntimeController::walkOpenLevels(const IterationState& state,
                                       const References& references,
                                       bool& uncertain, Visit visit) const {
  for (const SemanticIndexElement& ref : references) {
    uncertain = uncertain || provisionally(ref);
    ElementIteration bereich(ref, state);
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

bool RuntimeController::sammleWerte(const IterationState& state,
                                    const References& references,
                                    Textmenge& texts, bool& fehlend) const {
  return walkOpenLevels(
      state, references, fehlend, [&](const RtInternalIdentifier& id) {
        texts.insert(VYTString(getWertText(id), false, false));
        return true;
      });
}

ValidType RuntimeController::keinWertIn(const IterationState& state,
                                        const References& references,
                                        const Zahlenmenge& numbers,
                                        const Textmenge& texts,
                                        bool numberMode) const {
  bool uncertain = false;
  const bool none = walkOpenLevels(
      state, references, uncertain, [&](const RtInternalIdentifier& id) {
        return !inSet(id, numbers, texts, numberMode);
      });
  if (!none) return FALSCH;
  return uncertain ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::einerDerWerteIn(const IterationState& state,
                                             const References& references,
                                             const Zahlenmenge& numbers,
                                             const Textmenge& texts,
                                             bool numberMode,
                                             bool inTheSenseOf) const {
  const SemanticIndexElement* hits = forEachInstance(
      state, references,
      {.range = WalkRange::kCapped, .storedOnly = inTheSenseOf, .setOnly = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return inSet(id, numbers, texts, numberMode) == inTheSenseOf;
      });
  if (hits == nullptr) return FALSCH;
  return weakensHit(*hits) ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::keinWertInMenge(const IterationState& state,
                                             const References& references,
                                             const Textmenge& menge) const {
  if (references.empty()) return WAHR;
  const bool numberMode = numberField(references.front().getName());
  return keinWertIn(state, references,
                    numberMode ? asNumbers(menge) : Zahlenmenge(), menge,
                    numberMode);
}

ValidType RuntimeController::keinWertInWertenVon(
    const IterationState& state, const References& references,
    const References& others) const {
  if (references.empty()) return WAHR;
  Textmenge menge;
  bool fehlend = false;
  if (!sammleWerte(state, others, menge, fehlend)) return FALSCH;
  const ValidType answer = keinWertInMenge(state, references, menge);
  return fehlend && answer != FALSCH ? UNBESTIMMT : answer;
}

ValidType RuntimeController::einerDerWerteInMenge(
    const IterationState& state, const References& references,
    const Textmenge& menge) const {
  if (menge.empty() || references.empty()) return FALSCH;
  const bool numberMode = numberField(references.front().getName());
  return einerDerWerteIn(state, references,
                         numberMode ? asNumbers(menge) : Zahlenmenge(), menge,
                         numberMode, true);
}

ValidType RuntimeController::einerDerWerteInWertenVon(
    const IterationState& state, const References& references,
    const References& others) const {
  Textmenge menge;
  bool vorbehalt = false;
  forEachInstance(
      state, others,
      {.range = WalkRange::kCapped,
       .storedOnly = true,
       .singleAsRange = true,
       .setOnly = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement& ref) {
        menge.insert(VYTString(getWertText(id), false, false));
        vorbehalt = vorbehalt || provisionally(ref);
        return false;
      });
  const ValidType answer = einerDerWerteInMenge(state, references, menge);
  return vorbehalt && answer != FALSCH ? UNBESTIMMT : answer;
}

ValidType RuntimeController::einerDerWerteNichtInMenge(
    const IterationState& state, const References& references,
    const Textmenge& menge) const {
  if (references.empty()) return FALSCH;
  const bool numberMode = numberField(references.front().getName());
  return einerDerWerteIn(state, references,
                         numberMode ? asNumbers(menge) : Zahlenmenge(), menge,
                         numberMode, false);
}

ValidType RuntimeController::einerDerWerteNichtInWertenVon(
    const IterationState& state, const References& references,
    const References& others) const {
  if (keinesGesetzt(state, references)) return FALSCH;
  Textmenge menge;
  bool fehlend = false;
  if (!sammleWerte(state, others, menge, fehlend)) return FALSCH;
  const ValidType answer =
      einerDerWerteNichtInMenge(state, references, menge);
  return fehlend && answer != FALSCH ? UNBESTIMMT : answer;
}

ValidType RuntimeController::werteNichtEindeutig(
    const IterationState& state, const References& references) const {
  if (references.empty()) return FALSCH;
  const bool numberMode = numberField(references.front().getName());
  Zahlenmenge numbers;
  std::set<std::string> texts;
  bool weakened = false;
  const SemanticIndexElement* repeated = forEachInstance(
      state, references, {.range = WalkRange::kCapped, .setOnly = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement& ref) {
        weakened = weakened || weakensHit(ref);
        return numberMode ? !numbers.insert(getZahlWert(id)).second
                         : !texts.insert(getWertText(id)).second;
      });
  if (repeated == nullptr) return FALSCH;
  return weakened ? UNBESTIMMT : WAHR;
}

namespace {

// One row of the row comparison: per reference a value or nothing.
struct Zeile {
  std::vector<int32_t> indices;
  std::vector<std::optional<VYTRationalNumber>> numbers;
  std::vector<std::optional<std::string>> texts;
};

// WAHR equal, UNBESTIMMT equal where both have values and some positions
// empty in both, FALSCH otherwise.
ValidType compareRows(const Zeile& a, const Zeile& b) {
  bool bothEmpty = false;
  bool oneSet = false;
  const std::size_t n = std::max(a.numbers.size(), a.texts.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool number = i < a.numbers.size() && (a.numbers[i] || b.numbers[i]);
    const bool da = number ? a.numbers[i].has_value() : a.texts[i].has_value();
    const bool db = number ? b.numbers[i].has_value() : b.texts[i].has_value();
    if (da != db) return FALSCH;
    if (!da) {
      bothEmpty = true;
      continue;
    }
    oneSet = true;
    if (number ? !(*a.numbers[i] == *b.numbers[i]) : *a.texts[i] != *b.texts[i]) {
      return FALSCH;
    }
  }
  if (!oneSet) return FALSCH;
  return bothEmpty ? UNBESTIMMT : WAHR;
}

}  // namespace

ValidType RuntimeController::zeilenNichtEindeutig(
    const IterationState& state, const std::vector<int32_t>& rowRange,
    const References& references, RepetitionNotUniqueErrorCache& cache) const {
  if (!cache.isBerechnet()) {
    std::vector<int32_t> lower = state.getIndices();
    if (lower.empty()) {
      throw std::invalid_argument(
          "Fehlerhafte Codeerzeugung: zeilenNichtEindeutig braucht einen "
          "Zustand mit Indizes");
    }
    std::vector<int32_t> upper = lower;
    for (int32_t position : rowRange) {
      if (position < 0 || static_cast<std::size_t>(position) >= lower.size()) {
        throw std::out_of_range(
            "Fehlerhafte Codeerzeugung: Zeilenposition ausserhalb des "
            "Zustands");
      }
      lower[position] = 1;
      upper[position] = datenStore_->getMaxIndexEbene(position);
    }
    lower.back() = 1;
    upper.back() = datenStore_->getHoechsterIndex();
    std::vector<Zeile> rows;
    IterationRange bereich(lower, upper);
    for (IterationStateIterator it(bereich); it.hasNext();) {
      IterationState rowState;
      it.next(rowState);
      Zeile row{rowState.getIndices(), {}, {}};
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
        const bool number = numberField(ref.getName());
        row.numbers.emplace_back();
        row.texts.emplace_back();
        if (status == 0) {
          oneValue = true;
          if (number) {
            row.numbers.back() = getZahlWert(id);
          } else {
            row.texts.back() = getWertText(id);
          }
        }
      }
      if (discarded || !oneValue) continue;
      for (const Zeile& earlier : rows) {
        const ValidType gleich = compareRows(earlier, row);
        if (gleich == WAHR) {
          cache.rememberEqualUnderEarlier(earlier.indices, row.indices);
        }
        if (gleich == UNBESTIMMT) {
          cache.rememberUndeterminedUnderEarlier(earlier.indices, row.indices);
        }
      }
      rows.push_back(std::move(row));
    }
    cache.setBerechnet();
  }
  // The earlier row of each matching pair carries the finding.
  if (cache.isEarlierEqual(state.getIndices())) return WAHR;
  if (cache.isEarlierUndetermined(state.getIndices())) return UNBESTIMMT;
  return FALSCH;
}

ValidType RuntimeController::wertNichtInKategorien(
    const IterationState& state, const References& references,
    const std::vector<VYTString>& kategorien) const {
  std::vector<std::string> names;
  for (const VYTString& kategorie : kategorien) {
    if (kategorie.isLeer() || kategorie.isNichtAuswertbar() ||
        kategorie.getWert().empty()) {
      return FALSCH;
    }
    names.push_back(kategorie.getWert());
  }
  const SemanticIndexElement& erste = references.at(0);
  const VYTString wert = getStringWert(state, erste);
  if (wert.isLeer() || wert.isNichtAuswertbar() || wert.getWert().empty()) {
    return FALSCH;
  }
  const auto* format =
      dynamic_cast<const FormatDefinitionString*>(formatOf(erste.getName()));
  if (format == nullptr) return WAHR;
  return asValidType(
      format->getWerteFuerKategorien(names).count(wert.getWert()) == 0);
}

}  // namespace velkarrules_46_0

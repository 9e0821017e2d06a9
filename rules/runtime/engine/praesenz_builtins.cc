// Presence, container and gap built-ins of RuntimeController.

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/engine/index_abbildung.h"
#include "rules/runtime/engine/runtime_controller.h"
#include "rules/runtime/engine/runtime_data_store.h"

namespace velkarrules_46_0 {
// WAHR needs status 0 on each visited instance; empty (1) and not evaluable (2) both end the walk
// with FALSCH. Without such an instance a single weakening reference lowers the answer to
// UNBESTIMMT, whichever instances it contributed.
ValidType RuntimeController::alleGesetzt(const IterationState& state,
                                         const References& references) const {
  const SemanticIndexElement* unset = forEachInstance(
      state, references, {},
      [this](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return getInstanzStatus(id, false) != 0;
      });
  if (unset != nullptr) return FALSCH;
  return std::any_of(references.begin(), references.end(), weakensHit)
             ? UNBESTIMMT
             : WAHR;
}

// Status 1 is empty, so a value and a non-evaluable instance both refute the condition. A
// confirmed answer is UNBESTIMMT, not WAHR, and callers must therefore compare with FALSCH.
ValidType RuntimeController::alleLeer(const IterationState& state,
                                      const References& references) const {
  const SemanticIndexElement* notEmpty = forEachInstance(
      state, references, {.range = WalkRange::kCappedRelevant},
      [this](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return getInstanzStatus(id, true) != 1;
      });
  return notEmpty != nullptr ? FALSCH : UNBESTIMMT;
}

// One empty instance suffices and stops the walk. Non-evaluable instances do not count as empty,
// and the positive answer is again UNBESTIMMT.
ValidType RuntimeController::einesLeer(const IterationState& state,
                                       const References& references) const {
  const SemanticIndexElement* leer = forEachInstance(
      state, references, {},
      [this](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return getInstanzStatus(id, true) == 1;
      });
  return leer != nullptr ? UNBESTIMMT : FALSCH;
}

// The walk options already filter for set instances, so the callback accepts the first one
// offered. The reference of that first hit alone decides between WAHR and UNBESTIMMT.
ValidType RuntimeController::einesGesetzt(const IterationState& state,
                                          const References& references) const {
  const SemanticIndexElement* hits = forEachInstance(
      state, references,
      {.range = WalkRange::kCapped, .storedOnly = true, .setOnly = true},
      [](const RtInternalIdentifier&, const SemanticIndexElement&) {
        return true;
      });
  if (hits == nullptr) return FALSCH;
  return weakensHit(*hits) ? UNBESTIMMT : WAHR;
}

// Answers UNBESTIMMT when set and empty instances are mixed, FALSCH when they agree or none is
// evaluable.
ValidType RuntimeController::alleOderKeineGesetzt(
    const IterationState& state, const References& references) const {
  // 2 doubles as "nothing seen yet", which works because instances with status 2 are skipped
  // before the comparison. Statuses 0, 2, 0, 1 set it to 0, skip the second, accept the third and
  // stop at the fourth as different.
  int32_t erster = 2;
  const SemanticIndexElement* differs = forEachInstance(
      state, references, {},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        int32_t status = getInstanzStatus(id, false);
        // An empty instance is asked again with the other flag, and that second status is the one
        // compared.
        if (status == 1) status = getInstanzStatus(id, true);
        if (status == 2) return false;
        if (erster == 2) erster = status;
        return status != erster;
      });
  return differs != nullptr ? UNBESTIMMT : FALSCH;
}

// Stops at the second set instance, so later ones influence neither the count nor the weakening.
ValidType RuntimeController::mehrAlsEinesGesetzt(
    const IterationState& state, const References& references) const {
  int32_t anzahl = 0;
  bool weakened = false;
  const SemanticIndexElement* zweites = forEachInstance(
      state, references, {.range = WalkRange::kCapped, .setOnly = true},
      [&](const RtInternalIdentifier&, const SemanticIndexElement& ref) {
        // Must come before the return, or a weakening second hit would be missed.
        weakened = weakened || weakensHit(ref);
        return ++anzahl > 1;
      });
  if (zweites == nullptr) return FALSCH;
  return weakened ? UNBESTIMMT : WAHR;
}

// No value gives UNBESTIMMT through alleLeer, one gives FALSCH, and two or more give whatever
// mehrAlsEinesGesetzt answers.
ValidType RuntimeController::nichtGenauEinesGesetzt(
    const IterationState& state, const References& references) const {
  if (alleLeer(state, references) != FALSCH) return UNBESTIMMT;
  return mehrAlsEinesGesetzt(state, references);
}

// A plain bool: weakening references play no part, and any set instance makes it false.
bool RuntimeController::keinesGesetzt(const IterationState& state,
                                      const References& references) const {
  return forEachInstance(state, references,
                         {.range = WalkRange::kCapped, .setOnly = true},
                         [](const RtInternalIdentifier&,
                            const SemanticIndexElement&) { return true; }) ==
         nullptr;
}

// The instances map an Untersachbereich number to its set of indices, and 0 acts as a wildcard for
// either argument. With {1: {1, 4}, 2: {1}}, index 4 is found for number 0 and for 1 but not for
// 2, and index 0 with number 3 gives FALSCH.
ValidType RuntimeController::containerVorhanden(
    const std::string& containerName, int32_t index, int32_t usbSchluessel,
    const IterationState& state, const SemanticIndexElement& element) const {
  const auto* instances = datenStore_->getContainerInstanzen(containerName);
  if (instances == nullptr) return FALSCH;
  if (index == 0 && usbSchluessel == 0) return WAHR;
  if (index == 0) return instances->count(usbSchluessel) != 0 ? WAHR : FALSCH;
  if (usbSchluessel == 0) {
    for (const auto& [usb, indices] : *instances) {
      if (indices.count(index) != 0) return WAHR;
    }
    return FALSCH;
  }
  const auto entry = instances->find(usbSchluessel);
  if (entry == instances->end()) return FALSCH;
  // Two special index values are replaced by the index belonging to a key: the state's text, or
  // the key text of the element's spec. If the state, element, template or spec is missing, the
  // value stays as passed and is looked up unchanged.
  int32_t resolved = index;
  if (index == kIndexViaText && !state.isLeer()) {
    resolved =
        datenStore_->getIndexFuerSchluessel(containerName, state.getText());
  } else if (index == kIndexViaSpec && !element.isLeer() &&
             element.getVorlage() != nullptr) {
    const SemanticIndexSpec spec = element.getVorlage()->getSpec(state);
    if (!spec.isNone()) {
      resolved = datenStore_->getIndexFuerSchluessel(
          containerName, datenStore_->getSchluesselText(spec));
    }
  }
  return entry->second.count(resolved) != 0 ? WAHR : FALSCH;
}

// Negates containerVorhanden, with UNBESTIMMT as the positive answer. A partial validation ends
// before the lookup, so absence is reported by full runs only.
ValidType RuntimeController::containerFehlt(
    const std::string& containerName, int32_t index, int32_t usbSchluessel,
    const IterationState& state, const SemanticIndexElement& element) const {
  if (isPartialValidation()) return FALSCH;
  return containerVorhanden(containerName, index, usbSchluessel, state,
                            element) == FALSCH
             ? UNBESTIMMT
             : FALSCH;
}

// Compares the highest external number with the count of distinct ones; for numbers counted from 1
// they match only without gaps. External 3 and 7 give 7 against 2, hence UNBESTIMMT, while 1 and 2
// give FALSCH.
ValidType RuntimeController::usbNummernLueckenhaft(
    const std::string& containerName) const {
  if (isPartialValidation()) return FALSCH;
  const auto* instances = datenStore_->getContainerInstanzen(containerName);
  if (instances == nullptr) return FALSCH;
  const std::map<int32_t, int32_t>& nachExtern =
      datenStore_->getIndexAbbildung().getToExternal();
  std::set<int32_t> externalIds;
  for (const auto& [usb, indices] : *instances) {
    const auto it = nachExtern.find(usb);
    // Internal numbers without an external counterpart do not enter the comparison.
    if (it != nachExtern.end()) externalIds.insert(it->second);
  }
  return !externalIds.empty() &&
                 *externalIds.rbegin() != static_cast<int32_t>(externalIds.size())
             ? UNBESTIMMT
             : FALSCH;
}

// The same comparison for the indices of one Untersachbereich: {1, 2, 4} has highest 4 but size 3
// and gives UNBESTIMMT. Here 0 is no wildcard but is looked up like any other key.
ValidType RuntimeController::indizesLueckenhaft(
    const std::string& containerName, int32_t usbSchluessel) const {
  if (isPartialValidation()) return FALSCH;
  const auto* instances = datenStore_->getContainerInstanzen(containerName);
  if (instances == nullptr) return FALSCH;
  const auto entry = instances->find(usbSchluessel);
  // The empty check also protects rbegin() below, which must not be dereferenced on an empty set.
  if (entry == instances->end() || entry->second.empty()) return FALSCH;
  return *entry->second.rbegin() !=
                 static_cast<int32_t>(entry->second.size())
             ? UNBESTIMMT
             : FALSCH;
}

// The positive answer means no gap, opposite to the two checks above: rows {1, 2, 3} give
// UNBESTIMMT, {1, 3} and no rows at all give FALSCH. One non-evaluable instance makes the whole
// answer FALSCH.
ValidType RuntimeController::zeilenLueckenlos(
    const IterationState& state, const References& references) const {
  std::set<int32_t> rows;
  const SemanticIndexElement* nichtAuswertbar = forEachInstance(
      state, references, {.singleAsRange = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        const int32_t status = getInstanzStatus(id, false);
        if (status == 0 && id.getIndices().size() > 1) {
          // Position 1 is the row, since an identifier keeps its Untersachbereich outside the
          // indices. The set counts a row once even if several references fill it.
          rows.insert(id.getIndices()[1]);
        }
        return status == 2;
      });
  if (nichtAuswertbar != nullptr) return FALSCH;
  return !rows.empty() &&
                 *rows.rbegin() == static_cast<int32_t>(rows.size())
             ? UNBESTIMMT
             : FALSCH;
}

// Detects a filled row directly below an empty one: with the state in row 3, some reference must
// be set there and each reference must be empty in row 2.
ValidType RuntimeController::zeilenNichtAufsteigend(
    const IterationState& state, const References& references) const {
  if (logger_->isDebugEnabled()) logger_->debug("zeilenNichtAufsteigend");
  const std::vector<int32_t>& indices = state.getIndices();
  if (indices.size() < 3) {
    throw std::invalid_argument(
        "Fehlerhafte Codeerzeugung: zeilenNichtAufsteigend braucht einen "
        "Zustand mit Zeile");
  }
  // In a state the row is at position 2, behind the Untersachbereich and level 1. Row 1 has no
  // predecessor and cannot break the order.
  const int32_t row = indices[2];
  if (row == 1) return FALSCH;
  // Only FALSCH ends the check; a weakened UNBESTIMMT still counts as a filled row.
  if (einesGesetzt(state, references) == FALSCH) return FALSCH;
  const IterationState before({indices[0], indices[1], row - 1}, "", nullptr);
  for (const SemanticIndexElement& ref : references) {
    // A value or a non-evaluable instance in the previous row, status 0 or 2, is enough to answer
    // FALSCH.
    if (getInstanzStatus(ElementIteration(ref, before).identifier(), true) !=
        1) {
      return FALSCH;
    }
  }
  return UNBESTIMMT;
}

}  // namespace velkarrules_46_0

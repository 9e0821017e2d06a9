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
ValidType RuntimeController::alleGesetzt(const IterationState& zustand,
                                         const References& references) const {
  const SemanticIndexElement* unset = forEachInstance(
      zustand, references, {},
      [this](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return getInstanzStatus(id, false) != 0;
      });
  if (unset != nullptr) return FALSCH;
  return std::any_of(references.begin(), references.end(), weakensHit)
             ? UNBESTIMMT
             : WAHR;
}

ValidType RuntimeController::alleLeer(const IterationState& zustand,
                                      const References& references) const {
  const SemanticIndexElement* notEmpty = forEachInstance(
      zustand, references, {.range = WalkRange::kCappedRelevant},
      [this](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return getInstanzStatus(id, true) != 1;
      });
  return notEmpty != nullptr ? FALSCH : UNBESTIMMT;
}

ValidType RuntimeController::einesLeer(const IterationState& zustand,
                                       const References& references) const {
  const SemanticIndexElement* leer = forEachInstance(
      zustand, references, {},
      [this](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return getInstanzStatus(id, true) == 1;
      });
  return leer != nullptr ? UNBESTIMMT : FALSCH;
}

ValidType RuntimeController::einesGesetzt(const IterationState& zustand,
                                          const References& references) const {
  const SemanticIndexElement* treffer = forEachInstance(
      zustand, references,
      {.range = WalkRange::kCapped, .storedOnly = true, .setOnly = true},
      [](const RtInternalIdentifier&, const SemanticIndexElement&) {
        return true;
      });
  if (treffer == nullptr) return FALSCH;
  return weakensHit(*treffer) ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::alleOderKeineGesetzt(
    const IterationState& zustand, const References& references) const {
  int32_t erster = 2;
  const SemanticIndexElement* differs = forEachInstance(
      zustand, references, {},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        int32_t status = getInstanzStatus(id, false);
        if (status == 1) status = getInstanzStatus(id, true);
        if (status == 2) return false;
        if (erster == 2) erster = status;
        return status != erster;
      });
  return differs != nullptr ? UNBESTIMMT : FALSCH;
}

ValidType RuntimeController::mehrAlsEinesGesetzt(
    const IterationState& zustand, const References& references) const {
  int32_t anzahl = 0;
  bool weakened = false;
  const SemanticIndexElement* zweites = forEachInstance(
      zustand, references, {.range = WalkRange::kCapped, .setOnly = true},
      [&](const RtInternalIdentifier&, const SemanticIndexElement& ref) {
        weakened = weakened || weakensHit(ref);
        return ++anzahl > 1;
      });
  if (zweites == nullptr) return FALSCH;
  return weakened ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::nichtGenauEinesGesetzt(
    const IterationState& zustand, const References& references) const {
  if (alleLeer(zustand, references) != FALSCH) return UNBESTIMMT;
  return mehrAlsEinesGesetzt(zustand, references);
}

bool RuntimeController::keinesGesetzt(const IterationState& zustand,
                                      const References& references) const {
  return forEachInstance(zustand, references,
                         {.range = WalkRange::kCapped, .setOnly = true},
                         [](const RtInternalIdentifier&,
                            const SemanticIndexElement&) { return true; }) ==
         nullptr;
}

ValidType RuntimeController::containerVorhanden(
    const std::string& containerName, int32_t index, int32_t usbSchluessel,
    const IterationState& zustand, const SemanticIndexElement& element) const {
  const auto* instanzen = datenStore_->getContainerInstanzen(containerName);
  if (instanzen == nullptr) return FALSCH;
  if (index == 0 && usbSchluessel == 0) return WAHR;
  if (index == 0) return instanzen->count(usbSchluessel) != 0 ? WAHR : FALSCH;
  if (usbSchluessel == 0) {
    for (const auto& [usb, indices] : *instanzen) {
      if (indices.count(index) != 0) return WAHR;
    }
    return FALSCH;
  }
  const auto eintrag = instanzen->find(usbSchluessel);
  if (eintrag == instanzen->end()) return FALSCH;
  int32_t resolved = index;
  if (index == kIndexViaText && !zustand.isLeer()) {
    resolved =
        datenStore_->getIndexFuerSchluessel(containerName, zustand.getText());
  } else if (index == kIndexViaSpec && !element.isLeer() &&
             element.getVorlage() != nullptr) {
    const SemanticIndexSpec spec = element.getVorlage()->getSpec(zustand);
    if (!spec.isNone()) {
      resolved = datenStore_->getIndexFuerSchluessel(
          containerName, datenStore_->getSchluesselText(spec));
    }
  }
  return eintrag->second.count(resolved) != 0 ? WAHR : FALSCH;
}

ValidType RuntimeController::containerFehlt(
    const std::string& containerName, int32_t index, int32_t usbSchluessel,
    const IterationState& zustand, const SemanticIndexElement& element) const {
  if (isPartialValidation()) return FALSCH;
  return containerVorhanden(containerName, index, usbSchluessel, zustand,
                            element) == FALSCH
             ? UNBESTIMMT
             : FALSCH;
}

ValidType RuntimeController::usbNummernLueckenhaft(
    const std::string& containerName) const {
  if (isPartialValidation()) return FALSCH;
  const auto* instanzen = datenStore_->getContainerInstanzen(containerName);
  if (instanzen == nullptr) return FALSCH;
  const std::map<int32_t, int32_t>& nachExtern =
      datenStore_->getIndexAbbildung().getToExternal();
  std::set<int32_t> externalIds;
  for (const auto& [usb, indices] : *instanzen) {
    const auto it = nachExtern.find(usb);
    if (it != nachExtern.end()) externalIds.insert(it->second);
  }
  return !externalIds.empty() &&
                 *externalIds.rbegin() != static_cast<int32_t>(externalIds.size())
             ? UNBESTIMMT
             : FALSCH;
}

ValidType RuntimeController::indizesLueckenhaft(
    const std::string& containerName, int32_t usbSchluessel) const {
  if (isPartialValidation()) return FALSCH;
  const auto* instanzen = datenStore_->getContainerInstanzen(containerName);
  if (instanzen == nullptr) return FALSCH;
  const auto eintrag = instanzen->find(usbSchluessel);
  if (eintrag == instanzen->end() || eintrag->second.empty()) return FALSCH;
  return *eintrag->second.rbegin() !=
                 static_cast<int32_t>(eintrag->second.size())
             ? UNBESTIMMT
             : FALSCH;
}

ValidType RuntimeController::zeilenLueckenlos(
    const IterationState& zustand, const References& references) const {
  std::set<int32_t> zeilen;
  const SemanticIndexElement* nichtAuswertbar = forEachInstance(
      zustand, references, {.singleAsRange = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        const int32_t status = getInstanzStatus(id, false);
        if (status == 0 && id.getIndices().size() > 1) {
          zeilen.insert(id.getIndices()[1]);
        }
        return status == 2;
      });
  if (nichtAuswertbar != nullptr) return FALSCH;
  return !zeilen.empty() &&
                 *zeilen.rbegin() == static_cast<int32_t>(zeilen.size())
             ? UNBESTIMMT
             : FALSCH;
}

ValidType RuntimeController::zeilenNichtAufsteigend(
    const IterationState& zustand, const References& references) const {
  if (logger_->isDebugEnabled()) logger_->debug("zeilenNichtAufsteigend");
  const std::vector<int32_t>& indices = zustand.getIndices();
  if (indices.size() < 3) {
    throw std::invalid_argument(
        "Fehlerhafte Codeerzeugung: zeilenNichtAufsteigend braucht einen "
        "Zustand mit Zeile");
  }
  const int32_t zeile = indices[2];
  if (zeile == 1) return FALSCH;
  if (einesGesetzt(zustand, references) == FALSCH) return FALSCH;
  const IterationState vorher({indices[0], indices[1], zeile - 1}, "", nullptr);
  for (const SemanticIndexElement& ref : references) {
    if (getInstanzStatus(ElementIteration(ref, vorher).identifier(), true) !=
        1) {
      return FALSCH;
    }
  }
  return UNBESTIMMT;
}

}  // namespace velkarrules_46_0

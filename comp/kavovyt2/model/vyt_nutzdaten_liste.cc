/*
 * Stores declarations behind owning pointers and lends them out as raw ones, so a pointer from
 * at() stays valid while the list lives, even when a later add() reallocates the vector.
 */
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"

#include <stdexcept>
#include <utility>

#include "comp/kavovyt2/host_logger.h"
#include "platform/api/facilities.h"

namespace kavo::vyt2 {

VYTNutzdatenListe::~VYTNutzdatenListe() = default;

void VYTNutzdatenListe::dump() {
  logMessage(plugin2::kLogInfo, "VYTNutzdatenListe  Nutzdatenliste mit ",
             declarations_.size(), " Nutzdatensaetzen:");
  std::size_t number = 0;
  for (const auto& erkl : declarations_) {
    // Numbering in the log starts at 1, while at() counts from 0.
    logMessage(plugin2::kLogDetail, "VYTNutzdatenListe  - ", ++number,
               ". Nutzdatensatz:");
    erkl->dump();
  }
}

uint32_t VYTNutzdatenListe::size() const {
  return static_cast<uint32_t>(declarations_.size());
}

VYTErklDaten* VYTNutzdatenListe::at(uint32_t index) const {
  if (index >= declarations_.size()) {
    throw std::out_of_range("invalid vector subscript");
  }
  return declarations_[index].get();
}

// Null must not be passed, as dump() calls through every entry.
void VYTNutzdatenListe::add(std::unique_ptr<VYTErklDaten> erkl) {
  declarations_.push_back(std::move(erkl));
}

}  // namespace kavo::vyt2

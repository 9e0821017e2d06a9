#include "comp/kavovyt2/model/vyt_daten.h"

#include <iterator>
#include <utility>

#include "comp/kavovyt2/host_logger.h"
#include "platform/api/facilities.h"

namespace kavo::vyt2 {

VYTDaten::VYTDaten(std::string name) { kopf_.name = std::move(name); }

VYTDaten::VYTDaten(const VYTDaten& other, OhneFelder) : kopf_(other.kopf_) {}

VYTDaten::~VYTDaten() = default;

std::string VYTDaten::getWert(const velkarrules_46_0::IIdentifier& id) const {
  const auto found = felder_.find(VYTIdentifier(id));
  return found == felder_.end() ? std::string() : found->second;
}

std::string VYTDaten::getPfad(const velkarrules_46_0::IIdentifier& id) const {
  return kopf_.name + indexedPathText(id);
}

std::unique_ptr<velkarrules_46_0::IDatenIterator> VYTDaten::createIterator()
    const {
  return std::make_unique<VYTDatenIterator>(felder_.begin(), felder_.end());
}

void VYTDaten::addWert(const velkarrules_46_0::IIdentifier& id,
                       const std::string& wert) {
  VYTIdentifier key(id);
  if (journal_.zeiger == nullptr) {
    felder_.insert_or_assign(std::move(key), wert);
    return;
  }
  const auto [entry, inserted] = felder_.try_emplace(std::move(key), wert);
  if (inserted) {
    merkeEinfuegung(entry, true);
    return;
  }
  // The old value is recorded before it changes; should the assignment then
  // fail, the value and the record agree still.
  journal_.zeiger->eintraege_.push_back(
      {entry->first, entry->second, std::nullopt});
  entry->second = wert;
}

void VYTDaten::setFelder(FeldMap felder) {
  if (journal_.zeiger != nullptr) {
    // The record is made before the old map moves into it, which cannot
    // fail then.
    journal_.zeiger->eintraege_.emplace_back().alteFelder.emplace(
        std::move(felder_));
  }
  felder_ = std::move(felder);
}

void VYTDaten::merkeEinfuegung(FeldMap::const_iterator entry, bool inserted) {
  if (!inserted || journal_.zeiger == nullptr) return;
  try {
    journal_.zeiger->eintraege_.push_back({entry->first, std::nullopt,
                                           std::nullopt});
  } catch (...) {
    felder_.erase(entry);
    throw;
  }
}

void VYTDaten::rollback(FeldJournal& journal) noexcept {
  std::vector<FeldJournal::Eintrag>& eintraege = journal.eintraege_;
  for (auto e = eintraege.rbegin(); e != eintraege.rend(); ++e) {
    if (e->alteFelder) {
      felder_ = std::move(*e->alteFelder);
    } else if (e->alterWert) {
      felder_.find(*e->id)->second = std::move(*e->alterWert);
    } else {
      felder_.erase(*e->id);
    }
  }
  eintraege.clear();
}

void VYTDaten::swapKopf(VYTDaten& other) noexcept {
  std::swap(kopf_, other.kopf_);
}

std::unique_ptr<plugin2::IPrintDatenIterator> VYTDaten::createPrintIterator()
    const {
  return std::make_unique<VYTDatenIterator>(felder_.begin(), felder_.end());
}

void VYTDaten::dump() const {
  logMessage(plugin2::kLogDetail, "VYTDaten  Nutzdaten mit ", felder_.size(),
             " Feldern.");
  for (const auto& [id, wert] : felder_) {
    std::ostringstream line = makeLogStream();
    line << "VYTDaten  " << id.getPfad() << " (";
    const char* separator = "";
    for (int32_t index : id.getIndices()) {
      line << separator << index;
      separator = ", ";
    }
    line << "), Usb: " << id.getUsb() << ", Index Lieferung: "
         << id.getKontext();
    getHostLogger()->log(plugin2::kLogDetail, line.str());
  }
}

bool VYTDaten::tryAddWert(const velkarrules_46_0::IIdentifier& id,
                          const std::string& wert) {
  const auto [entry, inserted] = felder_.try_emplace(VYTIdentifier(id), wert);
  merkeEinfuegung(entry, inserted);
  return inserted;
}

bool VYTDaten::tryAddWert(VYTIdentifier&& id, std::string&& wert) {
  const auto [entry, inserted] =
      felder_.try_emplace(std::move(id), std::move(wert));
  merkeEinfuegung(entry, inserted);
  return inserted;
}

std::pair<FeldMap::const_iterator, bool> VYTDaten::tryAddWert(
    FeldMap::const_iterator hint, VYTIdentifier&& id, std::string&& wert) {
  const std::size_t vorher = felder_.size();
  const auto entry =
      felder_.emplace_hint(hint, std::move(id), std::move(wert));
  const bool inserted = felder_.size() != vorher;
  merkeEinfuegung(entry, inserted);
  return {entry, inserted};
}

}  // namespace kavo::vyt2

#include "rules/runtime/engine/index_abbildung.h"

#include <algorithm>

#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "rules/runtime/meta_data_validierung.h"
#include "util/number_text.h"

namespace velkarrules_46_0 {

IndexAbbildung::IndexAbbildung(const IMetaDataValidierung& meta)
    : mitIndexFeldern_(!meta.getUsbIndexFeldNamen().empty()), meta_(meta) {}

IndexAbbildung::NameInfo& IndexAbbildung::feldInfo(const FieldRunInfo& feld) {
  if (felder_.empty()) felder_.resize(meta_.getFieldRunInfos().size());
  NameInfo& info = felder_[feld.index];
  if (!info.bekannt) {
    info.abschnitt = feld.abschnitt;
    info.maxUsb = feld.maxUsb;
    learn(info);
  }
  return info;
}

void IndexAbbildung::learn(NameInfo& info) {
  info.bekannt = true;
  if (mitIndexFeldern_) return;
  // Names come grouped by section, so most share the previous one's maps.
  if (lastSection_ == nullptr || *lastSection_ != info.abschnitt) {
    const auto eintrag = proSchluesselNachExtern_.try_emplace(info.abschnitt);
    lastSection_ = &eintrag.first->first;
    lastMaps_ = {&eintrag.first->second,
                     &proSchluesselNachIntern_[info.abschnitt]};
  }
  info.maps = lastMaps_;
}

const IndexAbbildung::NameInfo& IndexAbbildung::nameInfo(
    const std::string& name, const FieldRunInfo* feld) {
  if (feld != nullptr) return feldInfo(*feld);
  // Values come grouped by name, so most lookups hit the previous one.
  if (lastName_ != nullptr && *lastName_ == name) return *lastInfo_;
  NameInfo* info;
  const std::string* remembered;
  if (const FieldRunInfo* gefunden = runInfoOfUniqueName(meta_, name)) {
    info = &feldInfo(*gefunden);
    remembered = &gefunden->uniqueName;
  } else {
    const auto eintrag = namen_.try_emplace(name).first;
    info = &eintrag->second;
    remembered = &eintrag->first;
    if (!info->bekannt) {
      const std::string& pfad = meta_.getPfadName(name);
      const std::size_t anfang = pfad.empty() || pfad.front() != '/' ? 0 : 1;
      info->abschnitt = pfad.substr(anfang, pfad.find('/', anfang) - anfang);
      info->maxUsb = meta_.getMaxUsb(name);
      learn(*info);
    }
  }
  lastName_ = remembered;
  lastInfo_ = info;
  return *info;
}

std::string IndexAbbildung::schluessel(const NameInfo& info,
                                       int32_t firstIndex) const {
  if (!mitIndexFeldern_) return info.abschnitt;
  return info.abschnitt + "$" + std::to_string(firstIndex);
}

IndexAbbildung::Maps IndexAbbildung::maps(const NameInfo& info,
                                              int32_t firstIndex) {
  if (info.maps.nachExtern != nullptr) return info.maps;
  const std::string s = schluessel(info, firstIndex);
  return {&proSchluesselNachExtern_[s], &proSchluesselNachIntern_[s]};
}

void IndexAbbildung::registriereNummer(Maps maps, int32_t usb,
                                       int32_t nummer) {
  if (lastRegistration_ &&
      lastRegistration_->nachExtern == maps.nachExtern &&
      lastRegistration_->usb == usb &&
      lastRegistration_->nummer == nummer) {
    return;
  }
  lastQuery_.reset();
  lastRegistration_ = Registration{maps.nachExtern, usb, nummer};
  int32_t intern;
  const auto bekannt = nachIntern_.find(nummer);
  if (bekannt != nachIntern_.end()) {
    intern = bekannt->second;
  } else {
    intern = ++letzteNummer_;
    nachIntern_[nummer] = intern;
    nachExtern_[intern] = nummer;
  }
  (*maps.nachExtern)[intern] = usb;
  (*maps.nachIntern)[usb] = intern;
}

void IndexAbbildung::registriere(const RtInternalIdentifier& id,
                                 const std::string& konvertiert,
                                 const FieldRunInfo* feld) {
  const int32_t firstIndex = id.getIndices().empty() ? 0 : id.getIndices()[0];
  if (!mitIndexFeldern_) {
    registriereNummer(maps(nameInfo(id.getName(), feld), firstIndex),
                      id.getUsb(), id.getUsb());
    return;
  }
  const std::vector<std::string>& namen = meta_.getUsbIndexFeldNamen();
  if (std::find(namen.begin(), namen.end(), id.getName()) == namen.end()) {
    return;
  }
  const Maps k = maps(nameInfo(id.getName(), feld), firstIndex);
  // A value that is no integer names no number; the format check has
  // refused it already.
  const int32_t nummer = kavo::util::toInt(konvertiert, 0);
  const auto intern = nachIntern_.find(nummer);
  if (intern != nachIntern_.end() && k.nachExtern->count(intern->second) > 0) {
    konflikt_ = true;
    return;
  }
  registriereNummer(k, id.getUsb(), nummer);
}

int32_t IndexAbbildung::intern(const RtInternalIdentifier& id,
                               const FieldRunInfo* feld) {
  const int32_t usb = id.getUsb();
  if (usb == 0 || usb == kKeinUsb) return usb;
  const NameInfo* info = &nameInfo(id.getName(), feld);
  if (info->maxUsb == kKeinUsb) return usb;
  int32_t firstIndex = id.getIndices().empty() ? 1 : id.getIndices()[0];
  if (firstIndex == 0) firstIndex = 1;
  if (lastQuery_ && lastQuery_->info == info &&
      lastQuery_->firstIndex == firstIndex &&
      lastQuery_->usb == usb) {
    return lastQuery_->nummer;
  }
  const Maps k = maps(*info, firstIndex);
  bool geaendert = false;
  int32_t nummer;
  if (mitIndexFeldern_) {
    const auto it = k.nachIntern->find(usb);
    if (it != k.nachIntern->end()) {
      nummer = it->second;
    } else {
      konflikt_ = true;
      nummer = ++letzteNummer_;
      geaendert = true;
    }
  } else {
    const auto it = nachIntern_.find(usb);
    if (it != nachIntern_.end()) {
      nummer = it->second;
    } else {
      nummer = ++letzteNummer_;
      nachIntern_[usb] = nummer;
      nachExtern_[nummer] = usb;
      geaendert = true;
    }
  }
  if (k.nachIntern->try_emplace(usb, nummer).second) {
    (*k.nachExtern)[nummer] = usb;
    geaendert = true;
  }
  if (geaendert) {
    lastQuery_.reset();
    lastRegistration_.reset();
  } else {
    lastQuery_ = Query{info, firstIndex, usb, nummer};
  }
  return nummer;
}

int32_t IndexAbbildung::extern_(const RtInternalIdentifier& id) const {
  const int32_t usb = id.getUsb();
  if (usb == 0 || usb == kKeinUsb) return usb;
  if (!mitIndexFeldern_) {
    const auto it = nachExtern_.find(usb);
    return it == nachExtern_.end() ? 1 : it->second;
  }
  const std::string& pfad = meta_.getPfadName(id.getName());
  const std::size_t anfang = pfad.empty() || pfad.front() != '/' ? 0 : 1;
  const int32_t firstIndex = id.getIndices().empty() ? 0 : id.getIndices()[0];
  const auto karte = proSchluesselNachExtern_.find(
      pfad.substr(anfang, pfad.find('/', anfang) - anfang) + "$" +
      std::to_string(firstIndex));
  if (karte == proSchluesselNachExtern_.end()) return 1;
  const auto it = karte->second.find(usb);
  return it == karte->second.end() ? 1 : it->second;
}

std::string IndexAbbildung::usbText(int32_t nummer) const {
  const auto it = nachExtern_.find(nummer);
  return it == nachExtern_.end() ? "0" : std::to_string(it->second);
}

void IndexAbbildung::internAlle(const std::set<RtInternalIdentifier>& ein,
                                std::set<RtInternalIdentifier>& aus) {
  for (const RtInternalIdentifier& id : ein) {
    RtInternalIdentifier kopie = id;
    kopie.setUsb(intern(id));
    aus.insert(std::move(kopie));
  }
}

}  // namespace velkarrules_46_0

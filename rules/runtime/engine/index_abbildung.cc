#include "rules/runtime/engine/index_abbildung.h"

#include <algorithm>

#include "rules/runtime/meta_data_validierung.h"
#include "util/number_text.h"

namespace velkarrules_46_0 {

IndexAbbildung::IndexAbbildung(const IMetaDataValidierung& meta)
    : mitIndexFeldern_(!meta.getUsbIndexFeldNamen().empty()), meta_(meta) {}

std::string IndexAbbildung::schluessel(const RtInternalIdentifier& id,
                                       int32_t ersterIndex) const {
  const std::string& pfad = meta_.getPfadName(id.getName());
  const std::size_t anfang = pfad.empty() || pfad.front() != '/' ? 0 : 1;
  std::string s = pfad.substr(anfang, pfad.find('/', anfang) - anfang);
  if (mitIndexFeldern_) s += "$" + std::to_string(ersterIndex);
  return s;
}

void IndexAbbildung::registriereNummer(const std::string& schluessel,
                                       int32_t usb, int32_t nummer) {
  int32_t intern;
  const auto bekannt = nachIntern_.find(nummer);
  if (bekannt != nachIntern_.end()) {
    intern = bekannt->second;
  } else {
    intern = ++letzteNummer_;
    nachIntern_[nummer] = intern;
    nachExtern_[intern] = nummer;
  }
  proSchluesselNachExtern_[schluessel][intern] = usb;
  proSchluesselNachIntern_[schluessel][usb] = intern;
}

void IndexAbbildung::registriere(const RtInternalIdentifier& id,
                                 const std::string& konvertiert) {
  const int32_t ersterIndex = id.getIndices().empty() ? 0 : id.getIndices()[0];
  if (!mitIndexFeldern_) {
    registriereNummer(schluessel(id, ersterIndex), id.getUsb(), id.getUsb());
    return;
  }
  const std::vector<std::string>& namen = meta_.getUsbIndexFeldNamen();
  if (std::find(namen.begin(), namen.end(), id.getName()) == namen.end()) {
    return;
  }
  const std::string s = schluessel(id, ersterIndex);
  // A value that is no integer names no number; the format check has
  // refused it already.
  const int32_t nummer = kavo::util::toInt(konvertiert, 0);
  const auto intern = nachIntern_.find(nummer);
  const auto proSchluessel = proSchluesselNachExtern_.find(s);
  if (intern != nachIntern_.end() && proSchluessel != proSchluesselNachExtern_.end() &&
      proSchluessel->second.count(intern->second) > 0) {
    konflikt_ = true;
    return;
  }
  registriereNummer(s, id.getUsb(), nummer);
}

int32_t IndexAbbildung::intern(const RtInternalIdentifier& id) {
  const int32_t usb = id.getUsb();
  if (usb == 0 || usb == kKeinUsb || meta_.getMaxUsb(id.getName()) == kKeinUsb) {
    return usb;
  }
  int32_t ersterIndex = id.getIndices().empty() ? 1 : id.getIndices()[0];
  if (ersterIndex == 0) ersterIndex = 1;
  const std::string s = schluessel(id, ersterIndex);
  int32_t nummer;
  if (mitIndexFeldern_) {
    const std::map<int32_t, int32_t>& karte = proSchluesselNachIntern_[s];
    const auto it = karte.find(usb);
    if (it != karte.end()) {
      nummer = it->second;
    } else {
      konflikt_ = true;
      nummer = ++letzteNummer_;
    }
  } else {
    const auto it = nachIntern_.find(usb);
    if (it != nachIntern_.end()) {
      nummer = it->second;
    } else {
      nummer = ++letzteNummer_;
      nachIntern_[usb] = nummer;
      nachExtern_[nummer] = usb;
    }
  }
  if (proSchluesselNachIntern_[s].emplace(usb, nummer).second) {
    proSchluesselNachExtern_[s][nummer] = usb;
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
  const int32_t ersterIndex = id.getIndices().empty() ? 0 : id.getIndices()[0];
  const auto karte = proSchluesselNachExtern_.find(schluessel(id, ersterIndex));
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

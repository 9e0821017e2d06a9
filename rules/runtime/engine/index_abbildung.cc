/*
 * Translates Untersachbereich numbers into consecutive internal numbers and back. Two global maps
 * link internal and external numbers, while a pair of maps per key links internal numbers with the
 * usb of the instances under that key. registriere and intern fill these maps; extern_ and usbText
 * only read them. One-entry caches point into the containers, so their elements must stay in place
 * while the object lives.
 */
#include "rules/runtime/engine/index_abbildung.h"

#include <algorithm>

#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "rules/runtime/meta_data_validierung.h"
#include "util/number_text.h"

namespace velkarrules_46_0 {

// The flag is read from the parameter because mitIndexFeldern_ is declared before meta_ and is
// therefore initialised first, when meta_ is not yet bound.
IndexAbbildung::IndexAbbildung(const IMetaDataValidierung& meta)
    : mitIndexFeldern_(!meta.getUsbIndexFeldNamen().empty()), meta_(meta) {}

IndexAbbildung::NameInfo& IndexAbbildung::fieldInfo(const FieldRunInfo& feld) {
  // Sized once for all fields, since lastInfo_ and lastQuery_ point at elements and later growth
  // would leave them dangling. feld.index must lie below that size.
  if (fields_.empty()) fields_.resize(meta_.getFieldRunInfos().size());
  NameInfo& info = fields_[feld.index];
  if (!info.known) {
    info.abschnitt = feld.abschnitt;
    info.maxUsb = feld.maxUsb;
    learn(info);
  }
  return info;
}

void IndexAbbildung::learn(NameInfo& info) {
  info.known = true;
  // With index fields the key also needs the first index, so info.maps stays null and maps() looks
  // the pair up for each call.
  if (mitIndexFeldern_) return;
  // Names come grouped by section, so most share the previous one's maps.
  if (lastSection_ == nullptr || *lastSection_ != info.abschnitt) {
    // std::map keeps its nodes in place on insertion, so these pointers stay valid when further
    // sections are added.
    const auto entry = proSchluesselNachExtern_.try_emplace(info.abschnitt);
    lastSection_ = &entry.first->first;
    lastMaps_ = {&entry.first->second,
                     &proSchluesselNachIntern_[info.abschnitt]};
  }
  info.maps = lastMaps_;
}

const IndexAbbildung::NameInfo& IndexAbbildung::nameInfo(
    const std::string& name, const FieldRunInfo* feld) {
  if (feld != nullptr) return fieldInfo(*feld);
  // Values come grouped by name, so most lookups hit the previous one.
  if (lastName_ != nullptr && *lastName_ == name) return *lastInfo_;
  NameInfo* info;
  const std::string* remembered;
  if (const FieldRunInfo* gefunden = runInfoOfUniqueName(meta_, name)) {
    info = &fieldInfo(*gefunden);
    remembered = &gefunden->uniqueName;
  } else {
    const auto entry = names_.try_emplace(name).first;
    info = &entry->second;
    remembered = &entry->first;
    if (!info->known) {
      const std::string& path = meta_.getPfadName(name);
      // The section is the first path component: "/A/B" gives start 1 and "A". Without a further
      // slash, substr takes the rest.
      const std::size_t start = path.empty() || path.front() != '/' ? 0 : 1;
      info->abschnitt = path.substr(start, path.find('/', start) - start);
      info->maxUsb = meta_.getMaxUsb(name);
      learn(*info);
    }
  }
  // Points to the string held by the meta data or by names_, not to `name`, which may be gone at
  // the next call.
  lastName_ = remembered;
  lastInfo_ = info;
  return *info;
}

std::string IndexAbbildung::key(const NameInfo& info,
                                       int32_t firstIndex) const {
  if (!mitIndexFeldern_) return info.abschnitt;
  return info.abschnitt + "$" + std::to_string(firstIndex);
}

IndexAbbildung::Maps IndexAbbildung::maps(const NameInfo& info,
                                              int32_t firstIndex) {
  if (info.maps.nachExtern != nullptr) return info.maps;
  const std::string s = key(info, firstIndex);
  return {&proSchluesselNachExtern_[s], &proSchluesselNachIntern_[s]};
}

void IndexAbbildung::registriereNummer(Maps maps, int32_t usb,
                                       int32_t num) {
  if (lastRegistration_ &&
      lastRegistration_->nachExtern == maps.nachExtern &&
      lastRegistration_->usb == usb &&
      lastRegistration_->num == num) {
    return;
  }
  lastQuery_.reset();
  lastRegistration_ = Registration{maps.nachExtern, usb, num};
  int32_t intern;
  // An external number met before keeps its internal number under other keys too: if 7 came first
  // it became 1, and 7 in a second section gives 1 again.
  const auto known = nachIntern_.find(num);
  if (known != nachIntern_.end()) {
    intern = known->second;
  } else {
    intern = ++letzteNummer_;
    nachIntern_[num] = intern;
    nachExtern_[intern] = num;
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
  const std::vector<std::string>& names = meta_.getUsbIndexFeldNamen();
  if (std::find(names.begin(), names.end(), id.getName()) == names.end()) {
    return;
  }
  const Maps k = maps(nameInfo(id.getName(), feld), firstIndex);
  // A value that is no integer names no number; the format check has
  // refused it already.
  const int32_t num = kavo::util::toInt(konvertiert, 0);
  const auto intern = nachIntern_.find(num);
  // The number is already used under this key: with 7 held by usb 1, a 7 for usb 2 sets the flag
  // and leaves usb 2 unregistered. Under another section or first index the same number is no
  // conflict.
  if (intern != nachIntern_.end() && k.nachExtern->count(intern->second) > 0) {
    konflikt_ = true;
    return;
  }
  registriereNummer(k, id.getUsb(), num);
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
    return lastQuery_->num;
  }
  const Maps k = maps(*info, firstIndex);
  bool changed = false;
  int32_t num;
  if (mitIndexFeldern_) {
    const auto it = k.nachIntern->find(usb);
    if (it != k.nachIntern->end()) {
      num = it->second;
    } else {
      // No index field value belongs to this usb, so the new number enters only the maps of its
      // key, not the global ones, and usbText answers "0" for it.
      konflikt_ = true;
      num = ++letzteNummer_;
      changed = true;
    }
  } else {
    const auto it = nachIntern_.find(usb);
    if (it != nachIntern_.end()) {
      num = it->second;
    } else {
      num = ++letzteNummer_;
      nachIntern_[usb] = num;
      nachExtern_[num] = usb;
      changed = true;
    }
  }
  // Without index fields the number may be known from another section but not yet in this one;
  // adding it here counts as a change.
  if (k.nachIntern->try_emplace(usb, num).second) {
    (*k.nachExtern)[num] = usb;
    changed = true;
  }
  if (changed) {
    lastQuery_.reset();
    lastRegistration_.reset();
  } else {
    // Only a call that changed nothing is stored, so a new number is cached from its second
    // request on.
    lastQuery_ = Query{info, firstIndex, usb, num};
  }
  return num;
}

int32_t IndexAbbildung::extern_(const RtInternalIdentifier& id) const {
  const int32_t usb = id.getUsb();
  if (usb == 0 || usb == kKeinUsb) return usb;
  if (!mitIndexFeldern_) {
    const auto it = nachExtern_.find(usb);
    return it == nachExtern_.end() ? 1 : it->second;
  }
  // The section is derived again because nameInfo fills caches and is not const; find likewise
  // adds no empty maps, as operator[] would.
  const std::string& path = meta_.getPfadName(id.getName());
  const std::size_t start = path.empty() || path.front() != '/' ? 0 : 1;
  const int32_t firstIndex = id.getIndices().empty() ? 0 : id.getIndices()[0];
  const auto map = proSchluesselNachExtern_.find(
      path.substr(start, path.find('/', start) - start) + "$" +
      std::to_string(firstIndex));
  if (map == proSchluesselNachExtern_.end()) return 1;
  // Yields the usb, not the field value: if usb 3 with value 7 was registered first, internal 1
  // gives 3 here and "7" in usbText.
  const auto it = map->second.find(usb);
  return it == map->second.end() ? 1 : it->second;
}

std::string IndexAbbildung::usbText(int32_t num) const {
  const auto it = nachExtern_.find(num);
  return it == nachExtern_.end() ? "0" : std::to_string(it->second);
}

void IndexAbbildung::internAlle(const std::set<RtInternalIdentifier>& ein,
                                std::set<RtInternalIdentifier>& aus) {
  for (const RtInternalIdentifier& id : ein) {
    // Set elements are const, so a copy takes the new usb. Unknown numbers are handed out in the
    // set's order, and `aus` keeps what it already held.
    RtInternalIdentifier copy = id;
    copy.setUsb(intern(id));
    aus.insert(std::move(copy));
  }
}

}  // namespace velkarrules_46_0

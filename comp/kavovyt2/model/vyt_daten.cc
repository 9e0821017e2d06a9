/*
 * Keeps a header and a map from field identifiers to text values, read by lookup or through
 * iterators. Values come in by overwriting (addWert), by adding only what is absent (tryAddWert)
 * or by replacing the whole map (setFields). An observer, when set, hears of a replacement before
 * it happens and of an insertion after it. An insertion is taken back when the observer throws, so
 * that the two stay in step.
 */
#include "comp/kavovyt2/model/vyt_daten.h"

#include <iterator>
#include <utility>

#include "comp/kavovyt2/host_logger.h"
#include "platform/api/facilities.h"

namespace kavo::vyt2 {

VYTDaten::VYTDaten(std::string name) { header_.name = std::move(name); }

VYTDaten::VYTDaten(const VYTDaten& other, WithoutFields)
    : header_(other.header_) {}

VYTDaten::~VYTDaten() = default;

std::string VYTDaten::getWert(const velkarrules_46_0::IIdentifier& id) const {
  // An absent field reads as an empty string, just like a field stored with an empty value.
  const auto found = fields_.find(VYTIdentifier(id));
  return found == fields_.end() ? std::string() : found->second;
}

std::string VYTDaten::getPfad(const velkarrules_46_0::IIdentifier& id) const {
  return header_.name + indexedPathText(id);
}

std::unique_ptr<velkarrules_46_0::IDatenIterator> VYTDaten::createIterator()
    const {
  return std::make_unique<VYTDatenIterator>(fields_.begin(), fields_.end());
}

void VYTDaten::addWert(const velkarrules_46_0::IIdentifier& id,
                       const std::string& value) {
  VYTIdentifier key(id);
  if (observer_.pointer == nullptr) {
    fields_.insert_or_assign(std::move(key), value);
    return;
  }
  // try_emplace leaves an existing value alone, so the old text is still there for the observer to
  // see.
  const auto [entry, inserted] = fields_.try_emplace(std::move(key), value);
  if (inserted) {
    notifyInserted(entry, true);
    return;
  }
  // The observer hears of the old value before it changes; should the
  // assignment then fail, the value and the record agree still.
  observer_.pointer->replacing(entry->first, entry->second);
  entry->second = value;
}

void VYTDaten::setFields(FieldMap fields) {
  // Called while `fields_` still holds the old values; if the observer throws, nothing has been
  // replaced.
  if (observer_.pointer != nullptr) observer_.pointer->replacingAll(fields_);
  fields_ = std::move(fields);
}

// Does nothing for an entry that was already there, so callers can pass on their result unchecked.
void VYTDaten::notifyInserted(FieldMap::const_iterator entry, bool inserted) {
  if (!inserted || observer_.pointer == nullptr) return;
  try {
    observer_.pointer->inserted(entry->first);
  } catch (...) {
    fields_.erase(entry);
    throw;
  }
}

void VYTDaten::swapHeader(VYTDaten& other) noexcept {
  std::swap(header_, other.header_);
}

std::unique_ptr<plugin2::IPrintDatenIterator> VYTDaten::createPrintIterator()
    const {
  return std::make_unique<VYTDatenIterator>(fields_.begin(), fields_.end());
}

void VYTDaten::dump() const {
  logMessage(plugin2::kLogDetail, "VYTDaten  Nutzdaten mit ", fields_.size(),
             " Feldern.");
  for (const auto& [id, value] : fields_) {
    std::ostringstream line = makeLogStream();
    line << "VYTDaten  " << id.getPfad() << " (";
    // Empty before the first index only: indices 1 and 2 print as "(1, 2)", none as "()".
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
                          const std::string& value) {
  const auto [entry, inserted] = fields_.try_emplace(VYTIdentifier(id), value);
  notifyInserted(entry, inserted);
  return inserted;
}

bool VYTDaten::tryAddWert(VYTIdentifier&& id, std::string&& value) {
  const auto [entry, inserted] =
      fields_.try_emplace(std::move(id), std::move(value));
  notifyInserted(entry, inserted);
  return inserted;
}

std::pair<FieldMap::const_iterator, bool> VYTDaten::tryAddWert(
    FieldMap::const_iterator hint, VYTIdentifier&& id, std::string&& value) {
  // emplace_hint returns just an iterator, so growth of the map is what shows an insertion. Unlike
  // try_emplace, it may have moved from `id` and `value` even when the key was present.
  const std::size_t before = fields_.size();
  const auto entry =
      fields_.emplace_hint(hint, std::move(id), std::move(value));
  const bool inserted = fields_.size() != before;
  notifyInserted(entry, inserted);
  return {entry, inserted};
}

}  // namespace kavo::vyt2

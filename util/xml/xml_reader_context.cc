/*
 * Holds the slower routes behind the inline lookups of the name table and the sibling counters,
 * and the release of an unfinished parse. Both lookups work on the same name numbers: the table
 * hands them out, and the counters use them as keys.
 */
#include "util/xml/xml_reader_context.h"

#include <cstdint>
#include <exception>

namespace kavo::util::xml {

uint32_t XmlNameTable::intern(const std::string& name) {
  // A known name keeps its number. The first new one gets 1, so 0 never stands for a name.
  const auto [entry, added] =
      ids_.try_emplace(name, static_cast<uint32_t>(ids_.size() + 1));
  return entry->second;
}

const XmlNameTable::Name& XmlNameTable::internText(
    const XMLCh* name, const TranscoderHolder& transcoder) {
  static constexpr XMLCh kEmpty[] = {0};
  if (name == nullptr) name = kEmpty;
  const std::u16string_view text(name);
  auto found = byText_.find(text);
  if (found == byText_.end()) {
    Name entry;
    entry.utf8 = transcodeToUtf8(name, static_cast<int64_t>(text.size()),
                                 transcoder, kTranscodeFallback);
    entry.id = intern(entry.utf8);
    found = byText_.emplace(std::u16string(text), std::move(entry)).first;
  }
  Slot& slot = slots_[slotOf(name)];
  slot.buffer = name;
  // Elements of an unordered_map keep their address when it grows, so the slot's pointer stays
  // good.
  slot.entry = &*found;
  return found->second;
}

XmlSiblingCounters::XmlSiblingCounters() { levels_.emplace_back(); }

int32_t XmlSiblingCounters::nextIndexed(uint32_t nameId) {
  Level& level = levels_.back();
  if (level.index != nullptr) {
    const auto found = level.index->find(nameId);
    if (found != level.index->end()) return ++entries_[found->second].second;
  }
  entries_.emplace_back(nameId, 1);
  const std::size_t count = entries_.size() - level.start;
  if (level.index != nullptr) {
    level.index->emplace(nameId, entries_.size() - 1);
  } else if (count > kLinearLimit) {
    // The 33rd distinct name of a level builds the index over all its entries; from then on new
    // names are added to it singly.
    level.index = std::make_unique<std::unordered_map<uint32_t, std::size_t>>();
    for (std::size_t i = level.start; i < entries_.size(); ++i) {
      level.index->emplace(entries_[i].first, i);
    }
  }
  return 1;
}

XmlReaderContext::XmlReaderContext() = default;

XmlReaderContext::~XmlReaderContext() {
  // Only a parse that was started and has not ended needs its scan token reset.
  if (reader != nullptr && more) {
    try {
      reader->reader().parseReset(scanToken);
    } catch (...) {
      // The reader is deleted right after; nothing more to release.
    }
  }
}

}  // namespace kavo::util::xml

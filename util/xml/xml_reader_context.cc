#include "util/xml/xml_reader_context.h"

#include <exception>

namespace kavo::util::xml {

uint32_t XmlNameTable::intern(const std::string& name) {
  const auto [entry, added] =
      ids_.try_emplace(name, static_cast<uint32_t>(ids_.size() + 1));
  return entry->second;
}

XmlSiblingCounters::XmlSiblingCounters() { levels_.emplace_back(); }

int32_t XmlSiblingCounters::next(uint32_t nameId) {
  Level& level = levels_.back();
  if (level.index != nullptr) {
    const auto found = level.index->find(nameId);
    if (found != level.index->end()) return ++entries_[found->second].second;
  } else {
    for (std::size_t i = level.start; i < entries_.size(); ++i) {
      if (entries_[i].first == nameId) return ++entries_[i].second;
    }
  }
  entries_.emplace_back(nameId, 1);
  const std::size_t count = entries_.size() - level.start;
  if (level.index != nullptr) {
    level.index->emplace(nameId, entries_.size() - 1);
  } else if (count > kLinearLimit) {
    level.index = std::make_unique<std::unordered_map<uint32_t, std::size_t>>();
    for (std::size_t i = level.start; i < entries_.size(); ++i) {
      level.index->emplace(entries_[i].first, i);
    }
  }
  return 1;
}

void XmlSiblingCounters::pushLevel() {
  Level level;
  level.start = entries_.size();
  levels_.push_back(std::move(level));
}

void XmlSiblingCounters::popLevel() {
  if (levels_.size() <= 1) return;
  entries_.resize(levels_.back().start);
  levels_.pop_back();
}

XmlReaderContext::XmlReaderContext() = default;

XmlReaderContext::~XmlReaderContext() {
  if (reader != nullptr && more) {
    try {
      reader->reader().parseReset(scanToken);
    } catch (...) {
      // The reader is deleted right after; nothing more to release.
    }
  }
}

}  // namespace kavo::util::xml

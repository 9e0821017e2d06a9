#ifndef KAVO_UTIL_XML_XML_READER_CONTEXT_H_
#define KAVO_UTIL_XML_XML_READER_CONTEXT_H_

// The state of one progressive parse that readXml can pause and continue:
// the reader, its scan token and input source, and the element bookkeeping
// that outlives a single call. Owned by the caller (or by one readXml call);
// used by one thread and one call at a time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>

#include "util/xml/transcoding.h"
#include "util/xml/xerces_platform.h"
#include "util/xml/xml_query.h"

namespace kavo::util::xml {

// Numbers for the local names met in one parse (from 1), so that path
// steps compare by number.
class XmlNameTable {
 public:
  struct Name {
    std::string utf8;
    uint32_t id = 0;
  };

  uint32_t intern(const std::string& name);
  // The parser's zero-terminated name (null: empty) in UTF-8 with its
  // number. The parser hands out the same buffer for many names, mostly
  // with the same text; the last buffer seen in each of a few slots is
  // remembered with its text, which is compared before the slot is used.
  // The reference stays valid as long as the table.
  const Name& intern(const XMLCh* name, const TranscoderHolder& transcoder) {
    if (name != nullptr) {
      const Slot& slot = slots_[slotOf(name)];
      if (slot.buffer == name) {
        // Both texts end in a zero, so the comparison stops within each.
        const XMLCh* known = slot.entry->first.c_str();
        std::size_t k = 0;
        while (known[k] == name[k] && known[k] != 0) ++k;
        if (known[k] == name[k]) return slot.entry->second;
      }
    }
    return internText(name, transcoder);
  }

 private:
  static std::size_t slotOf(const XMLCh* name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 4) % kSlots;
  }
  // intern() past the remembered buffers.
  const Name& internText(const XMLCh* name, const TranscoderHolder& transcoder);

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const {
      return std::hash<std::u16string_view>()(text);
    }
  };
  struct TextEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
      return a == b;
    }
  };
  using TextMap = std::unordered_map<std::u16string, Name, TextHash, TextEqual>;
  struct Slot {
    const XMLCh* buffer = nullptr;
    const TextMap::value_type* entry = nullptr;
  };
  static constexpr std::size_t kSlots = 64;

  std::unordered_map<std::string, uint32_t> ids_;
  TextMap byText_;
  std::array<Slot, kSlots> slots_{};
};

// The sibling counters of the open elements as one stack of levels (one per
// open element plus the document level), each counting its children by
// local name.
class XmlSiblingCounters {
 public:
  XmlSiblingCounters();

  // Counts one more child named `nameId` in the innermost level and returns
  // its position (1 for the first).
  int32_t next(uint32_t nameId) {
    const Level& level = levels_.back();
    if (level.index == nullptr) {
      for (std::size_t i = level.start; i < entries_.size(); ++i) {
        if (entries_[i].first == nameId) return ++entries_[i].second;
      }
    }
    return nextIndexed(nameId);
  }
  void pushLevel() { levels_.push_back(Level{entries_.size(), nullptr}); }
  // The document level is never popped.
  void popLevel() {
    if (levels_.size() <= 1) return;
    entries_.resize(levels_.back().start);
    levels_.pop_back();
  }

 private:
  // next() for a level with a hash index, or for a name new to its level.
  int32_t nextIndexed(uint32_t nameId);

  // Levels with more distinct names than this get a hash index.
  static constexpr std::size_t kLinearLimit = 32;

  struct Level {
    std::size_t start = 0;  // first entry of the level in entries_
    std::unique_ptr<std::unordered_map<uint32_t, std::size_t>> index;
  };

  std::vector<std::pair<uint32_t, int32_t>> entries_;
  std::vector<Level> levels_;
};

struct XmlElementStart {
  XMLFilePos afterTag = 0;  // source offset just after the start tag
  XMLFilePos tagStart = 0;  // source offset where the start tag began
  // The element came from the replacement text of an entity: its offsets
  // are not those of the buffer, so its content and attributes read as
  // empty.
  bool fromEntity = false;
};

class XmlReaderContext {
 public:
  XmlReaderContext();
  XmlReaderContext(const XmlReaderContext&) = delete;
  XmlReaderContext& operator=(const XmlReaderContext&) = delete;
  ~XmlReaderContext();

  // False once the parser has reported the end of the document (or an
  // error ended the parse).
  bool hasMore() const { return more; }

  // The deepest element nesting that the read accepts (0: no limit); an
  // element deeper than that ends the read with kStatusSyntaxError as soon
  // as it opens. Set before the first call.
  std::size_t maxDepth = 0;

  TranscoderHolder transcoder;
  // Declared before the reader so that the reader goes first.
  std::unique_ptr<xercesc::MemBufInputSource> inputSource;
  std::unique_ptr<SafeSax2Reader> reader;
  xercesc::XMLPScanToken scanToken;
  XMLFilePos lastOffset = 0;
  // Added to every source offset of the parser to make it an offset into
  // the buffer: the length of a UTF-8 byte order mark, which the parser
  // skips without counting it, else 0.
  XMLFilePos offsetBase = 0;
  XmlPath elementPath;
  XmlNameTable names;
  XmlSiblingCounters siblingCounters;
  std::vector<XmlElementStart> elementStarts;
  // How many entity replacement texts the parser is reading now.
  std::size_t entityDepth = 0;
  std::string documentEncoding = "UTF-8";
  bool more = true;
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_READER_CONTEXT_H_

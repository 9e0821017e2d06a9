#ifndef KAVO_UTIL_XML_XML_READER_CONTEXT_H_
#define KAVO_UTIL_XML_XML_READER_CONTEXT_H_

// The state of one progressive parse that readXml can pause and continue:
// the reader, its scan token and input source, and the element bookkeeping
// that outlives a single call. Owned by the caller (or by one readXml call);
// used by one thread and one call at a time.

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
  uint32_t intern(const std::string& name);

 private:
  std::unordered_map<std::string, uint32_t> ids_;
};

// The sibling counters of the open elements as one stack of levels (one per
// open element plus the document level), each counting its children by
// local name.
class XmlSiblingCounters {
 public:
  XmlSiblingCounters();

  // Counts one more child named `nameId` in the innermost level and returns
  // its position (1 for the first).
  int32_t next(uint32_t nameId);
  void pushLevel();
  // The document level is never popped.
  void popLevel();
  std::size_t depth() const { return levels_.size(); }

 private:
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

  TranscoderHolder transcoder;
  // Declared before the reader so that the reader goes first.
  std::unique_ptr<xercesc::MemBufInputSource> inputSource;
  std::unique_ptr<SafeSax2Reader> reader;
  xercesc::XMLPScanToken scanToken;
  XMLFilePos lastOffset = 0;
  XmlPath elementPath;
  XmlNameTable names;
  XmlSiblingCounters siblingCounters;
  std::vector<XmlElementStart> elementStarts;
  std::string documentEncoding = "UTF-8";
  bool more = true;
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_READER_CONTEXT_H_

#ifndef KAVO_BENCH_BARE_PARSE_H_
#define KAVO_BENCH_BARE_PARSE_H_

// The baseline of the reader and validation benchmarks: one SAX2 parse of a
// document with the safe reader set-up and a handler that does nothing.

#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "util/xml/xerces_platform.h"

namespace kavo::bench {

// Parses `xml` in place, as the readers do (the buffer is not copied).
inline void bareSax2Parse(const std::string& xml) {
  util::xml::SafeSax2Reader reader;
  xercesc::DefaultHandler handler;
  reader->setContentHandler(&handler);
  reader->setErrorHandler(&handler);
  xercesc::MemBufInputSource source(
      reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
      "XML Document", false);
  source.setCopyBufToStream(false);
  reader->parse(source);
}

}  // namespace kavo::bench

#endif  // KAVO_BENCH_BARE_PARSE_H_

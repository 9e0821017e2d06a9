#ifndef KAVO_BENCH_BARE_SAX2_PARSE_H_
#define KAVO_BENCH_BARE_SAX2_PARSE_H_

// The baseline of the reading benchmarks: a SAX2 parse of a text by a
// reader of the library's configuration with a handler that does nothing.

#include <string>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "util/xml/xerces_platform.h"

namespace kavo::bench {

inline void bareSax2Parse(const std::string& xml) {
  util::xml::SafeSax2Reader reader;
  xercesc::DefaultHandler handler;
  reader->setContentHandler(&handler);
  reader->setErrorHandler(&handler);
  xercesc::MemBufInputSource source(
      reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
      "EDS (in memory)", false);
  source.setCopyBufToStream(false);
  reader->parse(source);
}

}  // namespace kavo::bench

#endif  // KAVO_BENCH_BARE_SAX2_PARSE_H_

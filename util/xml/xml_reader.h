#ifndef KAVO_UTIL_XML_XML_READER_H_
#define KAVO_UTIL_XML_XML_READER_H_

// Query-driven reading of XML held in memory, without a document tree: the
// SAX2 parser runs progressively over the caller's buffer and a query tree
// picks the values, which stay slices of that buffer. Parse errors never
// escape as parser exceptions; they become the status and a German message
// of the result. The parser is the safe reader of xerces_platform.h: it
// never opens a file or URL named in the document and bounds entity
// expansion.

#include <cstddef>
#include <string>
#include <string_view>

#include "util/xml/xml_query.h"
#include "util/xml/xml_reader_context.h"
#include "util/xml/xml_result_set.h"

namespace kavo::util::xml {

// Reads `length` bytes at `data` against the children of `queries` (the
// result is indexed in their order). The buffer must stay valid and
// unchanged as long as the result or any sub-result is read, and across all
// calls that share `context`.
//
// `contextPath` (empty: none) pauses the parse right after an element
// whose path matches it fully has been opened; a later call with the same
// `context` (null: a one-shot read) continues there and returns the
// matches completed during that call. `expectedEncoding` (empty: none)
// forces the decoding and must match the XML declaration's encoding, else
// status XmlResultSet::kStatusEncoding.
//
// Status kStatusParserException for a parser exception, kStatusSyntaxError
// for a syntax error or an element nested deeper than the context's
// maxDepth (with the records gathered before it). Out of parser
// memory throws std::bad_alloc; a query path with a position that is not a
// number throws boost::bad_lexical_cast.
XmlResultSet readXml(const char* data, std::size_t length,
                     const XmlQueryNode& queries, std::string_view contextPath,
                     XmlReaderContext* context,
                     const std::string& expectedEncoding);

// The first value at `path`, reading no further than needed. Throws
// std::runtime_error "Fehler beim Lesen der XML-Daten (XPath: <path>): "
// followed by the result's message when the read failed without a value.
std::string readXmlValue(const char* data, std::size_t length,
                         const std::string& path);

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_READER_H_

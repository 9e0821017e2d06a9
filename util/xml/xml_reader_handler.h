#ifndef KAVO_UTIL_XML_XML_READER_HANDLER_H_
#define KAVO_UTIL_XML_XML_READER_HANDLER_H_

// The SAX2 handler of one readXml call. It keeps the element stack of the
// context, matches the query tree at every element end and every attribute,
// and records each match as a slice of the caller's buffer: an element's
// raw content between its start and end tag (from the parser's source
// offsets), an attribute's raw text between its quotes. Every slice is
// bounded by the buffer. Fatal parse errors are thrown on as
// SAXParseException.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "util/xml/xml_query.h"
#include "util/xml/xml_reader_context.h"
#include "util/xml/xml_result_set.h"

namespace kavo::util::xml {

class XmlReaderHandler : public xercesc::DefaultHandler {
 public:
  // `data`, `queries` and `context` must outlive the handler; `contextPath`
  // is parsed here (empty: none).
  XmlReaderHandler(const char* data, std::size_t length,
                   const XmlQueryNode& queries, std::string_view contextPath,
                   XmlReaderContext& context);
  XmlReaderHandler(const XmlReaderHandler&) = delete;
  XmlReaderHandler& operator=(const XmlReaderHandler&) = delete;

  // The source offset where the next parse step begins.
  void setStepStart(XMLFilePos offset) { stepStart_ = offset; }
  // True once the parse may stop: the context path was reached, or every
  // bounded query has all its matches.
  bool stopped() const { return stop_; }
  // The records of the top-level queries; empty when none matched.
  std::vector<XmlResultNode> takeTopLevelRecords();

  void startElement(const XMLCh* uri, const XMLCh* localname,
                    const XMLCh* qname,
                    const xercesc::Attributes& attrs) override;
  void endElement(const XMLCh* uri, const XMLCh* localname,
                  const XMLCh* qname) override;
  void fatalError(const xercesc::SAXParseException& exception) override;

 private:
  struct MatchNode {
    XmlPath fullPath;
    XmlSharedText pathText;
    int32_t number = -1;
    std::size_t position = 0;  // index among the parent's children
    std::vector<MatchNode> children;
    XmlResultNode* current = nullptr;
    MatchNode* parent = nullptr;
  };

  void build(MatchNode& node, const XmlQueryNode& query);
  bool anyUnbounded(const MatchNode& node) const;
  bool allLimitsReached(const MatchNode& node) const;
  static void appendMatchList(MatchNode& node);
  void createRecord(MatchNode& node);
  static void clearDescendants(MatchNode& node);
  // `verified`: the number of leading steps of every child's full path
  // (those of `node`) already known to agree with the element path.
  bool recordSlice(MatchNode& node, std::string_view slice,
                   std::size_t verified);
  int match(const MatchNode& node, std::size_t verified) const;
  std::string_view slice(XMLFilePos start, XMLFilePos end) const;
  void recordAttributes(const xercesc::Attributes& attrs);

  const char* data_;
  std::size_t length_;
  XmlReaderContext& context_;
  XMLFilePos stepStart_ = 0;
  XmlPath contextPath_;
  MatchNode root_;
  XmlResultNode rootRecord_;
  std::string name_;  // scratch for the name being examined

  // The parser hands out the same name buffer for every element of one
  // declaration; the names met are kept here, checked against the buffer's
  // text before use.
  struct CachedName {
    std::basic_string<XMLCh> text;
    std::string utf8;
    uint32_t nameId = 0;
  };
  const CachedName& elementName(const XMLCh* localname);
  std::unordered_map<const XMLCh*, CachedName> elementNames_;
  bool stop_ = false;
  bool allBounded_ = true;
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_READER_HANDLER_H_

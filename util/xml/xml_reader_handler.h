#ifndef KAVO_UTIL_XML_XML_READER_HANDLER_H_
#define KAVO_UTIL_XML_XML_READER_HANDLER_H_

// The SAX2 handler of one readXml call. It keeps the element stack of the
// context, matches the query tree at every element end and every attribute,
// and records each match as a slice of the caller's buffer: an element's
// raw content between its start and end tag (from the parser's source
// offsets), an attribute's raw text between its quotes. Every slice is
// bounded by the buffer; elements from an entity's replacement text have
// no place in it and read as empty. Fatal parse errors are thrown on as
// SAXParseException.

#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
  // True once an element opened deeper than the context's maxDepth; the
  // parse then stops there.
  bool tooDeep() const { return tooDeep_; }
  // The records of the top-level queries; empty when none matched.
  std::vector<XmlResultNode> takeTopLevelRecords();

  void startElement(const XMLCh* uri, const XMLCh* localname,
                    const XMLCh* qname,
                    const xercesc::Attributes& attrs) override;
  void endElement(const XMLCh* uri, const XMLCh* localname,
                  const XMLCh* qname) override;
  void fatalError(const xercesc::SAXParseException& exception) override;
  void startEntity(const XMLCh* name) override;
  void endEntity(const XMLCh* name) override;

 private:
  // A step of a full path without descendant steps, kept next to its match
  // node; names compare by number.
  struct PlainStep {
    int32_t index = -1;
    int32_t kind = XmlPathStep::kElement;
    uint32_t nameId = 0;
  };

  struct MatchNode {
    XmlPath fullPath;
    // The steps of `fullPath` when it has no descendant step, else empty.
    boost::container::small_vector<PlainStep, 4> plainSteps;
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
  static void createRecord(MatchNode& node);
  static void clearDescendants(MatchNode& node);
  // `verified`: the number of leading steps of every child's full path
  // (those of `node`) already known to agree with the element path.
  bool recordSlice(MatchNode& node, std::string_view slice,
                   std::size_t verified);
  int match(const MatchNode& node, std::size_t verified) const;
  std::string_view slice(XMLFilePos start, XMLFilePos end) const;
  void recordAttributes(const xercesc::Attributes& attrs);
  // Whether the element path, ending in a step of that kind and name, can
  // match any query fully; recording it otherwise changes nothing.
  bool wanted(int32_t kind, uint32_t nameId) const {
    const std::vector<bool>& names =
        kind == XmlPathStep::kAttribute ? wantedAttributes_ : wantedElements_;
    return anyDescendantStep_ || (nameId < names.size() && names[nameId]);
  }

  const char* data_;
  std::size_t length_;
  XmlReaderContext& context_;
  XMLFilePos stepStart_ = 0;
  XmlPath contextPath_;
  MatchNode root_;
  XmlResultNode rootRecord_;
  // By name number: the last steps of the queries' full paths, by kind. A
  // query with a descendant step may match any path.
  std::vector<bool> wantedElements_;
  std::vector<bool> wantedAttributes_;
  bool anyDescendantStep_ = false;
  bool stop_ = false;
  bool tooDeep_ = false;
  bool allBounded_ = true;
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_READER_HANDLER_H_

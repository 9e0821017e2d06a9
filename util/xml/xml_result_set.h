#ifndef KAVO_UTIL_XML_XML_RESULT_SET_H_
#define KAVO_UTIL_XML_XML_RESULT_SET_H_

// The values that readXml matched, per top-level query in query order, and
// for every match of a query with child queries the results of those.
// Values are slices of the caller's XML buffer, decoded only when read (the
// five predefined entities and character references are resolved, nothing
// else): the buffer must stay valid and unchanged as long as a result set
// or any sub-result taken from it is read. Copies share the transcoder.

#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <xercesc/util/TransService.hpp>

namespace kavo::util::xml {

// A text shared by all copies (the path text of one query is shared by
// all its records).
class XmlSharedText {
 public:
  XmlSharedText() = default;
  XmlSharedText(std::string text)
      : text_(std::make_shared<const std::string>(std::move(text))) {}
  XmlSharedText(const char* text) : XmlSharedText(std::string(text)) {}

  const std::string& str() const;
  bool operator==(std::string_view other) const { return str() == other; }

 private:
  std::shared_ptr<const std::string> text_;
};

// The record of one query within one match of its parent query.
struct XmlResultNode {
  XmlSharedText path;  // the query's own path text
  // One slice per recorded match; most records hold a single one.
  boost::container::small_vector<std::string_view, 1> values;
  // One entry per recorded match of a query with child queries: one record
  // per child query, in child order.
  std::vector<std::vector<XmlResultNode>> matchLists;
};

class XmlResultSet {
 public:
  static constexpr int32_t kStatusOk = 0;
  static constexpr int32_t kStatusEncoding = 1;
  static constexpr int32_t kStatusParserException = 2;
  static constexpr int32_t kStatusSyntaxError = 3;
  static constexpr int32_t kStatusNoResults = 5;

  // Raised when a character reference holds no digit; `getPath` names the
  // query whose value failed (empty unless the reader filled it in).
  class ParseException : public std::runtime_error {
   public:
    explicit ParseException(const std::string& message);
    ~ParseException() override;
    const std::string& getPath() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

   private:
    std::string path_;
  };

  // Records of a read with the document's encoding; status 1 when the
  // parser has no transcoder for that encoding.
  XmlResultSet(std::vector<XmlResultNode> records, const std::string& encoding);
  // An error without records.
  XmlResultSet(int32_t status, std::string message);
  // An error with the records gathered before it.
  XmlResultSet(int32_t status, std::string message,
               std::vector<XmlResultNode> records, const std::string& encoding);
  // The results of one match of a query.
  XmlResultSet(std::vector<XmlResultNode> records,
               std::shared_ptr<xercesc::XMLTranscoder> transcoder);

  bool hasError() const { return status_ != kStatusOk; }
  int32_t getStatus() const { return status_; }
  const std::string& getMessage() const { return message_; }

  // By the index that addQuery or addChild returned; an index outside the
  // records counts as a query without matches.
  bool hasValue(std::size_t index) const;
  // The first value decoded, empty when there is none.
  std::string getValue(std::size_t index) const;
  std::vector<std::string> getValues(std::size_t index) const;
  // One sub-result per match, in order.
  std::vector<XmlResultSet> getResults(std::size_t index) const;
  // The first sub-result; status 5 "No results" when there is none.
  XmlResultSet getResult(std::size_t index) const;
  std::size_t getCount(std::size_t index) const;

  // By path text: the first record whose path text is equal byte for byte.
  bool hasValue(std::string_view path) const;
  std::string getValue(std::string_view path) const;
  std::vector<std::string> getValues(std::string_view path) const;
  std::vector<XmlResultSet> getResults(std::string_view path) const;
  XmlResultSet getResult(std::string_view path) const;
  std::size_t getCount(std::string_view path) const;

  // Decodes one slice: predefined entities (case-insensitive) and
  // character references ("&#N;", "&#xH;"). An undecodable reference makes
  // the whole value empty; a reference without digits throws
  // ParseException.
  static std::string decode(std::string_view slice);

 private:
  const XmlResultNode* record(std::size_t index) const;
  const XmlResultNode* record(std::string_view path) const;
  std::string valueOf(const XmlResultNode* node, std::string_view path) const;
  std::vector<XmlResultSet> resultsOf(const XmlResultNode* node) const;
  XmlResultSet resultOf(const XmlResultNode* node) const;
  static std::vector<std::string> valuesOf(const XmlResultNode* node);

  std::vector<XmlResultNode> records_;
  std::string message_;
  int32_t status_ = kStatusOk;
  std::shared_ptr<xercesc::XMLTranscoder> transcoder_;
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_RESULT_SET_H_

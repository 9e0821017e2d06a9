#ifndef KAVO_UTIL_XML_XML_STREAM_WRITER_H_
#define KAVO_UTIL_XML_XML_STREAM_WRITER_H_

// Forward-only XML writer that appends every piece to a text owned by the
// caller. It keeps the stack of open elements, closes a pending start tag
// lazily (an element without content is written as start tag plus end tag;
// only writeEmptyElement produces "/>"), escapes character data and
// attribute values (CR as "&#13;" in both, TAB and LF as references in
// attribute values only, so that a conforming reader gets back the text
// written), resolves namespace URIs to prefixes and writes one
// default namespace on the first element. With auto-formatting, elements
// start on their own line (CR LF) indented by one TAB per open element.
// Names are written as given; the writer never transcodes or validates.
// On XmlStreamWriterException everything appended before stays in the
// target.

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kavo::util::xml {

class XmlStreamWriterException : public std::runtime_error {
 public:
  explicit XmlStreamWriterException(const std::string& message);
  ~XmlStreamWriterException() override;
};

class XmlStreamWriter {
 public:
  // `target` must outlive the writer; it is appended to, never cleared.
  XmlStreamWriter(std::string& target, std::string encoding,
                  bool autoFormatting);
  XmlStreamWriter(const XmlStreamWriter&) = delete;
  XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

  void setDefaultNamespace(std::string uri);
  // True suppresses the "xmlns" declaration on the first element.
  void setDefaultNamespaceWritten(bool written);
  void setPrefix(std::string prefix, std::string uri);

  void writeStartDocument();
  void writeStartDocument(std::string_view version);
  void writeProcessingInstruction(std::string_view target,
                                  std::string_view data);
  void writeProcessingInstruction(std::string_view target);

  void writeStartElement(std::string_view name);
  void writeStartElement(std::string_view uri, std::string_view name);
  void writeEmptyElement(std::string_view name);
  void writeEmptyElement(std::string_view uri, std::string_view name);
  void writeEmptyElement(std::string_view prefix, std::string_view uri,
                         std::string_view name);

  // Only while a start or empty-element tag is open.
  void writeAttribute(std::string_view name, std::string_view value);
  void writeAttribute(std::string_view uri, std::string_view name,
                      std::string_view value);
  void writeAttribute(std::string_view prefix, std::string_view uri,
                      std::string_view name, std::string_view value);
  void writeDefaultNamespace(std::string_view uri);
  void writeNamespace(std::string_view prefix, std::string_view uri);

  void writeCharacters(std::string_view text);
  void writeEndElement();
  void writeEndDocument();

  // An empty text writes an empty-element tag.
  void writeTextElement(std::string_view name, std::string_view text);
  void writeTextElement(std::string_view uri, std::string_view name,
                        std::string_view text);
  // An empty text writes nothing at all.
  void writeTextElementIfNotEmpty(std::string_view name, std::string_view text);
  void writeTextElementIfNotEmpty(std::string_view uri, std::string_view name,
                                  std::string_view text);

  void writeComment(std::string_view text);
  void writeDTD(std::string_view text);
  void writeRaw(std::string_view text);

 private:
  enum TagState { kNoTag = 0, kEmptyTagOpen = 1, kStartTagOpen = 2 };

  void put(std::string_view piece);
  void close();
  void newLine();
  void indent();
  void firstElementNamespace();
  void checkTagOpen() const;
  // The prefix of `uri`; empty for the default namespace.
  std::string resolvePrefix(std::string_view uri) const;
  void startElement(const std::string& qualifiedName);
  void emptyElement(const std::string& qualifiedName);
  void attribute(std::string_view qualifiedName, std::string_view value);

  std::string encoding_;
  std::string& target_;
  std::deque<std::string> elements_;
  std::map<std::string, std::string, std::less<>> prefixes_;
  std::string defaultNamespace_;
  bool defaultNamespaceWritten_ = false;
  TagState tagState_ = kNoTag;
  bool autoFormatting_;
  bool anythingWritten_ = false;
  bool childTagsSinceStart_ = false;
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_STREAM_WRITER_H_

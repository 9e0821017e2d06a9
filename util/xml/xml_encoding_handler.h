#ifndef KAVO_UTIL_XML_XML_ENCODING_HANDLER_H_
#define KAVO_UTIL_XML_XML_ENCODING_HANDLER_H_

// The encoding check of the query-driven reader: an advanced document
// handler that compares the encoding named by the XML declaration with the
// one the caller expects and stops the parse on a mismatch.

#include <stdexcept>
#include <string>
#include <string_view>
#include <xercesc/framework/XMLDocumentHandler.hpp>

#include "util/xml/transcoding.h"

namespace kavo::util::xml {

// XMLDocumentHandler with every operation doing nothing.
class AbstractXmlDocumentHandler : public xercesc::XMLDocumentHandler {
 public:
  ~AbstractXmlDocumentHandler() override;

  void docCharacters(const XMLCh* chars, XMLSize_t length,
                     bool cdataSection) override;
  void docComment(const XMLCh* comment) override;
  void docPI(const XMLCh* target, const XMLCh* data) override;
  void endDocument() override;
  void endElement(const xercesc::XMLElementDecl& elemDecl, unsigned int uriId,
                  bool isRoot, const XMLCh* prefixName) override;
  void endEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
  void ignorableWhitespace(const XMLCh* chars, XMLSize_t length,
                           bool cdataSection) override;
  void resetDocument() override;
  void startDocument() override;
  void startElement(const xercesc::XMLElementDecl& elemDecl, unsigned int uriId,
                    const XMLCh* prefixName,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                    XMLSize_t attrCount, bool isEmpty, bool isRoot) override;
  void startEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
  void XMLDecl(const XMLCh* versionStr, const XMLCh* encodingStr,
               const XMLCh* standaloneStr,
               const XMLCh* autoEncodingStr) override;
};

// Raised from the XML declaration callback on an encoding mismatch.
class WrongEncodingException : public std::runtime_error {
 public:
  explicit WrongEncodingException(const std::string& message);
  ~WrongEncodingException() override;
};

// The form in which two encoding names are compared: lower case, without
// surrounding white space.
std::string comparableEncodingName(std::string_view name);

// Compares by comparableEncodingName. With an empty expected encoding, or a
// declaration without encoding, nothing is compared and the found encoding
// stays "UTF-8".
class XmlEncodingHandler : public AbstractXmlDocumentHandler {
 public:
  XmlEncodingHandler(std::string expectedEncoding, TranscoderHolder transcoder);

  void XMLDecl(const XMLCh* versionStr, const XMLCh* encodingStr,
               const XMLCh* standaloneStr,
               const XMLCh* autoEncodingStr) override;

  std::string getFoundEncoding() const { return foundEncoding_; }

 private:
  TranscoderHolder transcoder_;
  std::string expectedEncoding_;
  std::string foundEncoding_ = "UTF-8";
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_ENCODING_HANDLER_H_

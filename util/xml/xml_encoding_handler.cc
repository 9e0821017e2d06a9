/*
 * Checks the encoding named in an XML declaration against an expected one and aborts the parse by
 * exception when they differ. The abstract handler supplies empty callbacks, so XmlEncodingHandler
 * overrides XMLDecl alone. Names are normalised only for the comparison; the stored and reported
 * text keeps the declared spelling.
 */
#include "util/xml/xml_encoding_handler.h"

#include <utility>

#include "util/string_utils.h"
#include "util/utf8_text.h"

namespace kavo::util::xml {

AbstractXmlDocumentHandler::~AbstractXmlDocumentHandler() = default;
void AbstractXmlDocumentHandler::docCharacters(const XMLCh*, XMLSize_t, bool) {}
void AbstractXmlDocumentHandler::docComment(const XMLCh*) {}
void AbstractXmlDocumentHandler::docPI(const XMLCh*, const XMLCh*) {}
void AbstractXmlDocumentHandler::endDocument() {}
void AbstractXmlDocumentHandler::endElement(const xercesc::XMLElementDecl&,
                                            unsigned int, bool, const XMLCh*) {}
void AbstractXmlDocumentHandler::endEntityReference(
    const xercesc::XMLEntityDecl&) {}
void AbstractXmlDocumentHandler::ignorableWhitespace(const XMLCh*, XMLSize_t,
                                                     bool) {}
void AbstractXmlDocumentHandler::resetDocument() {}
void AbstractXmlDocumentHandler::startDocument() {}
void AbstractXmlDocumentHandler::startElement(
    const xercesc::XMLElementDecl&, unsigned int, const XMLCh*,
    const xercesc::RefVectorOf<xercesc::XMLAttr>&, XMLSize_t, bool, bool) {}
void AbstractXmlDocumentHandler::startEntityReference(
    const xercesc::XMLEntityDecl&) {}
void AbstractXmlDocumentHandler::XMLDecl(const XMLCh*, const XMLCh*,
                                         const XMLCh*, const XMLCh*) {}

// No aliases are resolved: "UTF-8" and "utf-8" agree, "utf8" differs from both.
std::string comparableEncodingName(std::string_view name) {
  return trim(toLower(name), kWhitespace);
}

WrongEncodingException::WrongEncodingException(const std::string& message)
    : std::runtime_error(message) {}

WrongEncodingException::~WrongEncodingException() = default;

XmlEncodingHandler::XmlEncodingHandler(std::string expectedEncoding,
                                       TranscoderHolder transcoder)
    : transcoder_(std::move(transcoder)),
      expectedEncoding_(std::move(expectedEncoding)) {}

// Looks at the declared encoding only and ignores the one Xerces detected (autoEncodingStr). A
// document without a declaration does not trigger this call, so nothing is compared then.
void XmlEncodingHandler::XMLDecl(const XMLCh* /*versionStr*/,
                                 const XMLCh* encodingStr,
                                 const XMLCh* /*standaloneStr*/,
                                 const XMLCh* /*autoEncodingStr*/) {
  if (encodingStr == nullptr || *encodingStr == 0) return;
  if (expectedEncoding_.empty()) return;
  // Stored before the comparison, so getFoundEncoding gives the declared name even after the
  // throw. The value is not reset between parses: a later document that names no encoding leaves
  // the earlier one's in place.
  foundEncoding_ =
      transcodeToUtf8(encodingStr, transcoder_, kTranscodeFallback);
  if (comparableEncodingName(foundEncoding_) !=
      comparableEncodingName(expectedEncoding_)) {
    throw WrongEncodingException(
        "Falsches Encoding der XML-Daten: \"" + foundEncoding_ +
        "\". Erwartetes Encoding ist \"" + expectedEncoding_ + "\"");
  }
}

}  // namespace kavo::util::xml

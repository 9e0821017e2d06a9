#include "util/xml/xerces_platform.h"

#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/xml/xml_encoding_handler.h"

namespace kavo::util::xml {

void ensureXercesInitialized() {
  static std::once_flag once;
  std::call_once(once, [] {
    try {
      xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException&) {
      throw std::runtime_error(
          "Die XML-Bibliothek konnte nicht initialisiert werden");
    }
  });
}

xercesc::InputSource* RefusingEntityResolver::resolveEntity(
    const XMLCh* /*publicId*/, const XMLCh* /*systemId*/) {
  return nullptr;
}

SafeSax2Reader::SafeSax2Reader(Scanner scanner) {
  ensureXercesInitialized();
  securityManager_.setEntityExpansionLimit(kEntityExpansionLimit);
  reader_.reset(xercesc::XMLReaderFactory::createXMLReader(
      xercesc::XMLPlatformUtils::fgMemoryManager, nullptr));
  using xercesc::XMLUni;
  // First, as a new scanner takes over the settings of the old one.
  if (scanner == Scanner::kWellFormedness) {
    reader_->setProperty(XMLUni::fgXercesScannerName,
                         const_cast<XMLCh*>(XMLUni::fgWFXMLScanner));
  }
  reader_->setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
  reader_->setFeature(XMLUni::fgXercesSchema, false);
  reader_->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader_->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader_->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  reader_->setFeature(XMLUni::fgXercesLoadSchema, false);
  reader_->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader_->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader_->setFeature(XMLUni::fgXercesSchemaFullChecking, false);
  reader_->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, false);
  reader_->setFeature(XMLUni::fgXercesCacheGrammarFromParse, false);
  // The well-formedness scanner expands nothing but would count every
  // predefined entity and character reference against the limit.
  if (scanner == Scanner::kConforming) {
    reader_->setProperty(XMLUni::fgXercesSecurityManager, &securityManager_);
  }
  reader_->setEntityResolver(&resolver_);
}

SafeSax2Reader::~SafeSax2Reader() = default;

ScopedSax2Handlers::ScopedSax2Handlers(xercesc::SAX2XMLReader& reader,
                                       xercesc::ContentHandler& content,
                                       xercesc::ErrorHandler& errors,
                                       xercesc::LexicalHandler* lexical,
                                       xercesc::XMLDocumentHandler* advanced)
    : reader_(reader), advanced_(advanced) {
  reader_.setContentHandler(&content);
  reader_.setErrorHandler(&errors);
  reader_.setLexicalHandler(lexical);
  if (advanced_ != nullptr) reader_.installAdvDocHandler(advanced_);
}

ScopedSax2Handlers::~ScopedSax2Handlers() {
  if (advanced_ != nullptr) reader_.removeAdvDocHandler(advanced_);
  reader_.setLexicalHandler(nullptr);
  reader_.setErrorHandler(nullptr);
  reader_.setContentHandler(nullptr);
}

bool mayUseWellFormednessScanner(std::string_view xml) {
  if (xml.starts_with("\xEF\xBB\xBF")) xml.remove_prefix(3);
  if (xml.size() < 2 || xml[0] != '<' || xml[1] == '\0') return false;
  // Every '!' is looked at: a "<!DOCTYPE" inside a comment or a CDATA
  // section only costs the faster scanner.
  constexpr std::string_view kDoctype = "<!DOCTYPE";
  const char* const begin = xml.data();
  const char* const end = begin + xml.size();
  for (const char* bang = begin;
       (bang = static_cast<const char*>(
            std::memchr(bang, '!', static_cast<std::size_t>(end - bang)))) !=
       nullptr;
       ++bang) {
    if (bang != begin &&
        std::string_view(bang - 1, static_cast<std::size_t>(end - bang) + 1)
            .starts_with(kDoctype)) {
      return false;
    }
  }
  return true;
}

bool isAsciiCompatibleEncoding(std::string_view name) {
  const std::string text = comparableEncodingName(name);
  for (const std::string_view known :
       {"utf-8", "us-ascii", "iso-8859-1", "iso-8859-15", "windows-1252"}) {
    if (text == known) return true;
  }
  return false;
}

}  // namespace kavo::util::xml

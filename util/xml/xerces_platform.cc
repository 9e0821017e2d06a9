/*
 * Starts Xerces, builds configured SAX2 readers on it and lends them handlers for one parse. The
 * SafeSax2Reader constructor starts the platform itself, then fixes features, expansion limit and
 * resolver. ScopedSax2Handlers later attaches and detaches the caller's handlers without touching
 * that configuration.
 */
#include "util/xml/xerces_platform.h"

#include <mutex>
#include <stdexcept>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace kavo::util::xml {

void ensureXercesInitialized() {
  static std::once_flag once;
  // A throw leaves the flag unset, so the next call tries Initialize again. XMLException does not
  // derive from std::exception, hence the translation.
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

SafeSax2Reader::SafeSax2Reader() {
  // Must come first: Initialize sets up fgMemoryManager, which the factory call below passes on.
  ensureXercesInitialized();
  securityManager_.setEntityExpansionLimit(kEntityExpansionLimit);
  reader_.reset(xercesc::XMLReaderFactory::createXMLReader(
      xercesc::XMLPlatformUtils::fgMemoryManager, nullptr));
  using xercesc::XMLUni;
  reader_->setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
  reader_->setFeature(XMLUni::fgXercesSchema, false);
  reader_->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader_->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader_->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  reader_->setFeature(XMLUni::fgXercesLoadSchema, false);
  // Takes effect because validation is off; a validating Xerces parser loads the external DTD
  // whatever this says.
  reader_->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader_->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader_->setFeature(XMLUni::fgXercesSchemaFullChecking, false);
  reader_->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, false);
  reader_->setFeature(XMLUni::fgXercesCacheGrammarFromParse, false);
  // Xerces keeps this address and the resolver's, not copies; both members are declared before
  // reader_ and so are destroyed after it.
  reader_->setProperty(XMLUni::fgXercesSecurityManager, &securityManager_);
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
  // Advanced handlers collect in a list, so one left behind would be called again in the reader's
  // next parse.
  if (advanced_ != nullptr) reader_.removeAdvDocHandler(advanced_);
  reader_.setLexicalHandler(nullptr);
  reader_.setErrorHandler(nullptr);
  reader_.setContentHandler(nullptr);
}

}  // namespace kavo::util::xml

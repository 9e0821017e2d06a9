#ifndef KAVO_UTIL_XML_XERCES_PLATFORM_H_
#define KAVO_UTIL_XML_XERCES_PLATFORM_H_

// The one place that starts the Xerces-C platform and builds SAX2 readers
// that are safe on untrusted input. Every reader of the library is made by
// SafeSax2Reader; nothing else calls XMLPlatformUtils::Initialize or
// XMLReaderFactory directly.

#include <memory>
#include <xercesc/framework/XMLDocumentHandler.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax2/ContentHandler.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace kavo::util::xml {

// Initialises the Xerces-C platform once per process (thread-safe); later
// calls return at once. The platform stays up until the process ends.
// Throws std::runtime_error when Xerces cannot be initialised.
void ensureXercesInitialized();

// Refuses every external entity, DTD and schema: resolveEntity always
// answers null, and with default entity resolution disabled the parser then
// does not open the resource itself.
class RefusingEntityResolver : public xercesc::EntityResolver {
 public:
  xercesc::InputSource* resolveEntity(const XMLCh* publicId,
                                      const XMLCh* systemId) override;
};

// A SAX2 reader that never opens a file or URL named in its input and
// expands entities only up to kEntityExpansionLimit times per document (more
// is a fatal parse error), so that the expanded text stays within that
// multiple of the document's size. Predefined entities and character
// references do not count. Configuration: Xerces' conforming,
// non-validating scanner; source offsets on; no schema, no validation, no
// schema or external-DTD loading; namespaces and namespace prefixes on;
// default entity resolution off with RefusingEntityResolver installed; a
// SecurityManager with the expansion limit. The object owns the reader and
// everything the reader points to; handlers are the caller's to install.
// Not copyable; one thread at a time.
class SafeSax2Reader {
 public:
  static constexpr XMLSize_t kEntityExpansionLimit = 20;

  SafeSax2Reader();
  SafeSax2Reader(const SafeSax2Reader&) = delete;
  SafeSax2Reader& operator=(const SafeSax2Reader&) = delete;
  ~SafeSax2Reader();

  xercesc::SAX2XMLReader& reader() { return *reader_; }
  xercesc::SAX2XMLReader* operator->() { return reader_.get(); }

 private:
  RefusingEntityResolver resolver_;
  xercesc::SecurityManager securityManager_;
  std::unique_ptr<xercesc::SAX2XMLReader> reader_;
};

// Installs the handlers of one parse on a reader and takes them off again
// when destroyed, however the parse ends. The lexical and the advanced
// document handler may be null and are then left out. Reader and handlers
// must outlive the object.
class ScopedSax2Handlers {
 public:
  ScopedSax2Handlers(xercesc::SAX2XMLReader& reader,
                     xercesc::ContentHandler& content,
                     xercesc::ErrorHandler& errors,
                     xercesc::LexicalHandler* lexical = nullptr,
                     xercesc::XMLDocumentHandler* advanced = nullptr);
  ScopedSax2Handlers(const ScopedSax2Handlers&) = delete;
  ScopedSax2Handlers& operator=(const ScopedSax2Handlers&) = delete;
  ~ScopedSax2Handlers();

 private:
  xercesc::SAX2XMLReader& reader_;
  xercesc::XMLDocumentHandler* advanced_;
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XERCES_PLATFORM_H_

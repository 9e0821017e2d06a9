#include "comp/kavovyt2/io/erklaerungssteuer_reader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/io/erkl_eds_handler.h"
#include "comp/kavovyt2/io/erkl_nds_handler.h"
#include "comp/kavovyt2/io/reader_exception.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "platform/api/host_factory.h"
#include "util/xml/transcoding.h"
#include "util/xml/xerces_platform.h"
#include "util/xml/xml_encoding_handler.h"

namespace kavo::vyt2 {
namespace {

constexpr char kReadErklXmlDaten[] =
    "kavo::vyt2::ErklaerungssteuerReader::readErklXmlDaten";

std::unique_ptr<plugin2::IProgress> makeProgress(
    plugin2::IHostContext* context) {
  const auto factory =
      plugin2::hostFactory<plugin2::ProgressFactory>(plugin2::kFacilityProgress);
  return std::unique_ptr<plugin2::IProgress>(factory ? factory(context)
                                                     : nullptr);
}

// Source offsets do not count a UTF-8 byte order mark the parser skips.
std::size_t byteOrderMarkLength(const std::string& xml) {
  return std::string_view(xml).starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

std::string xercesMessage(const XMLCh* message) {
  return util::xml::transcodeToUtf8(message, util::xml::TranscoderHolder(),
                                    util::xml::kTranscodeFallback);
}

bool isWideEncoding(const std::string& name) {
  const std::string text = util::xml::comparableEncodingName(name);
  for (const std::string_view wide : {"utf-16", "utf-32", "ucs-", "iso-10646"}) {
    if (text.starts_with(wide)) return true;
  }
  return false;
}

// Refuses an XML declaration whose encoding does not fit the bytes: the
// parser would otherwise decode a "UTF-16" document of single bytes as
// UTF-8 without a word.
class EncodingCheck : public util::xml::AbstractXmlDocumentHandler {
 public:
  void XMLDecl(const XMLCh* /*versionStr*/, const XMLCh* encodingStr,
               const XMLCh* /*standaloneStr*/,
               const XMLCh* autoEncodingStr) override {
    if (encodingStr == nullptr || *encodingStr == 0 ||
        autoEncodingStr == nullptr || *autoEncodingStr == 0) {
      return;
    }
    const std::string declared = xercesMessage(encodingStr);
    const std::string detected = xercesMessage(autoEncodingStr);
    if (isWideEncoding(declared) != isWideEncoding(detected)) {
      throw util::xml::WrongEncodingException(
          "Falsches Encoding der XML-Daten: \"" + declared +
          "\". Die Daten sind als \"" + detected + "\" kodiert");
    }
  }
};

// Building a parser costs about as much as parsing a small declaration:
// the reads of one thread share one, configured for them once.
std::unique_ptr<util::xml::SafeSax2Reader>& threadParser() {
  thread_local std::unique_ptr<util::xml::SafeSax2Reader> parser;
  if (!parser) {
    parser = std::make_unique<util::xml::SafeSax2Reader>();
    // xmlns attributes are no attributes of the formats.
    (*parser)->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpacePrefixes, false);
  }
  return parser;
}

// The formats' elements have a handful of attributes; a parser that has
// read a start tag with more than this many is not kept for the next read.
constexpr XMLSize_t kMostAttributesKept = 64;

// Drops the thread's parser, when the parse ends however it ends, after an
// out-of-memory failure (which may have left it unusable) or a document
// that grew it: Xerces keeps room for the longest attribute list it met, and
// every later start tag would pay for it.
class ParserKeeping {
 public:
  ParserKeeping(std::unique_ptr<util::xml::SafeSax2Reader>& parser,
                const ErklHandler& handler)
      : parser_(parser), handler_(handler) {}
  ParserKeeping(const ParserKeeping&) = delete;
  ParserKeeping& operator=(const ParserKeeping&) = delete;
  ~ParserKeeping() {
    if (drop_ || handler_.mostAttributes() > kMostAttributesKept) {
      parser_.reset();
    }
  }
  void drop() { drop_ = true; }

 private:
  std::unique_ptr<util::xml::SafeSax2Reader>& parser_;
  const ErklHandler& handler_;
  bool drop_ = false;
};

}  // namespace

int32_t ErklaerungssteuerReader::readEds(
    plugin2::DataProcessingRequest& request,
    const velkarrules_46_0::IMetaDatenartVZApp& meta) {
  FunctionTrace trace(plugin2::kLogInfo,
                      "kavo::vyt2::ErklaerungssteuerReader::readEds");
  return read(request, meta, Format::kEds);
}

int32_t ErklaerungssteuerReader::readNds(
    plugin2::DataProcessingRequest& request,
    const velkarrules_46_0::IMetaDatenartVZApp& meta) {
  FunctionTrace trace(plugin2::kLogInfo,
                      "kavo::vyt2::ErklaerungssteuerReader::readNds");
  return read(request, meta, Format::kNds);
}

int32_t ErklaerungssteuerReader::read(
    plugin2::DataProcessingRequest& request,
    const velkarrules_46_0::IMetaDatenartVZApp& meta, Format format) {
  auto erkl = std::make_unique<VYTErklDaten>();
  const std::string& xml = request.getXmlText();
  const int32_t result =
      readErklXmlDaten(*erkl, format == Format::kNds, xml, meta);
  if (result != 0) return result;

  auto blocks = std::make_unique<VYTNutzdatenListe>();
  blocks->add(std::move(erkl));
  // A document without DatenTeil, or with the Nutzdatenblock not first,
  // leaves the end before the start: the span is then empty. Offsets never
  // reach beyond the text.
  const std::size_t base = byteOrderMarkLength(xml);
  const std::size_t start =
      std::min<std::size_t>(base + datenblockStart_, xml.size());
  const std::size_t end = std::min<std::size_t>(
      std::max<std::size_t>(base + datenblockEnde_, start), xml.size());
  request.setNutzdaten(std::move(blocks));
  request.setNutzdatenSpan(xml.data() + start, end - start);
  return 0;
}

int32_t ErklaerungssteuerReader::readErklXmlDaten(
    VYTErklDaten& erkl, bool nds, const std::string& xml,
    const velkarrules_46_0::IMetaDatenartVZApp& meta) {
  FunctionTrace trace(plugin2::kLogInfo, kReadErklXmlDaten);
  const auto length = static_cast<int64_t>(xml.size());
  const std::unique_ptr<plugin2::IProgress> progress = makeProgress(context_);
  if (progress) {
    progress->report(plugin2::kProgressReadingXml, 0,
                     static_cast<int32_t>(length));
  }

  // XML allows no NUL character, and a text cut at one would hide the rest.
  if (const std::size_t nul = xml.find('\0'); nul != std::string::npos) {
    logMessage(plugin2::kLogError, "XML Reader: NUL-Byte an Offset ", nul);
    return kReadError;
  }
  const int32_t result = parse(erkl, nds, xml, meta, progress.get());
  if (result != 0) return result;
  if (progress) {
    progress->report(plugin2::kProgressReadingXml, static_cast<int32_t>(length),
                     static_cast<int32_t>(length));
  }
  return 0;
}

int32_t ErklaerungssteuerReader::parse(
    VYTErklDaten& erkl, bool nds, const std::string& xml,
    const velkarrules_46_0::IMetaDatenartVZApp& meta,
    plugin2::IProgress* progress) {
  const auto length = static_cast<int64_t>(xml.size());
  std::unique_ptr<util::xml::SafeSax2Reader>& parser = threadParser();
  xercesc::SAX2XMLReader& reader = parser->reader();
  std::unique_ptr<ErklHandler> handler;
  if (nds) {
    handler = std::make_unique<ErklNdsHandler>(erkl, length, progress, reader);
  } else {
    handler = std::make_unique<ErklEdsHandler>(erkl, length, progress, reader);
  }
  handler->setMeta(meta, fieldPaths_);
  ParserKeeping keeping(parser, *handler);
  EncodingCheck encodingCheck;
  xercesc::MemBufInputSource source(
      reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
      "EDS (in memory)", false);
  source.setCopyBufToStream(false);

  try {
    const util::xml::ScopedSax2Handlers handlers(reader, *handler, *handler,
                                                 nullptr, &encodingCheck);
    reader.parse(source);
  } catch (const ReaderException& e) {
    logMessage(plugin2::kLogError, "XML Reader: ", e.what());
    return e.getCode();
  } catch (const xercesc::OutOfMemoryException&) {
    logMessage(plugin2::kLogError, kReadErklXmlDaten,
               ": Nicht genuegend Arbeitsspeicher ");
    keeping.drop();
    throw std::bad_alloc();
  } catch (const std::exception& e) {
    logMessage(plugin2::kLogError, "XML Reader: ", e.what());
    return kReadError;
  } catch (const xercesc::XMLException& e) {
    logMessage(plugin2::kLogError, "XML Reader: ",
               xercesMessage(e.getMessage()));
    return kReadError;
  } catch (const xercesc::SAXException& e) {
    logMessage(plugin2::kLogError, "XML Reader: ",
               xercesMessage(e.getMessage()));
    return kReadError;
  } catch (...) {
    logMessage(plugin2::kLogError, "Exception in ", kReadErklXmlDaten);
    keeping.drop();
    throw;
  }
  datenblockStart_ = handler->getDatenblockStart();
  datenblockEnde_ = handler->getDatenblockEnde();
  return 0;
}

}  // namespace kavo::vyt2

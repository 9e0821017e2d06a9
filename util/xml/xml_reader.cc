/*
 * Drives a progressive SAX2 parse over the caller's buffer and turns it into a result set. readXml
 * sets up the context or picks up a paused one, builds a fresh handler and steps the parser until
 * the document ends, the handler asks to stop or an exception arrives. The step's start offset has
 * to reach the handler before the step runs, because the handler cuts its slices from it. A parse
 * that fails or goes too deep clears the context's `more`, so a later call with that context reads
 * nothing. readXmlValue is a one-query read on top of this.
 */
#include "util/xml/xml_reader.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "util/string_utils.h"
#include "util/xml/transcoding.h"
#include "util/xml/xml_encoding_handler.h"
#include "util/xml/xml_reader_handler.h"

namespace kavo::util::xml {
namespace {

// Whether the parser, decoding `data` with the expected encoding (or the
// one it detects), skips a UTF-8 byte order mark at its start.
bool skipsUtf8ByteOrderMark(const char* data, std::size_t length,
                            const std::string& expectedEncoding) {
  // The length is tested first, so the three-byte view never reaches past a shorter buffer.
  if (length < 3 || std::string_view(data, 3) != "\xEF\xBB\xBF") return false;
  const std::string expected = comparableEncodingName(expectedEncoding);
  // Under any other forced encoding the answer is false and the offset base stays 0.
  return expected.empty() || expected == "utf-8" || expected == "utf8";
}

// Installs the encoding check for the first parse step, which reads the
// prolog and with it the only XML declaration the reader reports (external
// entities are never read). Later steps then pass no event through it.
class EncodingCheckGuard {
 public:
  EncodingCheckGuard(xercesc::SAX2XMLReader& reader,
                     XmlEncodingHandler& encodingHandler)
      : reader_(reader), encodingHandler_(encodingHandler) {
    reader_.installAdvDocHandler(&encodingHandler_);
  }
  EncodingCheckGuard(const EncodingCheckGuard&) = delete;
  EncodingCheckGuard& operator=(const EncodingCheckGuard&) = delete;
  // Runs also when parseFirst throws. The encoding handler is a local of readXml while the reader
  // may live on in the caller's context, which would otherwise keep a pointer to a dead object.
  ~EncodingCheckGuard() { reader_.removeAdvDocHandler(&encodingHandler_); }

 private:
  xercesc::SAX2XMLReader& reader_;
  XmlEncodingHandler& encodingHandler_;
};

}  // namespace

XmlResultSet readXml(const char* data, std::size_t length,
                     const XmlQueryNode& queries, std::string_view contextPath,
                     XmlReaderContext* context,
                     const std::string& expectedEncoding) {
  // Holds the context of a one-shot read. It may die at the return because the matched slices
  // point into `data`, not into the context.
  std::unique_ptr<XmlReaderContext> owned;
  if (context == nullptr) {
    owned = std::make_unique<XmlReaderContext>();
    context = owned.get();
  }
  XmlReaderContext& ctx = *context;

  // The reader doubles as the mark of a started parse. On later calls the parser goes on reading
  // the buffer given first, and `data` and `length` serve only to cut slices, so they must be the
  // same as before.
  const bool firstCall = ctx.reader == nullptr;
  if (firstCall) {
    ctx.reader = std::make_unique<SafeSax2Reader>();
    ctx.inputSource = std::make_unique<xercesc::MemBufInputSource>(
        reinterpret_cast<const XMLByte*>(data), length, "XML Document", false,
        xercesc::XMLPlatformUtils::fgMemoryManager);
    // The caller's buffer outlives the parse (see the header); the parser
    // reads it in place instead of copying it first.
    ctx.inputSource->setCopyBufToStream(false);
    if (skipsUtf8ByteOrderMark(data, length, expectedEncoding)) {
      ctx.offsetBase = 3;
    }
    // The parser knows an encoding only by its bare name.
    const std::string encodingName = trim(expectedEncoding, kWhitespace);
    // An empty name sets nothing and leaves the encoding to the parser's own detection.
    if (!encodingName.empty()) {
      const XercesString encoding =
          transcodeFromUtf8(encodingName, ctx.transcoder);
      ctx.inputSource->setEncoding(encoding.get());
    }
  } else if (!ctx.more) {
    // Also reached after an earlier error: the call gets no records, and that error is not
    // reported again.
    return XmlResultSet(std::vector<XmlResultNode>(), ctx.documentEncoding);
  }

  // Matches and limits start afresh in each call. The open elements and sibling counts live in the
  // context, so an element opened before a pause can still be recorded when it ends in a later
  // call.
  XmlReaderHandler handler(data, length, queries, contextPath, ctx);
  XmlEncodingHandler encodingHandler(expectedEncoding, ctx.transcoder);
  xercesc::SAX2XMLReader& reader = ctx.reader->reader();

  try {
    const ScopedSax2Handlers handlers(reader, handler, handler, &handler);
    bool more;
    if (firstCall) {
      {
        EncodingCheckGuard check(reader, encodingHandler);
        more = reader.parseFirst(*ctx.inputSource, ctx.scanToken);
      }
      // Kept in the context so that later calls report it too. If parseFirst throws, this line is
      // skipped and the context still holds its default, "UTF-8".
      ctx.documentEncoding = encodingHandler.getFoundEncoding();
    } else {
      more = ctx.more;
    }
    while (more) {
      // With a byte order mark, a parser offset of 10 becomes 13, the place of the same byte in
      // `data`.
      ctx.lastOffset = reader.getSrcOffset() + ctx.offsetBase;
      handler.setStepStart(ctx.lastOffset);
      more = reader.parseNext(ctx.scanToken);
      // The stop flag is seen only between steps, so remaining events of the current step still
      // reach the handler. `more` keeps the parser's answer, which lets a later call resume here.
      if (handler.stopped()) break;
    }
    ctx.more = more && !handler.tooDeep();
  } catch (const WrongEncodingException& e) {
    ctx.more = false;
    return XmlResultSet(XmlResultSet::kStatusEncoding, e.what());
  } catch (const xercesc::OutOfMemoryException&) {
    ctx.more = false;
    throw std::bad_alloc();
  } catch (const xercesc::XMLException& e) {
    ctx.more = false;
    return XmlResultSet(XmlResultSet::kStatusParserException,
                        "Fehler beim Einlesen der XML-Daten. Code: " +
                            std::to_string(static_cast<int>(e.getCode())) +
                            " Nachricht: \"" +
                            transcodeToUtf8(e.getMessage(), ctx.transcoder,
                                            kTranscodeFallback) +
                            "\"");
  } catch (const xercesc::SAXParseException& e) {
    ctx.more = false;
    // Records matched before the error go out with the status, so a result can hold both an error
    // and values.
    return XmlResultSet(XmlResultSet::kStatusSyntaxError,
                        "Fehler beim Einlesen der XML-Daten in Zeile " +
                            std::to_string(e.getLineNumber()) + " Spalte " +
                            std::to_string(e.getColumnNumber()) +
                            ". Nachricht: \"" +
                            transcodeToUtf8(e.getMessage(), ctx.transcoder,
                                            kTranscodeFallback) +
                            "\"",
                        handler.takeTopLevelRecords(), ctx.documentEncoding);
  } catch (...) {
    // The parser has given up this parse: it must not be resumed.
    ctx.more = false;
    throw;
  }
  // Excess depth is a flag and not an exception: the loop has ended normally by now, and the
  // status is set here.
  if (handler.tooDeep()) {
    return XmlResultSet(XmlResultSet::kStatusSyntaxError,
                        "Fehler beim Einlesen der XML-Daten: Die Elemente "
                        "sind tiefer als " +
                            std::to_string(ctx.maxDepth) +
                            " Ebenen verschachtelt",
                        handler.takeTopLevelRecords(), ctx.documentEncoding);
  }
  return XmlResultSet(handler.takeTopLevelRecords(), ctx.documentEncoding);
}

std::string readXmlValue(const char* data, std::size_t length,
                         const std::string& path) {
  XmlQueryNode root;
  // The limit of 1 lets the handler stop the parse once the value is found, so broken markup in
  // later steps goes unnoticed.
  const std::size_t index = root.addQuery(XmlQueryNode(path, 1));
  const XmlResultSet result = readXml(data, length, root, "", nullptr, "");
  const std::string prefix =
      "Fehler beim Lesen der XML-Daten (XPath: " + path + "): ";
  // An error alone is not enough to throw: a value recorded before it still counts.
  if (result.hasError() && !result.hasValue(index)) {
    throw std::runtime_error(prefix + result.getMessage());
  }
  try {
    return result.getValue(index);
  } catch (const XmlResultSet::ParseException& e) {
    throw std::runtime_error(prefix + e.what());
  }
}

}  // namespace kavo::util::xml

/*
 * Converts between XMLCh strings and byte strings through the transcoder kept in a
 * TranscoderHolder. Towards bytes, pure ASCII takes a short cut and other text goes through the
 * transcoder, whose errors are handled by mode. Towards XMLCh, the result is written into memory
 * of the parser's manager, owned by an XercesString.
 */
#include "util/xml/transcoding.h"

#include <stdexcept>
#include <vector>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "util/xml/xerces_platform.h"

namespace kavo::util::xml {
namespace {

constexpr XMLSize_t kBlockSize = 4096;

std::string fallback(const XMLCh* text, XMLSize_t length) {
  std::string out;
  out.reserve(length);
  for (XMLSize_t i = 0; i < length; ++i) {
    out.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
  }
  return out;
}

}  // namespace

TranscoderHolder::TranscoderHolder() : TranscoderHolder("UTF-8") {}

TranscoderHolder::TranscoderHolder(const char* encoding) {
  // Has to come first: the platform's initialisation sets up fgTransService and fgMemoryManager,
  // used below.
  ensureXercesInitialized();
  try {
    xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
    xercesc::XMLTranscoder* transcoder =
        xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            encoding, code, kBlockSize,
            xercesc::XMLPlatformUtils::fgMemoryManager);
    // The holder then stays empty, which callers can test with its bool operator.
    if (code != xercesc::XMLTransService::Ok) {
      delete transcoder;
      return;
    }
    transcoder_.reset(transcoder);
  } catch (const xercesc::OutOfMemoryException&) {
    transcoder_.reset();
  }
}

std::string transcodeToUtf8(const XMLCh* text, const TranscoderHolder& holder,
                            int32_t errorMode) {
  return transcodeToUtf8(text, kUpToTerminator, holder, errorMode);
}

std::string transcodeToUtf8(const XMLCh* text, int64_t length,
                            const TranscoderHolder& holder, int32_t errorMode) {
  if (length == 0 || text == nullptr) return std::string();
  const XMLSize_t count = length < 0 ? xercesc::XMLString::stringLen(text)
                                     : static_cast<XMLSize_t>(length);
  if (count == 0) return std::string();
  // ASCII converts to the same bytes without the transcoder.
  bool ascii = true;
  // After the loop, and if ascii still holds, end is the number of units before the first zero or
  // count. For 'A', 0, 'B' with length 3 it is 1.
  XMLSize_t end = 0;
  for (; end < count && ascii && text[end] != 0; ++end) ascii = text[end] < 0x80;
  if (ascii) return fallback(text, end);
  // OutOfMemoryException does not derive from XMLException, so it needs its own handler.
  try {
    xercesc::TranscodeToStr converted(
        text, count, holder.get(), xercesc::XMLPlatformUtils::fgMemoryManager);
    const auto* bytes = reinterpret_cast<const char*>(converted.str());
    if (bytes == nullptr) return std::string();
    const std::string_view all(bytes, converted.length());
    // The bytes belong to converted and are freed with it, so they are copied here, up to the
    // first zero.
    return std::string(all.substr(0, all.find('\0')));
  } catch (const xercesc::OutOfMemoryException&) {
    return std::string();
  } catch (const xercesc::XMLException& e) {
    if (errorMode == kTranscodeFallback) return fallback(text, count);
    if (errorMode == kTranscodeThrow) {
      // The parser's message is converted in kTranscodeEmpty mode, so a second failure yields an
      // empty message and does not throw again from within this handler.
      throw std::runtime_error(
          "Fehler beim Transkodieren von Unicode: \"" +
          transcodeToUtf8(e.getMessage(), kUpToTerminator, holder,
                          kTranscodeEmpty) +
          "\" Fehlercode: " + std::to_string(static_cast<int>(e.getCode())));
    }
    return std::string();
  }
}

XercesString::~XercesString() {
  // Null after a move, when the new owner releases the text.
  if (text_ != nullptr) {
    xercesc::XMLString::release(&text_,
                                xercesc::XMLPlatformUtils::fgMemoryManager);
  }
}

XercesString transcodeFromUtf8(std::string_view text,
                               const TranscoderHolder& holder) {
  return transcodeFromUtf8(text.data(), text.size(), holder);
}

XercesString transcodeFromUtf8(const char* text,
                               const TranscoderHolder& holder) {
  return transcodeFromUtf8(std::string_view(text != nullptr ? text : ""),
                           holder);
}

XercesString transcodeFromUtf8(const char* data, std::size_t length,
                               const TranscoderHolder& holder) {
  xercesc::MemoryManager* memory = xercesc::XMLPlatformUtils::fgMemoryManager;
  // A UTF-8 sequence never needs more UTF-16 units than it has bytes (four bytes give two units),
  // so length + 1 leaves room for the terminator. Taking ownership before converting frees the
  // block if the transcoder throws.
  XercesString result(
      static_cast<XMLCh*>(memory->allocate((length + 1) * sizeof(XMLCh))));
  // The transcoder stores here how many bytes each unit came from, so it needs an entry for each
  // of the length + 1 units allowed below.
  std::vector<unsigned char> sizes(length + 2, 0);
  XMLSize_t eaten = 0;
  const XMLSize_t produced = length == 0
                                 ? 0
                                 : holder.get()->transcodeFrom(
                                       reinterpret_cast<const XMLByte*>(data),
                                       length, const_cast<XMLCh*>(result.get()),
                                       length + 1, eaten, sizes.data());
  // The transcoder writes no terminator. For empty input this is the only write, and data is not
  // read.
  const_cast<XMLCh*>(result.get())[produced] = 0;
  return result;
}

}  // namespace kavo::util::xml

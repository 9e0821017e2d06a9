#ifndef KAVO_UTIL_XML_TRANSCODING_H_
#define KAVO_UTIL_XML_TRANSCODING_H_

// Conversion between the parser's UTF-16 strings (XMLCh) and the library's
// UTF-8 byte strings through the parser's own UTF-8 transcoder.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <xercesc/util/TransService.hpp>

namespace kavo::util::xml {

// Shared handle to one UTF-8 transcoder of the parser; copies share it and
// the last copy deletes it. Empty when the parser could not provide one
// (the conversions below then must not be called with it). Constructing one
// initialises the parser platform if needed.
class TranscoderHolder {
 public:
  TranscoderHolder();
  // A transcoder for another encoding, for the same conversions.
  explicit TranscoderHolder(const char* encoding);

  xercesc::XMLTranscoder* get() const { return transcoder_.get(); }
  explicit operator bool() const { return transcoder_ != nullptr; }

 private:
  std::shared_ptr<xercesc::XMLTranscoder> transcoder_;
};

// What transcodeToUtf8 does when the parser reports a transcoding error.
enum TranscodeErrorMode : int32_t {
  // Convert by hand: code units below 0x80 kept, all others become '?'.
  kTranscodeFallback = 0,
  // Throw std::runtime_error with the parser's message and code.
  kTranscodeThrow = 1,
  // Return the empty string (also every other value).
  kTranscodeEmpty = 2,
};

// Length -1 in the two-argument form: up to the terminating zero.
inline constexpr int64_t kUpToTerminator = -1;

// Parser text to UTF-8. A null text, or length 0, gives the empty string
// without touching the transcoder; out of parser memory gives the empty
// string in every mode.
std::string transcodeToUtf8(const XMLCh* text, const TranscoderHolder& holder,
                            int32_t errorMode);
std::string transcodeToUtf8(const XMLCh* text, int64_t length,
                            const TranscoderHolder& holder, int32_t errorMode);

// Owns a zero-terminated parser string allocated from the parser's default
// memory manager and releases it there.
class XercesString {
 public:
  explicit XercesString(XMLCh* text) : text_(text) {}
  XercesString(XercesString&& other) noexcept : text_(other.text_) {
    other.text_ = nullptr;
  }
  XercesString(const XercesString&) = delete;
  XercesString& operator=(const XercesString&) = delete;
  XercesString& operator=(XercesString&&) = delete;
  ~XercesString();

  const XMLCh* get() const { return text_; }

 private:
  XMLCh* text_;
};

// UTF-8 to parser text. Exceptions of the transcoder (malformed UTF-8)
// pass through.
XercesString transcodeFromUtf8(std::string_view text,
                               const TranscoderHolder& holder);
XercesString transcodeFromUtf8(const char* text,
                               const TranscoderHolder& holder);
XercesString transcodeFromUtf8(const char* data, std::size_t length,
                               const TranscoderHolder& holder);

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_TRANSCODING_H_

#ifndef KAVO_UTIL_PUNYCODE_H_
#define KAVO_UTIL_PUNYCODE_H_

// Punycode (Bootstring with the standard parameters) and the conversion of
// the domain labels of e-mail addresses between their ASCII form ("xn--"
// followed by Punycode) and UTF-8. Code points are 16 bits wide: a decoded
// code point above U+FFFF keeps only its low 16 bits.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kavo::util::utf8str {

// Raised by punycodeDecode and punycodeEncode; carries the message only.
class PunycodeException : public std::runtime_error {
 public:
  explicit PunycodeException(const std::string& message);
  ~PunycodeException() override;
};

// Decodes every domain label that starts with "xn--" (case-sensitive). On
// success `result` is the converted address and the answer is true; when a
// label does not decode or the result is not valid UTF-8, `result` is the
// address unchanged and the answer is false.
bool emailToUnicode(std::string_view address, std::string& result);

// Encodes every domain label that holds a non-basic code point. An address
// that is not valid UTF-8, has a domain label of more than 63 octets, or a
// label that fails to encode, gives an empty `result` and false.
bool emailToAscii(std::string_view address, std::string& result);

// The address with each domain label replaced by `convert` of it. The local
// part runs up to and including the last '@' (none: the whole text is the
// domain); labels are split at '.', empty labels kept. Exceptions of
// `convert` pass through.
std::string convertEmailDomain(
    std::string_view address,
    const std::function<std::string(std::string_view)>& convert);

// A label starting with "xn--": the decoding of the rest; any other label
// unchanged.
std::string decodeLabel(std::string_view label);

// A label with a non-basic code point (or an undecodable byte): "xn--" and
// the encoding of the lower-cased label; any other label unchanged.
std::string encodeLabel(std::string_view label);

// Punycode to UTF-8 and back; both throw PunycodeException.
std::string punycodeDecode(std::string_view input);
std::string punycodeEncode(std::string_view input);

}  // namespace kavo::util::utf8str

#endif  // KAVO_UTIL_PUNYCODE_H_

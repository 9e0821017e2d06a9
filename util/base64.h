#ifndef KAVO_UTIL_BASE64_H_
#define KAVO_UTIL_BASE64_H_

// Base64 decoding with the standard alphabet and '=' padding. CR and LF are
// skipped wherever they stand; characters outside the alphabet are not an
// error (they decode like '/'). The only failures are a count of characters
// (without CR and LF) that is not a multiple of four, reported as
// std::runtime_error("Invalid source, size is not a multiple of 4"), and null
// pointers handed to base64DecodeInto ("Invalid parameter").

#include <cstddef>
#include <string>
#include <string_view>

namespace kavo::util {

// The decoded bytes of `text` (any byte value, zero included).
std::string base64Decode(std::string_view text);

// Decodes `length` characters at `source` into `buffer`, which must hold
// base64DecodedSize of the character count without line breaks, and returns
// the number of bytes that count. The length is checked before anything is
// written.
std::size_t base64DecodeInto(unsigned char* buffer, const char* source,
                             std::size_t length);

// (length + 3) / 4 * 3 for a multiple of four; throws otherwise.
std::size_t base64DecodedSize(std::size_t length);

}  // namespace kavo::util

#endif  // KAVO_UTIL_BASE64_H_

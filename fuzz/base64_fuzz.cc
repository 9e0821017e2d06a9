// Base64 decoding: both forms must agree, never read or write out of
// bounds, and fail only with the documented runtime error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string decoded;
  bool failed = false;
  try {
    decoded = kavo::util::base64Decode(text);
  } catch (const std::runtime_error&) {
    failed = true;
  }

  std::size_t significant = 0;
  for (char c : text) significant += (c != '\r' && c != '\n');
  std::vector<unsigned char> buffer(significant / 4 * 3 + 1);
  try {
    const std::size_t count =
        kavo::util::base64DecodeInto(buffer.data(), text.data(), text.size());
    if (failed || count > significant / 4 * 3 ||
        std::string(buffer.begin(), buffer.begin() + count) != decoded) {
      std::abort();
    }
  } catch (const std::runtime_error&) {
    if (!failed) std::abort();
  }
  return 0;
}

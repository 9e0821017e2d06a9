// Punycode decoding and the e-mail domain conversions: no crash, only the
// documented exception, and the reported results hold their contracts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "util/punycode.h"
#include "util/utf8_text.h"

using kavo::util::utf8str::PunycodeException;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::string decoded = kavo::util::utf8str::punycodeDecode(text);
    if (decoded.size() > 3 * text.size()) std::abort();
  } catch (const PunycodeException&) {
  }
  try {
    kavo::util::utf8str::punycodeEncode(text);
  } catch (const PunycodeException&) {
  }

  std::string unicode;
  if (kavo::util::utf8str::emailToUnicode(text, unicode)) {
    if (!kavo::util::isValidUtf8(unicode)) std::abort();
  } else if (unicode != text) {
    std::abort();
  }
  std::string ascii;
  if (!kavo::util::utf8str::emailToAscii(text, ascii) && !ascii.empty()) {
    std::abort();
  }
  return 0;
}

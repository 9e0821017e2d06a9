#include "rules/fieldtypes/legal_char_tester.h"

#include "util/utf8_text.h"

namespace velkarrules_46_0 {
namespace {

// Bytes of the shortest UTF-8 form of a code point.
std::size_t shortestForm(uint16_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  return 3;
}

bool isSurrogate(uint16_t codePoint) {
  return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

}  // namespace

LegalCharTester::LegalCharTester(const ErlaubteZeichen* erlaubt) {
  if (erlaubt == nullptr) return;
  for (const uint16_t codePoint : *erlaubt) erlaubt_.set(codePoint);
}

bool LegalCharTester::isLegal(std::string_view wert) const {
  std::size_t position = 0;
  while (position < wert.size()) {
    const unsigned char byte = static_cast<unsigned char>(wert[position]);
    if (byte < 0x80) {
      // A one-byte code point is always well-formed.
      if (!erlaubt_[byte]) return false;
      ++position;
      continue;
    }
    const std::size_t start = position;
    const uint16_t codePoint = kavo::util::decodeCodePoint(position, wert);
    if (codePoint == kavo::util::kInvalidCodePoint ||
        position == kavo::util::kNoPosition ||
        position - start != shortestForm(codePoint) ||
        isSurrogate(codePoint)) {
      return false;
    }
    if (!erlaubt_[codePoint]) return false;
  }
  return true;
}

}  // namespace velkarrules_46_0

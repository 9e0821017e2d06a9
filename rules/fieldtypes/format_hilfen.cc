#include "rules/fieldtypes/format_hilfen.h"

#include <cstring>
#include <locale>
#include <stdexcept>
#include <utility>

#include "util/utf8_text.h"

namespace velkarrules_46_0 {

std::string rowText(const char* text) {
  return text == nullptr ? std::string() : std::string(text);
}

std::vector<std::string> rowList(const char* const* liste) {
  std::vector<std::string> texte;
  if (liste == nullptr) return texte;
  for (; *liste != nullptr; ++liste) texte.emplace_back(*liste);
  return texte;
}

int32_t equalsIgnoringCase(const std::string& a, const std::string& b) {
  const std::locale locale;
  const auto& ctype = std::use_facet<std::ctype<char>>(locale);
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(ctype.toupper(a[i]));
    const auto y = static_cast<unsigned char>(ctype.toupper(b[i]));
    if (x < y) return -1;
    if (y < x) return 1;
  }
  if (a.size() < b.size()) return -1;
  if (b.size() < a.size()) return 1;
  return 0;
}

bool isAscii(std::string_view text) {
  const char* byte = text.data();
  std::size_t rest = text.size();
  uint64_t oder = 0;
  for (; rest >= sizeof(uint64_t);
       byte += sizeof(uint64_t), rest -= sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, byte, sizeof(word));
    oder |= word;
  }
  for (; rest > 0; ++byte, --rest) oder |= static_cast<unsigned char>(*byte);
  return (oder & 0x8080808080808080u) == 0;
}

FormatPattern::FormatPattern(std::string text) : text_(std::move(text)) {
  if (text_.empty()) return;
  try {
    compiled_.emplace(text_);
  } catch (const std::runtime_error&) {
    // Raised by passt, where the check of a value needs the pattern.
  }
}

bool FormatPattern::passt(std::string_view wert) const {
  if (text_.empty()) return false;
  if (!compiled_) {
    throw std::runtime_error("Pattern " + text_ + " nicht valide");
  }
  return matchesWhole(*compiled_, wert);
}

int32_t valueLength(const std::string& wert) {
  if (isAscii(wert)) return static_cast<int32_t>(wert.size());
  // The decoder yields kInvalidCodePoint both for a malformed byte, where it
  // moves on by one byte, and for the well-formed U+FFFF, which counts one.
  int32_t laenge = 0;
  for (std::size_t position = 0; position < wert.size(); ++laenge) {
    if (static_cast<unsigned char>(wert[position]) < 0x80) {
      ++position;
      continue;
    }
    const std::size_t start = position;
    if (kavo::util::decodeCodePoint(position, wert) ==
            kavo::util::kInvalidCodePoint &&
        position - start == 1) {
      return static_cast<int32_t>(wert.size());
    }
  }
  return laenge;
}

}  // namespace velkarrules_46_0

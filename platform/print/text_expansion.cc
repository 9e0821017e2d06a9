#include "platform/print/text_expansion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "util/utf8_text.h"

namespace kavo::host::print {
namespace {

// A deferred reference is kept as kDeferStart name kDeferEnd; print-class
// values lose these two bytes, so no value can forge one.
constexpr char kDeferStart = '\x01';
constexpr char kDeferEnd = '\x02';

std::string literal(std::string text) {
  std::replace(text.begin(), text.end(), kDeferStart, ' ');
  std::replace(text.begin(), text.end(), kDeferEnd, ' ');
  return text;
}

std::string expand(const VariableStore& store, std::string_view text,
                   int depth);

std::string lookup(const VariableStore& store, const std::string& name,
                   int depth) {
  std::string text;
  bool fromTemplate = false;
  if (!store.lookupText(name, text, fromTemplate)) return {};
  if (!fromTemplate) return literal(std::move(text));
  if (depth >= kMaxExpansionDepth) return {};
  return expand(store, text, depth + 1);
}

std::string expand(const VariableStore& store, std::string_view text,
                   int depth) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const bool deferred = text.compare(i, 3, "\\${") == 0;
    const std::size_t open = deferred ? i + 1 : i;
    if (text.compare(open, 2, "${") == 0) {
      const std::size_t close = text.find('}', open + 2);
      if (close != std::string_view::npos) {
        const std::string name(text.substr(open + 2, close - open - 2));
        if (deferred) {
          out += kDeferStart;
          out += literal(name);
          out += kDeferEnd;
        } else {
          out += lookup(store, name, depth);
        }
        i = close + 1;
        continue;
      }
    }
    out += text[i] == kDeferStart || text[i] == kDeferEnd ? ' ' : text[i];
    ++i;
  }
  return out;
}

// WinAnsi bytes 0x80 to 0x9F by code point; 0 where the byte is unused.
constexpr std::array<uint16_t, 32> kWinAnsiHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char winAnsiByte(uint16_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (std::size_t i = 0; i < kWinAnsiHigh.size(); ++i) {
    if (kWinAnsiHigh[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string variableText(const VariableStore& store, const std::string& name) {
  return lookup(store, name, 0);
}

std::string expandTemplateText(const VariableStore& store,
                               std::string_view text) {
  return expand(store, text, 0);
}

std::string resolveDeferred(std::string_view text, const VariableStore& store) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = text.find(kDeferStart, i);
    const std::size_t end = start == std::string_view::npos
                                ? std::string_view::npos
                                : text.find(kDeferEnd, start);
    if (end == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, start - i));
    std::string value;
    bool fromTemplate = false;
    if (store.lookupText(std::string(text.substr(start + 1, end - start - 1)),
                         value, fromTemplate)) {
      out += toWinAnsi(literal(std::move(value)));
    }
    i = end + 1;
  }
  return out;
}

std::string toWinAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    const unsigned char byte = static_cast<unsigned char>(utf8[position]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++position;
      continue;
    }
    const uint16_t codePoint = util::decodeCodePoint(position, utf8);
    if (position == util::kNoPosition) break;
    out += codePoint == util::kInvalidCodePoint ? '?' : winAnsiByte(codePoint);
  }
  return out;
}

}  // namespace kavo::host::print

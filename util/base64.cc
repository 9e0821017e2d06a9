#include "util/base64.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace kavo::util {
namespace {

constexpr uint8_t kInvalid = 255;
constexpr uint8_t kPad = 64;

constexpr std::array<uint8_t, 128> makeDecodeTable() {
  std::array<uint8_t, 128> table{};
  for (auto& entry : table) entry = kInvalid;
  for (int i = 0; i < 26; ++i) {
    table['A' + i] = static_cast<uint8_t>(i);
    table['a' + i] = static_cast<uint8_t>(26 + i);
  }
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<uint8_t>(52 + i);
  table['+'] = 62;
  table['/'] = 63;
  table['='] = kPad;
  return table;
}

constexpr std::array<uint8_t, 128> kDecodeTable = makeDecodeTable();

uint32_t decodeValue(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 128 ? kDecodeTable[byte] : kInvalid;
}

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

std::size_t countSignificant(const char* source, std::size_t length) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (!isLineBreak(source[i])) ++count;
  }
  return count;
}

[[noreturn]] void throwBadLength() {
  throw std::runtime_error("Invalid source, size is not a multiple of 4");
}

// Writes three bytes per group into `out` and returns the sum of the group
// counts; a padded group in the middle thus leaves its filler bytes in place
// and the tail of the output is cut off by the caller.
std::size_t decode(unsigned char* out, const char* source, std::size_t length) {
  std::size_t written = 0;
  std::size_t counted = 0;
  uint32_t group[4];
  int filled = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (isLineBreak(source[i])) continue;
    group[filled++] = decodeValue(source[i]);
    if (filled < 4) continue;
    filled = 0;
    const uint32_t a = group[0], b = group[1], c = group[2], d = group[3];
    out[written] = static_cast<unsigned char>((a << 2) | ((b >> 4) & 3));
    out[written + 1] = static_cast<unsigned char>((b << 4) | ((c >> 2) & 0xF));
    out[written + 2] = static_cast<unsigned char>((c << 6) | (d & 0x3F));
    written += 3;
    if (d == kPad && c == kPad) {
      counted += 1;
    } else if (d == kPad) {
      counted += 2;
    } else {
      counted += 3;
    }
  }
  return counted;
}

}  // namespace

std::size_t base64DecodedSize(std::size_t length) {
  if (length % 4 != 0) throwBadLength();
  return (length + 3) / 4 * 3;
}

std::string base64Decode(std::string_view text) {
  const std::size_t significant = countSignificant(text.data(), text.size());
  std::string out(base64DecodedSize(significant), '\0');
  const std::size_t count = decode(reinterpret_cast<unsigned char*>(out.data()),
                                   text.data(), text.size());
  out.resize(count);
  return out;
}

std::size_t base64DecodeInto(unsigned char* buffer, const char* source,
                             std::size_t length) {
  if (buffer == nullptr || source == nullptr) {
    throw std::runtime_error("Invalid parameter");
  }
  base64DecodedSize(countSignificant(source, length));
  return decode(buffer, source, length);
}

}  // namespace kavo::util

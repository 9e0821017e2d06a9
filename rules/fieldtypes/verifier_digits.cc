#include "rules/fieldtypes/verifier_digits.h"

#include <cstdio>

#include "util/number_text.h"

namespace velkarrules_46_0::verifier {

namespace {

using kavo::util::isDigit;

bool isLetterOrDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ISO 7064 MOD 11,10 check digit over `digits`.
int32_t mod11_10CheckDigit(std::span<const int32_t> digits) {
  int32_t p = 10;
  for (int32_t d : digits) {
    int32_t s = (d + p) % 10;
    if (s == 0) s = 10;
    p = (2 * s) % 11;
  }
  return p == 1 ? 0 : 11 - p;
}

}  // namespace

std::vector<int32_t> ziffern(std::string_view text) {
  std::vector<int32_t> result;
  result.reserve(text.size());
  for (char c : text) {
    if (!isDigit(c)) return {};
    result.push_back(c - '0');
  }
  return result;
}

std::optional<int64_t> asNumber(std::string_view text) {
  if (!kavo::util::isDigits(text) || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

int64_t modulo(int64_t value, int64_t divisor) {
  int64_t r = value % divisor;
  return r < 0 ? r + divisor : r;
}

bool endsWithMod11_10CheckDigit(std::span<const int32_t> digits) {
  return digits.back() == mod11_10CheckDigit(digits.first(digits.size() - 1));
}

std::string asRegexLiteral(std::string_view text) {
  std::string result;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || isLetterOrDigit(c)) {
      result += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char buffer[12];
      std::snprintf(buffer, sizeof buffer, "\\x{%x}", byte);
      result += buffer;
    } else {
      result += '\\';
      result += c;
    }
  }
  return result;
}

}  // namespace velkarrules_46_0::verifier

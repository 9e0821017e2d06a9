/*
 * Converts numbers to text and back, and reshapes number text without converting it. Output uses
 * ',' as the decimal mark, and formatThousands adds '.' between groups. Parsing goes through
 * tryStrictCast, which the callers turn into an exception, an empty optional or a default value.
 * The text functions split a number into sign and magnitude, change the magnitude and put a minus
 * back, so a leading '+' is lost there, while formatThousands keeps it.
 */
#include "util/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include <boost/lexical_cast.hpp>

#include "util/string_utils.h"
#include "util/utf8_text.h"

namespace kavo::util {
namespace {

template <typename Integer>
std::string integerText(Integer value) {
  // The longest 64-bit value has 20 characters. to_chars writes no terminating null, so the string
  // is built up to result.ptr.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The precision counts significant digits, not decimals: with 4, 3.14159 gives "3,142" and 123456
// gives "1,235e+05". The classic locale guarantees a '.' to replace and no grouping marks.
std::string floatingText(double value, int precision) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(precision);
  out << value;
  std::string text = out.str();
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

[[noreturn]] void failConversion(const std::type_info& target) {
  throw boost::bad_lexical_cast(typeid(std::string), target);
}

template <typename Integer>
bool tryStrictCast(std::string_view text, Integer& value) {
  // from_chars reads an optional '-' and the digits, but no '+'; whatever
  // else stops it before the end.
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would pass, since from_chars accepts the '-' that is left.
    if (!text.empty() && text[0] == '-') return false;
  }
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // Both tests are needed: ec reports missing digits or a value out of range, while ptr catches
  // trailing text such as the 'x' in "12x".
  return result.ec == std::errc() && result.ptr == end;
}

template <typename Integer>
Integer strictCast(std::string_view text) {
  // Stays unset when the cast fails, so it may be read only after success.
  Integer value;
  if (!tryStrictCast(text, value)) failConversion(typeid(Integer));
  return value;
}

// Trimmed of whitespace, one leading '+' or '-' removed, trimmed again.
std::string withoutSign(std::string_view text) {
  std::string trimmed = trim(text, kWhitespace);
  if (!trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-')) {
    // The second trim lets blanks follow the sign, so "- 5" gives "5".
    return trim(std::string_view(trimmed).substr(1), kWhitespace);
  }
  return trimmed;
}

// withoutSign, or "0" when nothing remains.
std::string magnitude(std::string_view text) {
  std::string rest = withoutSign(text);
  if (rest.empty()) rest.push_back('0');
  return rest;
}

// `rest`, with a '-' in front when the trimmed text starts with one.
std::string withMinusOf(std::string_view text, std::string_view rest) {
  // The sign is read from the original text because `rest` has already lost it.
  const std::string trimmed = trim(text, kWhitespace);
  std::string out;
  out.reserve(rest.size() + 1);
  if (!trimmed.empty() && trimmed[0] == '-') out.push_back('-');
  out.append(rest);
  return out;
}

}  // namespace

std::string toString(short value) { return integerText(value); }
std::string toString(unsigned short value) { return integerText(value); }
std::string toString(int value) { return integerText(value); }
std::string toString(unsigned int value) { return integerText(value); }
std::string toString(long value) { return integerText(value); }
std::string toString(unsigned long value) { return integerText(value); }
std::string toString(long long value) { return integerText(value); }
std::string toString(unsigned long long value) { return integerText(value); }

std::string toString(std::va_list args) {
  std::va_list copy;
  // Reading from a copy leaves the caller's list at its position. The next argument must be an
  // int.
  va_copy(copy, args);
  const int value = va_arg(copy, int);
  va_end(copy);
  return integerText(value);
}

std::string toString(bool value) { return value ? "true" : "false"; }

std::string toString(float value) { return floatingText(value, 4); }

std::string toString(double value) { return floatingText(value, 13); }

std::string toString(double value, int32_t decimals) {
  // printf treats a negative precision as missing and would print six decimals, so it is raised to
  // 0.
  const int precision = std::max<int32_t>(decimals, 0);
  // The first call only measures. The buffer then needs one more byte for the terminating null,
  // which the resize below cuts off again.
  const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
  if (length < 0) throw std::length_error("Zahl nicht darstellbar");
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", precision, value);
  text.resize(static_cast<std::size_t>(length));
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

int32_t toInt(std::string_view text) { return strictCast<int32_t>(text); }

int32_t toLong(std::string_view text) { return strictCast<int32_t>(text); }

uint32_t toUInt(std::string_view text) {
  // The conversion refuses a sign '-' for an unsigned target.
  return strictCast<uint32_t>(text);
}

int32_t toInt(std::string_view text, int32_t defaultValue) {
  return tryToInt(text).value_or(defaultValue);
}

std::optional<int32_t> tryToInt(std::string_view text) {
  int32_t value;
  if (!tryStrictCast(text, value)) return std::nullopt;
  return value;
}

bool toBool(std::string_view text) {
  // The text is compared whole and without trimming, so " true" is refused.
  const std::string lower = toLower(text);
  if (lower == "true" || lower == "yes" || lower == "ja" || lower == "ok" ||
      lower == "1") {
    return true;
  }
  if (lower == "false" || lower == "no" || lower == "nein" || lower == "0") {
    return false;
  }
  failConversion(typeid(bool));
}

bool toBool(std::string_view text, bool defaultValue) {
  try {
    return toBool(text);
  } catch (const std::bad_cast&) {
    return defaultValue;
  }
}

std::string normalizeNumber(std::string_view text) {
  std::string rest = magnitude(text);
  // magnitude never returns an empty text, so rest[0] exists.
  if (rest[0] == '0') {
    rest.erase(0, rest.find_first_not_of('0'));
    // Restores the one zero that must stay: "000" became empty and gives "0", "00,5" became ",5"
    // and gives "0,5".
    if (rest.empty() || rest[0] == ',') rest.insert(rest.begin(), '0');
  }
  return withMinusOf(text, rest);
}

std::string formatThousands(std::string_view text) {
  // Must come before text[0] is read below.
  if (text.empty()) {
    throw std::out_of_range("formatThousands: leerer Text");
  }
  std::string sign;
  if (text[0] == '-' || text[0] == '+') {
    sign.push_back(text[0]);
    text.remove_prefix(1);
  }
  const std::size_t comma = text.rfind(',');
  const std::string_view integerPart =
      comma == std::string_view::npos ? text : text.substr(0, comma);
  // The fraction keeps its comma, so it can be appended unchanged and is never grouped.
  const std::string_view fraction =
      comma == std::string_view::npos ? std::string_view() : text.substr(comma);

  // Group by code points, counted from the right end of the integer part.
  std::vector<std::size_t> starts;
  // decodeCodePoint must move `position` forward, or the loop would not end.
  for (std::size_t position = 0; position < integerPart.size();) {
    starts.push_back(position);
    decodeCodePoint(position, integerPart);
  }
  std::string out = sign;
  out.reserve(sign.size() + text.size() + starts.size() / 3);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t fromRight = starts.size() - i;
    // For "1234567" the dots fall where 6 and 3 characters remain, giving "1.234.567". The test i
    // > 0 keeps "123456" from starting with a dot.
    if (i > 0 && fromRight % 3 == 0) out.push_back('.');
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1]
                                                  : integerPart.size();
    out.append(integerPart.substr(starts[i], end - starts[i]));
  }
  out.append(fraction);
  return out;
}

bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

bool isInteger(std::string_view text) {
  // A sign alone leaves an empty text, which isDigits refuses.
  return isDigits(withoutSign(text));
}

std::string zeroPad(std::string_view text, std::size_t width) {
  // The width covers the magnitude only: "-5" with width 3 gives "-005", and an empty text gives
  // "000".
  return withMinusOf(text, padLeft(magnitude(text), width, '0'));
}

std::string padLeft(std::string_view text, std::size_t width, uint16_t fill) {
  // Length and width count characters by utf8Length, not bytes. A text already wide enough is
  // returned uncut.
  const std::size_t length = utf8Length(text);
  std::string out;
  if (length < width) {
    std::string encoded;
    writeCodePoint(encoded, fill);
    // The fill character may take several bytes in UTF-8, hence the multiplication.
    out.reserve(encoded.size() * (width - length) + text.size());
    for (std::size_t i = length; i < width; ++i) out.append(encoded);
  }
  out.append(text);
  return out;
}

}  // namespace kavo::util

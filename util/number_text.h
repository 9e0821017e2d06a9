#ifndef KAVO_UTIL_NUMBER_TEXT_H_
#define KAVO_UTIL_NUMBER_TEXT_H_

// Conversions between numbers and text, always on the classic ("C")
// locale, and the helpers for German number texts (decimal comma, '.' as
// thousands separator). All functions are free and keep no state.

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavo::util {

// Plain decimal digits, '-' in front of a negative value, no '+', no
// padding, no grouping.
std::string toString(short value);
std::string toString(unsigned short value);
std::string toString(int value);
std::string toString(unsigned int value);
std::string toString(long value);
std::string toString(unsigned long value);
std::string toString(long long value);
std::string toString(unsigned long long value);
// Reads one `int` from `args` and writes it as toString(int) does.
std::string toString(std::va_list args);
// "true" or "false".
std::string toString(bool value);
// General floating-point format with 4 (float) or 13 (double) significant
// digits; every '.' becomes ','.
std::string toString(float value);
std::string toString(double value);
// Fixed format with `decimals` digits after the comma ("%.*f", then every
// '.' becomes ','). A negative `decimals` counts as 0.
std::string toString(double value, int32_t decimals);

// Strict decimal text to integer: one optional '+' or '-', then one or more
// ASCII digits and nothing else (no blanks), the value within range.
// Anything else raises boost::bad_lexical_cast (a std::bad_cast).
int32_t toInt(std::string_view text);
int32_t toLong(std::string_view text);
// As toInt, but a text whose first non-blank character is '-' is refused.
uint32_t toUInt(std::string_view text);
// As toInt, but returns `defaultValue` instead of raising.
int32_t toInt(std::string_view text, int32_t defaultValue);
// As toInt, but empty instead of raising.
std::optional<int32_t> tryToInt(std::string_view text);

// Case-insensitive: "true", "yes", "ja", "ok", "1" give true; "false", "no",
// "nein", "0" give false; anything else raises boost::bad_lexical_cast, or
// gives `defaultValue` in the second form.
bool toBool(std::string_view text);
bool toBool(std::string_view text, bool defaultValue);

// Canonical number text: surrounding whitespace and a '+' dropped, a '-'
// kept, leading zeros dropped with "0" put back before an empty rest or one
// that starts with ','. Text that is not a number passes through otherwise
// unchanged.
std::string normalizeNumber(std::string_view text);

// The integer part (before the last ',') grouped in threes by '.', a
// leading '+' or '-' kept; the text is not checked for digits. Raises
// std::out_of_range for an empty text.
std::string formatThousands(std::string_view text);

// True for the ASCII digits '0' to '9' only.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when the text is not empty and holds ASCII digits only: no sign, no
// blanks, no other script's digits.
bool isDigits(std::string_view text);

// True when the text, trimmed of whitespace and of one leading '+' or '-'
// (trimmed again), is isDigits.
bool isInteger(std::string_view text);

// The magnitude (trimmed, one sign removed, "0" when empty) padded with '0'
// to `width` code points, with a '-' kept in front that does not count
// towards the width.
std::string zeroPad(std::string_view text, std::size_t width);

// `fill` put in front of the text until it has `width` code points (by
// utf8Length); a longer text is not cut.
std::string padLeft(std::string_view text, std::size_t width, uint16_t fill);

}  // namespace kavo::util

#endif  // KAVO_UTIL_NUMBER_TEXT_H_

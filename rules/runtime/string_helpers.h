#ifndef KAVO_RULES_RUNTIME_STRING_HELPERS_H_
#define KAVO_RULES_RUNTIME_STRING_HELPERS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/string_utils.h"

// Text functions of the rule runtime. They work on UTF-8 byte strings byte
// by byte (no code points), hold no state and raise nothing but allocation
// failure. Where the utility library has a function of the same name and
// contract, the runtime uses it; these differ from their namesakes in
// util/string_utils.h:
// - split cuts at one byte, util's at a set of code points;
// - trim without a set trims " \t\n\v\f\r", util's trim by default only
//   kWhitespace (" \t\r\n", no vertical tab or form feed);
// - rtrim leaves a text made only of set bytes unchanged, util's trim
//   empties it.
namespace velkarrules_46_0 {

// Every occurrence, left to right without overlap, replaced; the inserted
// text is not searched again. An empty search text changes nothing.
using kavo::util::replaceAll;

// Number of bytes equal to `c`.
int32_t countChar(std::string_view text, char c);
// The empty suffix gives true; a shorter text false.
bool endsWith(std::string_view text, std::string_view suffix);
bool startsWith(std::string_view text, std::string_view prefix);
// Last / first byte is a blank or a tab; the empty text gives false.
bool endsWithBlankOrTab(std::string_view text);
bool startsWithBlankOrTab(std::string_view text);
// Trimmed of " ", then "\t", then "\n", then "\r" (each pass removes only
// its own character from both ends), the result is empty.
bool isBlank(std::string_view text);
// Empty or exactly "null" (case-sensitive).
bool isNullOrEmpty(std::string_view text);
std::string join(const std::vector<std::string>& texts,
                 std::string_view separator);
std::string join(const std::vector<std::string>& texts, char separator);
// Without the first and last byte; the empty text when shorter than two.
std::string stripFirstAndLast(std::string_view text);
// Every byte that occurs in `chars` replaced by `replacement`.
std::string replaceChars(std::string_view text, std::string_view chars,
                         std::string_view replacement);
std::string replaceChar(std::string_view text, char von, char nach);
// Appends the parts between delimiters to `parts`, empty parts included; the
// empty text gives one empty part and a trailing delimiter a final empty
// part ("a;;b" -> a, "", b; ";a" -> "", a; "a;" -> a, "").
void split(std::string_view text, char trenner,
           std::vector<std::string>& parts);
// Decimal value as strtol with base 10 reads it (leading white space,
// optional sign, up to the first non-digit; 0 without digits; clamped to the
// 64-bit range).
int64_t parseLong(const std::string& text);
// ASCII letters lowered, all other bytes kept.
std::string toLower(std::string_view text);
// rtrim then ltrim with the set.
std::string trim(std::string_view text, std::string_view set);
// trim with " \t\n\v\f\r".
std::string trim(std::string_view text);
// Without the leading bytes of the set (a text of only such bytes becomes
// empty).
std::string ltrim(std::string_view text, std::string_view set);
// Up to and including the last byte not in the set; a text of only such
// bytes is returned unchanged.
std::string rtrim(std::string_view text, std::string_view set);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_STRING_HELPERS_H_

#ifndef KAVO_UTIL_STRING_UTILS_H_
#define KAVO_UTIL_STRING_UTILS_H_

// Taking UTF-8 texts apart and putting them together. A character set is
// given as a text whose members are its code points (a set that is not
// valid UTF-8 has no members); searches for single characters work on code
// points, searches for whole texts on bytes. Nothing here raises anything
// but allocation failure.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavo::util {

// Space, TAB, CR and LF.
inline constexpr std::string_view kWhitespace = " \t\r\n";

// Copy of `text` without the leading and trailing members of `set`.
std::string trim(std::string_view text, std::string_view set = kWhitespace);

// The parts between the code points of `delimiters`, empty parts included:
// n delimiters give n + 1 parts, an empty text gives one empty part.
std::vector<std::string> split(std::string_view text,
                               std::string_view delimiters);

// Cuts `text` at the first byte-wise occurrence of `separator`: `before`
// gets what precedes it, `after` what follows it. Not found: `before` gets
// the whole text and `after` is empty.
void splitAtFirst(std::string_view separator, std::string_view text,
                  std::string& before, std::string& after);

// Returns the part of `text` before the first occurrence of `delimiter` (the
// whole text when there is none) and removes it and the delimiter's first
// code point from `text`.
std::string nextToken(std::string& text, std::string_view delimiter);

// Returns the part of `text` after its last member of `separators` and cuts
// `text` just before that separator. When there is no separator, or the only
// one is the first code point, returns the whole text and clears `text`.
std::string popLastToken(std::string& text, std::string_view separators);

// Returns the last `n` code points of `text` and leaves the rest in `text`;
// when the two are equal, `text` is cleared.
std::string takeRight(std::string& text, std::size_t n);

// Every occurrence of `search` replaced, left to right and never
// overlapping; the search goes on after each inserted replacement. An empty
// `search` leaves the text unchanged.
std::string replaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement);

// Every occurrence of `search` removed, also those that a removal brings
// together. An empty `search` leaves the text unchanged.
std::string removeAll(std::string_view text, std::string_view search);

// The texts as a German enumeration for messages: "a, b oder c"; an empty
// list gives "{ leer! }".
std::string joinAlternatives(const std::vector<std::string>& alternatives);

}  // namespace kavo::util

#endif  // KAVO_UTIL_STRING_UTILS_H_

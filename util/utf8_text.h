#ifndef KAVO_UTIL_UTF8_TEXT_H_
#define KAVO_UTIL_UTF8_TEXT_H_

// UTF-8 text as the library sees it: 16-bit code points in one- to
// three-byte sequences, code-point counterparts of length, left, right and
// reverse, and the permitted character repertoire with its case mapping.
//
// Positions are byte offsets; kNoPosition means none. No function here reads
// past the end of its text, whatever bytes it holds.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kavo::util {

// "No position": a failed search or the end of the text.
inline constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

// The decoder's failure value; also the code point of an empty table row.
inline constexpr uint16_t kInvalidCodePoint = 0xFFFF;

// Combining circumflex (after D, L, M, N, d, l, m, n) and combining caron
// (after J): the two combining characters the repertoire accepts.
inline constexpr uint16_t kCombiningCircumflex = 0x0302;
inline constexpr uint16_t kCombiningCaron = 0x030C;

// Subclasses of letters in CharacterInfo.
inline constexpr uint32_t kSubclassUpper = 6;
inline constexpr uint32_t kSubclassLower = 7;

// One row of the character table. An empty row (a code point outside the
// repertoire) has code point kInvalidCodePoint, class and subclass 20 and
// all other fields 0.
struct CharacterInfo {
  uint16_t codePoint;
  uint32_t charClass;
  uint32_t subclass;
  uint16_t iso885915;   // the byte in ISO 8859-15, 0 when there is none
  uint8_t eightBit;     // 1 when in the narrower 8-bit repertoire
  uint16_t casePartner; // code point of the other case, 0 when none

  constexpr bool empty() const { return codePoint == kInvalidCodePoint; }
};

// Decodes the code point that starts at `position` and moves `position`
// past it. A malformed or four-byte sequence yields kInvalidCodePoint and
// advances by exactly one byte. At or after the end, sets `position` to
// kNoPosition and yields kInvalidCodePoint.
uint16_t decodeCodePoint(std::size_t& position, std::string_view text);

// Appends the UTF-8 form (one to three bytes) of `codePoint`; no value is
// refused.
void writeCodePoint(std::string& out, uint16_t codePoint);
void writeCodePoint(std::ostream& out, uint16_t codePoint);

// True when `text` is a sequence of one-, two- and three-byte forms with
// nothing left over (overlong forms and surrogate values pass).
bool isValidUtf8(std::string_view text);

// Number of code points; the byte length instead when a decode yields
// kInvalidCodePoint (a malformed byte or U+FFFF itself).
std::size_t utf8Length(std::string_view text);

// The code-point slices below re-encode every code point they keep, so for
// valid UTF-8 the result bytes equal the input bytes and a malformed byte
// becomes U+FFFF.

// The first `n` code points.
std::string utf8Left(std::string_view text, std::size_t n);
// The last `n` code points; the text unchanged when it has at most `n`.
std::string utf8Right(std::string_view text, std::size_t n);
// The code points after the first `n`; empty when it has at most `n`.
std::string utf8DropFirst(std::string_view text, std::size_t n);
// All but the last `n` code points; empty when it has at most `n`.
std::string utf8DropLast(std::string_view text, std::size_t n);
// The code points in reverse order; a combining circumflex or caron stays
// behind the code point that preceded it.
std::string utf8Reverse(std::string_view text);

// The table row of `codePoint`; an empty row when it is outside the
// repertoire. The reference stays valid for the life of the process.
const CharacterInfo& lookupCharacter(uint16_t codePoint);

// True when every code point of `text` is in the repertoire. With
// `eightBitOnly`, only the 8-bit repertoire counts and combining sequences
// are refused; otherwise a combining circumflex or caron passes after its
// permitted base letters. `position` receives the byte offset where the
// first offending code point starts, kNoPosition on success.
bool isInCharacterSet(std::string_view text, bool eightBitOnly);
bool isInCharacterSet(std::string_view text, bool eightBitOnly,
                      std::size_t& position);

// kNoPosition when every code point is in the 8-bit repertoire (TAB, LF and
// CR also accepted when `allowTabLfCr`); otherwise the byte offset just
// after the first code point that is not.
std::size_t findCharOutsideCharset(std::string_view text, bool allowTabLfCr);

// Case mapping through the table: letters with a case partner change,
// U+01F0 upper-cases to J + U+030C and that pair (or j + U+030C) lower-cases
// back to U+01F0. Every other code point, and every malformed byte, is
// copied unchanged.
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

}  // namespace kavo::util

#endif  // KAVO_UTIL_UTF8_TEXT_H_

/*
 * Checks the UTF-8 functions for decoding, writing, validating, slicing, reversing, table lookup,
 * charset checks and case mapping. Expected texts come from u8, a second encoder, so a fault in
 * writeCodePoint cannot hide itself. Many tests are tables walked by one loop, with the row's name
 * added to a failure. Two conventions for offsets meet here: isInCharacterSet reports the byte
 * where the refused character starts, findCharOutsideCharset the byte behind it. Malformed bytes
 * also differ by function: slices write each as U+FFFF, case mapping copies them unchanged.
 */
#include "util/utf8_text.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kavo::util {
namespace {

// Encodes code points without going through the code under test.
std::string u8(std::initializer_list<uint32_t> codePoints) {
  // Handles values up to 0xFFFF only, as there is no four-byte branch. Surrogates and U+FFFF are
  // encoded like other values, so rows can ask for them.
  std::string out;
  for (uint32_t cp : codePoints) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // 0xE4 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x24 = 0xA4.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      // 0x20AC gives 0xE0 | 2 = 0xE2, then 0x80 | 2 = 0x82, then 0x80 | 0x2C = 0xAC.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Result of one decoding call. The position is the one left by the call, so it lies behind the
// code point, or is kNoPosition once nothing was left to decode.
struct Decoded {
  uint16_t codePoint;
  std::size_t position;
};

// Runs until the decoder itself reports the end, so the list has one entry more than the text has
// code points: the last one is the call made at the end of the text. A decoder that never set
// kNoPosition would keep this loop running.
std::vector<Decoded> decodeAll(const std::string& text) {
  std::vector<Decoded> out;
  std::size_t position = 0;
  while (position != kNoPosition) {
    // The call moves position through its reference, so the entry stored next pairs the code point
    // with the offset behind it.
    const uint16_t cp = decodeCodePoint(position, text);
    out.push_back({cp, position});
  }
  return out;
}

TEST(DecodeCodePointTest, DecodesAndAdvances) {
  // One code point gives two entries: the euro sign ending at byte 3, then the call at offset 3
  // that finds nothing.
  const std::vector<Decoded> euro = decodeAll("\xE2\x82\xAC");
  ASSERT_EQ(euro.size(), 2u);
  EXPECT_EQ(euro[0].codePoint, 0x20AC);
  EXPECT_EQ(euro[0].position, 3u);
  EXPECT_EQ(euro[1].codePoint, kInvalidCodePoint);
  EXPECT_EQ(euro[1].position, kNoPosition);

  // The 'a' takes byte 0 and the second character bytes 1 and 2, hence position 3 in the second
  // entry.
  const std::vector<Decoded> mixed = decodeAll("a\xC3\xA4");
  ASSERT_EQ(mixed.size(), 3u);
  EXPECT_EQ(mixed[0].codePoint, 'a');
  EXPECT_EQ(mixed[1].codePoint, 0xE4);
  EXPECT_EQ(mixed[1].position, 3u);
}

// A malformed lead byte must not swallow the bytes behind it. Each call moves by exactly one byte,
// so decoding picks up again at the next byte that starts a good sequence.
TEST(DecodeCodePointTest, MalformedInputFailsOneByteAtATime) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"truncated two-byte", "\xC3"},
      {"truncated three-byte", "\xE2\x82"},
      {"stray continuation", "\x80\xBF"},
      {"four-byte form", "\xF0\x9F\x98\x80"},
      {"bad continuation", "\xC3\x41"},
      {"lead 0xFF", "\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t position = 0;
    // Counts the calls. As each should consume one byte, it is also the offset expected after the
    // call.
    std::size_t expected = 0;
    // Stops at the size and not at kNoPosition, so the call at the end of the text, which would
    // change position to kNoPosition, is not made.
    while (position < c.text.size()) {
      const uint16_t cp = decodeCodePoint(position, c.text);
      ++expected;
      // Index expected - 1 is the byte just read. ASCII bytes are left out because they decode
      // properly: in "\xC3\x41" the 0xC3 fails alone and 0x41 then reads as 'A'.
      if (static_cast<unsigned char>(c.text[expected - 1]) >= 0x80) {
        EXPECT_EQ(cp, kInvalidCodePoint);
      }
      EXPECT_EQ(position, expected);
    }
  }
}

// Every operation on a text that ends inside a sequence, held in a buffer
// of exactly its size so that a read past the end is caught by the address
// sanitizer.
TEST(MalformedTailTest, NoOperationReadsPastTheEnd) {
  // Each tail lacks at least one continuation byte. "J\xCC" is a base letter followed by the first
  // byte of a cut combining mark, which tempts code that looks ahead for a mark after J;
  // "a\xEF\xBF" is U+FFFF without its last byte.
  const std::string tails[] = {"\xC3", "\xE2", "\xE2\x82", "\xF0\x9F\x98",
                               "\xED\xA0", "J\xCC", "a\xEF\xBF"};
  for (const std::string& tail : tails) {
    // With "ab" in front the broken sequence starts at a later offset, so positions other than the
    // start of the text are covered as well.
    for (const std::string& prefix : {std::string(), std::string("ab")}) {
      const std::string source = prefix + tail;
      // No terminating zero is copied. A std::string has a readable zero behind its text, which
      // would hide a read one byte too far.
      auto buffer = std::make_unique<char[]>(source.size());
      std::copy(source.begin(), source.end(), buffer.get());
      const std::string_view text(buffer.get(), source.size());
      SCOPED_TRACE(testing::PrintToString(source));

      EXPECT_FALSE(isValidUtf8(text));
      // A text that is not valid is measured in bytes: "ab" with "\xE2\x82" gives 4.
      EXPECT_EQ(utf8Length(text), text.size());
      std::size_t position = 0;
      std::size_t decodes = 0;
      while (position < text.size()) {
        decodeCodePoint(position, text);
        ++decodes;
      }
      EXPECT_EQ(position, text.size());
      // Holds only if each call consumes at least one byte.
      EXPECT_LE(decodes, text.size());
      // Goes one above the byte count, so counts larger than the number of code points are tried
      // too. The bound of 3 comes from malformed bytes being written as U+FFFF, which takes three
      // bytes: two bad bytes can grow to 6.
      for (std::size_t n = 0; n <= text.size() + 1; ++n) {
        EXPECT_LE(utf8Left(text, n).size(), 3 * text.size());
        EXPECT_LE(utf8Right(text, n).size(), 3 * text.size());
        EXPECT_LE(utf8DropFirst(text, n).size(), 3 * text.size());
        EXPECT_LE(utf8DropLast(text, n).size(), 3 * text.size());
      }
      EXPECT_LE(utf8Reverse(text).size(), 3 * text.size());
      // The loop above left position equal to text.size(), so the check for a smaller value after
      // this call passes only if the call has stored the offset of the refused byte.
      EXPECT_FALSE(isInCharacterSet(text, false, position));
      EXPECT_LT(position, text.size());
      EXPECT_FALSE(isInCharacterSet(text, true, position));
      EXPECT_LT(position, text.size());
      EXPECT_NE(findCharOutsideCharset(text, true), kNoPosition);
      // Equal sizes hold for these texts because the broken bytes are copied and the ASCII letters
      // stay one byte long. In general case mapping may change the length.
      EXPECT_EQ(toUpper(text).size(), text.size());
      EXPECT_EQ(toLower(text).size(), text.size());
    }
  }
}

// Tries a start beyond the end, 7 in a text of 3 bytes, and then kNoPosition itself. A caller may
// therefore call again after the end and gets the same answer.
TEST(DecodeCodePointTest, PositionAtOrPastEndGivesNone) {
  std::size_t position = 7;
  EXPECT_EQ(decodeCodePoint(position, "abc"), kInvalidCodePoint);
  EXPECT_EQ(position, kNoPosition);
  position = kNoPosition;
  EXPECT_EQ(decodeCodePoint(position, "abc"), kInvalidCodePoint);
  EXPECT_EQ(position, kNoPosition);
}

TEST(WriteCodePointTest, WritesOneToThreeBytesToStringAndStream) {
  // The values sit on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800. 0xFFFF
  // is the largest value a uint16_t holds and must be written like any other.
  for (uint16_t cp : {uint16_t{0x41}, uint16_t{0x7F}, uint16_t{0x80},
                      uint16_t{0x7FF}, uint16_t{0x800}, uint16_t{0x20AC},
                      uint16_t{0xFFFF}}) {
    std::string out;
    writeCodePoint(out, cp);
    EXPECT_EQ(out, u8({cp})) << cp;
    std::ostringstream stream;
    writeCodePoint(stream, cp);
    EXPECT_EQ(stream.str(), out) << cp;
  }
}

// Validity here means structure only: a lead byte for one to three bytes, followed by the right
// number of continuation bytes. Hence the overlong 0xC0 0x80 and an encoded surrogate pass, while
// the well-formed four-byte sequence is refused.
TEST(IsValidUtf8Test, Cases) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"mixed", u8({'a', 0xE4, 0x20AC}), true},
      {"overlong passes", "\xC0\x80", true},
      {"surrogate passes", "\xED\xA0\x80", true},
      {"U+FFFF passes", "\xEF\xBF\xBF", true},
      {"stray continuation", "a\x80", false},
      {"four-byte lead", "\xF0\x9F\x98\x80", false},
      {"truncated at end", "ab\xE2\x82", false},
      {"bad continuation", "\xC3(", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.name;
  }
}

TEST(Utf8LengthTest, CountsCodePointsOrFallsBackToBytes) {
  EXPECT_EQ(utf8Length(""), 0u);
  EXPECT_EQ(utf8Length(u8({'a', 0xE4, 0x20AC})), 3u);
  EXPECT_EQ(utf8Length("ab\xC3"), 3u);
  // Separates the two ways of counting. The text has 2 + 2 + 1 = 5 bytes, while counting the bad
  // byte as one code point would give 3. The line before cannot tell them apart, as both ways give
  // 3 there.
  EXPECT_EQ(utf8Length(u8({0xE4, 0xE4}) + "\xC3"), 5u);
  // U+FFFF also triggers the fallback to bytes, 2 + 3 = 5, although isValidUtf8 accepts it.
  EXPECT_EQ(utf8Length(u8({0xE4, 0xFFFF})), 5u);
}

TEST(Utf8SliceTest, Cases) {
  // Four code points in 1 + 2 + 3 + 1 = 7 bytes, so a slice that counted bytes would cut a
  // character apart: the left 2 code points are 3 bytes.
  const std::string text = u8({'a', 0xE4, 0x20AC, 'z'});
  struct Case {
    const char* name;
    // Filled while the table is built, so the slicing calls have all run before the loop compares
    // the first row.
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {"left 2", utf8Left(text, 2), u8({'a', 0xE4})},
      {"left 0", utf8Left(text, 0), ""},
      {"left past end", utf8Left(text, 9), text},
      {"left of empty", utf8Left("", 3), ""},
      {"right 2", utf8Right(text, 2), u8({0x20AC, 'z'})},
      {"right 0", utf8Right("abc", 0), ""},
      {"right past end", utf8Right("abc", 5), "abc"},
      {"drop first 1", utf8DropFirst(text, 1), u8({0xE4, 0x20AC, 'z'})},
      {"drop first all", utf8DropFirst(text, 4), ""},
      {"drop first past end", utf8DropFirst(text, 99), ""},
      {"drop last 1", utf8DropLast(text, 1), u8({'a', 0xE4, 0x20AC})},
      {"drop last all", utf8DropLast("abc", 3), ""},
      {"drop last past end", utf8DropLast("abc", 7), ""},
      // A malformed byte is one code point and is written as U+FFFF.
      {"left of malformed", utf8Left("\xC3" "b", 1), u8({0xFFFF})},
      {"drop last of truncated", utf8DropLast("a\xE2\x82", 1),
       u8({'a', 0xFFFF})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.want) << c.name;
  }
}

TEST(Utf8ReverseTest, KeepsCombiningCharactersBehindTheirBase) {
  // The mark 0x0302 belongs to 'b' and travels with it. Reversing plain code points would put it
  // behind 'c' instead.
  EXPECT_EQ(utf8Reverse(u8({'a', 'b', 0x0302, 'c'})),
            u8({'c', 'b', 0x0302, 'a'}));
  // A run of several marks stays whole and in order behind its base.
  EXPECT_EQ(utf8Reverse(u8({'J', 0x030C, 0x030C, 0xE4})),
            u8({0xE4, 'J', 0x030C, 0x030C}));
  // A mark at the start has no base and is moved as an item of its own, so it ends up behind 'a'.
  EXPECT_EQ(utf8Reverse(u8({0x0302, 'a', 'b'})), u8({'b', 'a', 0x0302}));
  EXPECT_EQ(utf8Reverse(""), "");
}

TEST(LookupCharacterTest, TellingRows) {
  struct Case {
    uint16_t cp;
    CharacterInfo want;
  };
  // Code points outside the repertoire, such as 0x00A0 and 0x0410, share the values of one empty
  // row with code point 0xFFFF. The partner link need not go both ways: 0x1E9E names 0x00DF, but
  // 0x00DF names none. A byte in iso885915 does not imply the eightBit flag either, as 0x00A9
  // shows.
  const Case cases[] = {
      {0x0009, {0x0009, 0, 1, 0x09, 0, 0}},
      {0x0041, {0x0041, 5, 6, 0x41, 1, 0x0061}},
      {0x00A0, {0xFFFF, 20, 20, 0, 0, 0}},
      {0x00A4, {0x00A4, 8, 13, 0, 0, 0}},
      {0x00A7, {0x00A7, 8, 0, 0xA7, 1, 0}},
      {0x00A9, {0x00A9, 8, 0, 0xA9, 0, 0}},
      {0x00AA, {0x00AA, 5, 7, 0xAA, 1, 0}},
      {0x00B7, {0x00B7, 4, 0, 0xB7, 0, 0}},
      {0x00DF, {0x00DF, 5, 7, 0xDF, 1, 0}},
      {0x00E4, {0x00E4, 5, 7, 0xE4, 1, 0x00C4}},
      {0x0160, {0x0160, 5, 6, 0xA6, 1, 0x0161}},
      {0x0178, {0x0178, 5, 6, 0xBE, 1, 0x00FF}},
      {0x01F0, {0x01F0, 5, 7, 0, 0, 0}},
      {0x0218, {0x0218, 5, 6, 0, 0, 0x0219}},
      {0x0259, {0x0259, 5, 7, 0, 0, 0x018F}},
      {0x1E9E, {0x1E9E, 5, 6, 0, 0, 0x00DF}},
      {0x1EAC, {0x1EAC, 5, 6, 0, 0, 0}},
      {0x1EAD, {0xFFFF, 20, 20, 0, 0, 0}},
      {0x20AC, {0x20AC, 8, 13, 0xA4, 1, 0}},
      {0x0410, {0xFFFF, 20, 20, 0, 0, 0}},
      {0xFFFF, {0xFFFF, 20, 20, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.cp);
    const CharacterInfo& got = lookupCharacter(c.cp);
    EXPECT_EQ(got.codePoint, c.want.codePoint);
    EXPECT_EQ(got.charClass, c.want.charClass);
    EXPECT_EQ(got.subclass, c.want.subclass);
    EXPECT_EQ(got.iso885915, c.want.iso885915);
    EXPECT_EQ(got.eightBit, c.want.eightBit);
    EXPECT_EQ(got.casePartner, c.want.casePartner);
  }
}

// Walks the complete 16-bit range and pins the totals, so a row added to or lost from the table
// shows up even if TellingRows does not list it.
TEST(LookupCharacterTest, RepertoireSizes) {
  int inRepertoire = 0;
  int eightBit = 0;
  // The counter is wider than 16 bits on purpose: a uint16_t would wrap from 0xFFFF to 0 and the
  // loop would not end.
  for (uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
    const CharacterInfo& row = lookupCharacter(static_cast<uint16_t>(cp));
    if (!row.empty()) {
      ++inRepertoire;
      // Catches a lookup that lands on a neighbouring row.
      EXPECT_EQ(row.codePoint, cp);
    }
    if (row.eightBit) ++eightBit;
  }
  EXPECT_EQ(inRepertoire, 481);
  EXPECT_EQ(eightBit, 186);
}

TEST(IsInCharacterSetTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    bool eightBitOnly;
    bool accepted;
    std::size_t position;
  };
  // A combining mark is judged by the character before it, and a refusal points at the mark, not
  // at its base: after 'a' the circumflex is refused at 1. The caron passes after 'J' but not
  // after 'j', and may be repeated. Offsets count bytes: in 0xE4, 0x0416 the refused character
  // starts at 2. The rows with long runs place the deciding character inside or just behind a
  // block of eight, where the base of a mark may lie in the block already passed.
  const Case cases[] = {
      {"empty", "", true, true, kNoPosition},
      {"circumflex after m", u8({'D', 'm', 0x0302}), false, true, kNoPosition},
      {"circumflex after a", u8({'a', 0x0302}), false, false, 1},
      {"caron after J", u8({'J', 0x030C}), false, true, kNoPosition},
      {"repeated caron after J", u8({'J', 0x030C, 0x030C}), false, true,
       kNoPosition},
      {"caron after j", u8({'j', 0x030C}), false, false, 1},
      {"caron at start", u8({0x030C}), false, false, 0},
      {"caron in 8-bit mode", u8({'J', 0x030C}), true, false, 1},
      {"U+01FE wide", u8({0x01FE}), false, true, kNoPosition},
      {"U+01FE 8-bit", u8({'x', 0x01FE}), true, false, 1},
      {"euro wide", u8({0x20AC}), false, true, kNoPosition},
      {"euro 8-bit", u8({0x20AC}), true, true, kNoPosition},
      {"copyright wide", u8({0xA9}), false, true, kNoPosition},
      {"copyright 8-bit", u8({0xA9}), true, false, 0},
      {"tab wide", "a\tb", false, true, kNoPosition},
      {"tab 8-bit", "a\tb", true, false, 1},
      {"no-break space", u8({'a', 0xA0}), false, false, 1},
      {"cyrillic", u8({0xE4, 0x0416}), false, false, 2},
      {"U+1EAD", u8({0x1EAD}), false, false, 0},
      {"malformed byte", "ab\xC3", false, false, 2},
      {"malformed byte 8-bit", "ab\xC3", true, false, 2},
      {"four-byte form", "a\xF0\x9F\x98\x80", false, false, 1},
      {"U+FFFF", u8({'a', 0xFFFF}), false, false, 1},
      // Long runs of ASCII, checked eight bytes at a time.
      {"long ascii", "The quick brown fox jumps over 13 lazy dogs!", true, true,
       kNoPosition},
      {"DEL inside a run", "abc\x7F" "defghijk", false, false, 3},
      {"control after a run", "abcdefghijklmnop\x01", false, false, 16},
      {"tab inside a run", "abcdefgh\tijklmnop", false, true, kNoPosition},
      {"tab inside a run 8-bit", "abcdefgh\tijklmnop", true, false, 8},
      {"caron after a run ending in J", "abcdefgJ" + u8({0x030C}), false, true,
       kNoPosition},
      {"circumflex after a run ending in a", "abcdefga" + u8({0x0302}), false,
       false, 8},
      {"umlaut inside a run", "abcdef" + u8({0xE4}) + "ghijklmn", true, true,
       kNoPosition},
      {"cyrillic after runs", "abcdefghijklmno" + u8({0xE4, 0x0416}), false,
       false, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects 42, so a call that leaves position untouched fails, also when the text is
    // accepted.
    std::size_t position = 42;
    EXPECT_EQ(isInCharacterSet(c.text, c.eightBitOnly, position), c.accepted);
    EXPECT_EQ(position, c.position);
    // The overload without a position must reach the same verdict.
    EXPECT_EQ(isInCharacterSet(c.text, c.eightBitOnly), c.accepted);
  }
}

TEST(FindCharOutsideCharsetTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    bool allowTabLfCr;
    std::size_t want;
  };
  // The result is the offset behind the refused character: for 'x' and the two-byte 0xA9 it is 1 +
  // 2 = 3, and a malformed byte counts as one byte long. The flag matters for tab, LF and CR, but
  // DEL is refused even when it is set.
  const Case cases[] = {
      {"empty", "", false, kNoPosition},
      {"tab refused", "a\tb", false, 2},
      {"tab allowed", "a\tb", true, kNoPosition},
      {"cr lf allowed", "a\r\nb", true, kNoPosition},
      {"copyright", u8({'x', 0xA9}), false, 3},
      {"euro passes", u8({0x20AC, 0xE4, 0xDF}), false, kNoPosition},
      {"above euro", u8({'a', 0x2122}), true, 4},
      {"malformed byte", "a\xC3" "b", true, 2},
      {"after a long run", "abcdefghijklmno" + u8({0xA9}) + "xyz", true, 17},
      {"DEL inside a run", "abcdefgh\x7Fijklmnop", true, 9},
      {"tab inside a run", "abcdefgh\tijklmnop", false, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findCharOutsideCharset(c.text, c.allowTabLfCr), c.want)
        << c.name;
  }
}

TEST(CaseMappingTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::string upper;
    std::string lower;
  };
  // Mapping can change the length, so it cannot work in place. U+01F0 has no single capital and
  // becomes 'J' plus caron, two bytes to three; lowering that pair joins it again. Only j and J
  // join with a caron, hence the colon row. The raw byte 0xFF is copied, whereas the code point
  // U+00FF becomes U+0178.
  const Case cases[] = {
      {"strasse", u8({'s', 't', 'r', 'a', 0xDF, 'e'}),
       u8({'S', 'T', 'R', 'A', 0xDF, 'E'}), u8({'s', 't', 'r', 'a', 0xDF, 'e'})},
      {"umlauts", u8({0xC4, 0xF6, 'x'}), u8({0xC4, 0xD6, 'X'}),
       u8({0xE4, 0xF6, 'x'})},
      {"y diaeresis", u8({0xFF}), u8({0x0178}), u8({0xFF})},
      {"capital sharp s", u8({0x1E9E}), u8({0x1E9E}), u8({0xDF})},
      {"j caron precomposed", u8({0x01F0}), u8({'J', 0x030C}), u8({0x01F0})},
      {"J caron decomposed", u8({'J', 0x030C}), u8({'J', 0x030C}),
       u8({0x01F0})},
      {"j caron decomposed", u8({'j', 0x030C}), u8({'J', 0x030C}),
       u8({0x01F0})},
      {"colon caron", u8({':', 0x030C}), u8({':', 0x030C}),
       u8({':', 0x030C})},
      {"no partners", u8({0x0138, 0x0131, 0x0130, 0xB5}),
       u8({0x0138, 0x0131, 0x0130, 0xB5}), u8({0x0138, 0x0131, 0x0130, 0xB5})},
      {"above table", u8({0x0218, 0x1EA0, 0x1EA1}), u8({0x0218, 0x1EA0, 0x1EA0}),
       u8({0x0219, 0x1EA1, 0x1EA1})},
      {"cyrillic keeps case", u8({0x0416, 0x0436}), u8({0x0416, 0x0436}),
       u8({0x0416, 0x0436})},
      {"malformed bytes copied", "a\xC3\xFF" "b\xE2\x82",
       "A\xC3\xFF" "B\xE2\x82", "a\xC3\xFF" "b\xE2\x82"},
      {"U+FFFF copied", u8({'a', 0xFFFF}), u8({'A', 0xFFFF}),
       u8({'a', 0xFFFF})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUpper(c.text), c.upper) << c.name;
    EXPECT_EQ(toLower(c.text), c.lower) << c.name;
  }
}

}  // namespace
}  // namespace kavo::util

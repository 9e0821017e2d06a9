/*
 * Table-driven checks of the string functions, one table per function, with the case name printed
 * on failure. Functions that modify their argument are run on a copy of the table's text, and both
 * the returned token and the remaining text are compared. A separate test feeds texts with
 * truncated UTF-8 sequences to the functions that decode code points.
 */
#include "util/string_utils.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kavo::util {
namespace {

TEST(TrimTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::string set;
    std::string want;
  };
  // The multibyte cases show that members are compared as code points: the lead byte shared by two
  // letters does not make one match the other. A set holding a lone lead byte is invalid and
  // therefore trims nothing, not even that same byte.
  const Case cases[] = {
      {"both ends", "\ta b\r\n", std::string(kWhitespace), "a b"},
      {"only set characters", "   ", std::string(kWhitespace), ""},
      {"empty", "", std::string(kWhitespace), ""},
      {"nothing to trim", "a b", std::string(kWhitespace), "a b"},
      {"leading zeros", "0070", "0", "7"},
      {"multibyte member", "\xC3\xA4x\xC3\xA4\xC3\xA4", "\xC3\xA4", "x"},
      // A member's lead byte alone is not the member.
      {"multibyte set keeps other letters", "\xC3\xA9x", "\xC3\xA4",
       "\xC3\xA9x"},
      {"invalid set has no members", "\xC3x\xC3", "\xC3", "\xC3x\xC3"},
      {"empty set", " x ", "", " x "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim(c.text, c.set), c.want) << c.name;
  }
}

// Texts that end inside a sequence, held in buffers of exactly their size
// so that a read past the end is caught by the address sanitizer.
TEST(MalformedTailTest, CodePointSearchesStayInsideTheText) {
  for (const std::string source : {"a,\xC3", "\xE2\x82", ",\xEF\xBF"}) {
    // A std::string keeps a terminator behind its last character, so reading one byte too far
    // there would go unnoticed; this heap block ends exactly with the text.
    auto buffer = std::make_unique<char[]>(source.size());
    std::copy(source.begin(), source.end(), buffer.get());
    const std::string_view text(buffer.get(), source.size());
    SCOPED_TRACE(testing::PrintToString(source));

    // The comparison yields 1 or 0, so the expected text drops one leading comma if there is one.
    // No source ends in a comma, as the malformed bytes behind it stop the trimming.
    EXPECT_EQ(trim(text, ","), std::string(text.substr(text[0] == ',')));
    std::string joined;
    for (const std::string& part : split(text, ",")) joined += part;
    // Splitting at commas and joining the parts without them must keep every other byte, malformed
    // ones included, just as deleting the commas does.
    EXPECT_EQ(joined, replaceAll(text, ",", ""));
    std::string rest(text);
    popLastToken(rest, ",");
    // popLastToken has changed the string, so the next call starts from a fresh copy.
    rest = std::string(text);
    takeRight(rest, 1);
    rest = std::string(text);
    // The delimiter is itself an incomplete sequence. It decodes as one malformed byte, so one
    // byte is skipped after the match in "a,\xC3".
    nextToken(rest, "\xC3");
  }
}

TEST(SplitTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::string delimiters;
    std::vector<std::string> want;
  };
  // The number of parts is one more than the number of delimiters found, even for an empty text or
  // one of delimiters alone. The three bytes of the last delimiter are one code point and thus
  // make one cut, not three.
  const Case cases[] = {
      {"empty part kept", "a,b,,c", ",", {"a", "b", "", "c"}},
      {"empty text", "", ",", {""}},
      {"trailing delimiter", "a,", ",", {"a", ""}},
      {"only delimiters", ",,", ",", {"", "", ""}},
      {"two delimiters", "a;b,c", ",;", {"a", "b", "c"}},
      {"no delimiter", "abc", ",", {"abc"}},
      {"empty set", "a,b", "", {"a,b"}},
      {"multibyte delimiter", "x\xE2\x82\xACy", "\xE2\x82\xAC", {"x", "y"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split(c.text, c.delimiters), c.want) << c.name;
  }
}

TEST(SplitAtFirstTest, Cases) {
  struct Case {
    const char* name;
    std::string separator;
    std::string text;
    std::string before;
    std::string after;
  };
  // Only the first "=" cuts, so the second stays in the value. An empty separator is found at
  // offset 0, which leaves `before` empty and puts the whole text in `after`.
  const Case cases[] = {
      {"found", "=", "key=value=x", "key", "value=x"},
      {"not found", "=", "key", "key", ""},
      {"separator longer than text", "==>", "a=", "a=", ""},
      {"empty separator", "", "abc", "", "abc"},
      {"multi-byte separator", "::", "a::b", "a", "b"},
  };
  for (const Case& c : cases) {
    // Filled beforehand to show that both outputs are overwritten, also when one of them ends up
    // empty.
    std::string before = "old";
    std::string after = "old";
    splitAtFirst(c.separator, c.text, before, after);
    EXPECT_EQ(before, c.before) << c.name;
    EXPECT_EQ(after, c.after) << c.name;
  }
}

TEST(NextTokenTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::string delimiter;
    std::string token;
    std::string rest;
  };
  // The two-byte delimiter disappears completely because it is a single code point. Its literal is
  // written in two pieces since a "b" directly behind the escape would be read as another hex
  // digit.
  const Case cases[] = {
      {"date", "12.05.2018", ".", "12", "05.2018"},
      {"no delimiter", "2018", ".", "2018", ""},
      {"only trailing delimiter", "a/", "/", "a", ""},
      {"leading delimiter", "/b", "/", "", "b"},
      {"empty text", "", "/", "", ""},
      {"empty delimiter removes nothing", "abc", "", "", "abc"},
      {"multibyte delimiter", "a\xC2\xA7" "b", "\xC2\xA7", "a", "b"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(nextToken(text, c.delimiter), c.token) << c.name;
    EXPECT_EQ(text, c.rest) << c.name;
  }
}

TEST(PopLastTokenTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::string separators;
    std::string token;
    std::string rest;
  };
  // A separator at the start is not cut off, whereas one at the end yields an empty token. With
  // two separators the position in the text decides, not the order in the set.
  const Case cases[] = {
      {"time", "12:30:45", ":", "45", "12:30"},
      {"separator first", ":45", ":", ":45", ""},
      {"no separator", "45", ":", "45", ""},
      {"trailing separator", "12:", ":", "", "12"},
      {"empty", "", ":", "", ""},
      {"two separators", "a-b:c", ":-", "c", "a-b"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(popLastToken(text, c.separators), c.token) << c.name;
    EXPECT_EQ(text, c.rest) << c.name;
  }
}

TEST(TakeRightTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t n;
    std::string token;
    std::string rest;
  };
  // "1212" is the special case where token and rest are equal and the rest is cleared. In the last
  // case, two code points are four bytes.
  const Case cases[] = {
      {"split", "1230", 2, "30", "12"},
      {"equal halves clear the rest", "1212", 2, "12", ""},
      {"more than the text", "12", 5, "12", ""},
      {"zero", "12", 0, "", "12"},
      {"code points", "a\xC3\xA4\xC3\xB6", 2, "\xC3\xA4\xC3\xB6", "a"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(takeRight(text, c.n), c.token) << c.name;
    EXPECT_EQ(text, c.rest) << c.name;
  }
}

TEST(ReplaceAllTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::string search;
    std::string replacement;
    std::string want;
  };
  // "abbc" shows that an inserted replacement is not searched again, which would otherwise never
  // end for "b" to "bb".
  const Case cases[] = {
      {"left to right, no overlap", "aaa", "aa", "b", "ba"},
      {"replacement holds search", "abc", "b", "bb", "abbc"},
      {"empty search", "abc", "", "x", "abc"},
      {"to empty", "a.b.c", ".", "", "abc"},
      {"at both ends", "xax", "x", "yy", "yyayy"},
      {"not found", "abc", "d", "x", "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(replaceAll(c.text, c.search, c.replacement), c.want) << c.name;
  }
}

TEST(RemoveAllTest, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::string search;
    std::string want;
  };
  // Several matches arise only after a removal: "AAABBBx" shrinks to "AABBx", "ABx" and "x". The
  // cases with "abc" need the search to step back two bytes or one byte from the place of removal.
  const Case cases[] = {
      {"nested occurrences", "AABB", "AB", ""},
      {"created far to the left", "AAABBBx", "AB", "x"},
      {"created two bytes to the left", "xababccy", "abc", "xy"},
      {"created one byte to the left", "aabcbcy", "abc", "y"},
      {"empty search", "abc", "", "abc"},
      {"not found", "abc", "x", "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(removeAll(c.text, c.search), c.want) << c.name;
  }
}

TEST(JoinAlternativesTest, Cases) {
  EXPECT_EQ(joinAlternatives({}), "{ leer! }");
  EXPECT_EQ(joinAlternatives({"x"}), "x");
  EXPECT_EQ(joinAlternatives({"x", "y"}), "x oder y");
  EXPECT_EQ(joinAlternatives({"a", "b", "c"}), "a, b oder c");
  // Empty entries are still entries, so the connecting word appears between them.
  EXPECT_EQ(joinAlternatives({"", ""}), " oder ");
}

}  // namespace
}  // namespace kavo::util

#include "rules/runtime/string_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkarrules_46_0 {
namespace {

using testing::ElementsAre;

TEST(StringHelpersTest, Affixes) {
  EXPECT_TRUE(endsWith("abc", ""));
  EXPECT_TRUE(endsWith("", ""));
  EXPECT_FALSE(endsWith("", "a"));
  EXPECT_TRUE(endsWith("abc", "bc"));
  EXPECT_FALSE(endsWith("bc", "abc"));
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_TRUE(startsWith("abc", "ab"));
  EXPECT_FALSE(startsWith("a", "ab"));
  EXPECT_TRUE(endsWithBlankOrTab("a\t"));
  EXPECT_FALSE(endsWithBlankOrTab(""));
  EXPECT_TRUE(startsWithBlankOrTab(" a"));
  EXPECT_FALSE(startsWithBlankOrTab("a "));
  EXPECT_EQ(countChar("a/b/c", '/'), 2);
}

TEST(StringHelpersTest, SplitKeepsEmptyParts) {
  const auto parts = [](const std::string& text) {
    std::vector<std::string> t;
    split(text, ';', t);
    return t;
  };
  EXPECT_THAT(parts(""), ElementsAre(""));
  EXPECT_THAT(parts("a;;b"), ElementsAre("a", "", "b"));
  EXPECT_THAT(parts(";a"), ElementsAre("", "a"));
  EXPECT_THAT(parts("a;"), ElementsAre("a", ""));
  EXPECT_THAT(parts(";"), ElementsAre("", ""));
  std::vector<std::string> appended{"x"};
  split("y", ';', appended);
  EXPECT_THAT(appended, ElementsAre("x", "y"));
}

TEST(StringHelpersTest, TrimFamily) {
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(trim(" \ta\v\n"), "a");
  EXPECT_EQ(rtrim("xx", "x"), "xx");
  EXPECT_EQ(trim("xx", "x"), "");
  EXPECT_EQ(ltrim("xxa", "x"), "a");
  EXPECT_EQ(rtrim("axx", "x"), "a");
  EXPECT_TRUE(isBlank(" \t\n\r "));
  EXPECT_FALSE(isBlank(" \n \r"));
  EXPECT_TRUE(isBlank(""));
  EXPECT_FALSE(isBlank("\t \t"));
  EXPECT_FALSE(isBlank(" a "));
}

TEST(StringHelpersTest, ReplaceJoinAndCase) {
  EXPECT_EQ(replaceAll("aaa", "aa", "a"), "aa");
  EXPECT_EQ(replaceAll("abab", "b", "bb"), "abbabb");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(replaceChars("a-b_c", "-_", "::"), "a::b::c");
  EXPECT_EQ(replaceChar("a.b.c", '.', ','), "a,b,c");
  EXPECT_EQ(join({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(join({"a", "b"}, '/'), "a/b");
  EXPECT_EQ(join({}, ", "), "");
  EXPECT_EQ(stripFirstAndLast("'x'"), "x");
  EXPECT_EQ(stripFirstAndLast("x"), "");
  EXPECT_EQ(toLower("AbC\xC3\x84"), "abc\xC3\x84");
  EXPECT_TRUE(isNullOrEmpty("null"));
  EXPECT_TRUE(isNullOrEmpty(""));
  EXPECT_FALSE(isNullOrEmpty("NULL"));
}

TEST(StringHelpersTest, ParseLongReadsLikeStrtol) {
  EXPECT_EQ(parseLong("  -42abc"), -42);
  EXPECT_EQ(parseLong("+7"), 7);
  EXPECT_EQ(parseLong("abc"), 0);
  EXPECT_EQ(parseLong(""), 0);
  EXPECT_EQ(parseLong("99999999999999999999"), INT64_MAX);
}

}  // namespace
}  // namespace velkarrules_46_0

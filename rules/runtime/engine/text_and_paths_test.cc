/*
 * Pins the edge cases of the substring and path functions: slices beyond the end, bytes that
 * cannot be decoded, and paths with too few or no slashes.
 */
#include "rules/runtime/engine/text_and_paths.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace velkarrules_46_0 {
namespace {

constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

struct PartCase {
  const char* name;
  std::string text;
  std::size_t start;
  std::size_t count;
  std::string expected;
};

class Utf8SubstringTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(Utf8SubstringTest, CutsCodePoints) {
  EXPECT_EQ(utf8Substring(GetParam().text, GetParam().start, GetParam().count),
            GetParam().expected);
}

// Literals are split after a hex escape where the next letter would otherwise be read as another
// hex digit, as in "\x80" "b". A truncated form counts byte by byte, so its two bytes give two
// U+FFFF. The four-byte form takes up positions 0 to 3, so start 4 reaches the "x".
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8SubstringTest,
    ::testing::Values(
        PartCase{"Middle", "a\xC3\xA4\xE2\x82\xAC" "x", 1, 2,
                 "\xC3\xA4\xE2\x82\xAC"},
        PartCase{"Empty", "", 0, 3, ""},
        PartCase{"CountZero", "abc", 1, 0, ""},
        PartCase{"StartPastTheEnd", "abc", 7, 2, ""},
        PartCase{"CountPastTheEnd", "abc", 1, 10, "bc"},
        PartCase{"CountSaturates", "abc", 2, kAll, "c"},
        PartCase{"StrayContinuationByte", "a\x80" "b", 1, kAll,
                 "\xEF\xBF\xBF" "b"},
        PartCase{"TruncatedSequenceAtEnd", "ab\xE2\x82", 2, kAll,
                 "\xEF\xBF\xBF\xEF\xBF\xBF"},
        PartCase{"FourByteForm", "\xF0\x9F\x98\x80" "x", 4, kAll, "x"},
        PartCase{"OnlyInvalidBytes", "\xFF\xFE", 0, 1, "\xEF\xBF\xBF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathFunctionsTest, PrefixAndParent) {
  EXPECT_EQ(countPathSegments("/A/B/F"), 3);
  EXPECT_EQ(pathPrefix("/A/B/F", 0), "/A");
  EXPECT_EQ(pathPrefix("/A/B/F", 1), "/A/B");
  EXPECT_EQ(pathPrefix("/A/B/F", 5), "/A/B/F");
  EXPECT_EQ(pathPrefix("", 0), "");
  // Without a slash there is nothing to cut at, so the name comes back whole.
  EXPECT_EQ(pathPrefix("2910061", 1), "2910061");
  EXPECT_EQ(parentPath("/A/B/F"), "/A/B");
  EXPECT_EQ(parentPath("/A"), "");
  EXPECT_EQ(parentPath("F"), "");
}

}  // namespace
}  // namespace velkarrules_46_0

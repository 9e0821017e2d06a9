#include "rules/runtime/engine/text_and_paths.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace velkarrules_46_0 {
namespace {

constexpr std::size_t kAlle = std::numeric_limits<std::size_t>::max();

struct TeilFall {
  const char* name;
  std::string text;
  std::size_t start;
  std::size_t anzahl;
  std::string erwartet;
};

class Utf8SubstringTest : public ::testing::TestWithParam<TeilFall> {};

TEST_P(Utf8SubstringTest, CutsCodePoints) {
  EXPECT_EQ(utf8Substring(GetParam().text, GetParam().start, GetParam().anzahl),
            GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Utf8SubstringTest,
    ::testing::Values(
        TeilFall{"Middle", "a\xC3\xA4\xE2\x82\xAC" "x", 1, 2,
                 "\xC3\xA4\xE2\x82\xAC"},
        TeilFall{"Empty", "", 0, 3, ""},
        TeilFall{"CountZero", "abc", 1, 0, ""},
        TeilFall{"StartPastTheEnd", "abc", 7, 2, ""},
        TeilFall{"CountPastTheEnd", "abc", 1, 10, "bc"},
        TeilFall{"CountSaturates", "abc", 2, kAlle, "c"},
        TeilFall{"StrayContinuationByte", "a\x80" "b", 1, kAlle,
                 "\xEF\xBF\xBF" "b"},
        TeilFall{"TruncatedSequenceAtEnd", "ab\xE2\x82", 2, kAlle,
                 "\xEF\xBF\xBF\xEF\xBF\xBF"},
        TeilFall{"FourByteForm", "\xF0\x9F\x98\x80" "x", 4, kAlle, "x"},
        TeilFall{"OnlyInvalidBytes", "\xFF\xFE", 0, 1, "\xEF\xBF\xBF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathFunctionsTest, PrefixAndParent) {
  EXPECT_EQ(countPathSegments("/A/B/F"), 3);
  EXPECT_EQ(pathPrefix("/A/B/F", 0), "/A");
  EXPECT_EQ(pathPrefix("/A/B/F", 1), "/A/B");
  EXPECT_EQ(pathPrefix("/A/B/F", 5), "/A/B/F");
  EXPECT_EQ(pathPrefix("", 0), "");
  EXPECT_EQ(pathPrefix("2910061", 1), "2910061");
  EXPECT_EQ(parentPath("/A/B/F"), "/A/B");
  EXPECT_EQ(parentPath("/A"), "");
  EXPECT_EQ(parentPath("F"), "");
}

}  // namespace
}  // namespace velkarrules_46_0

/*
 * Pins down the matching layer over PCRE2: matching of whole subjects, copying and moving of
 * patterns, group offsets, the state after a failed search, match data shared within a thread, and
 * the pattern cache. A table of cases drives the matching tests, and the single tests after it
 * cover the lifetime of patterns and matchers. Subjects are held in named strings because a
 * matcher keeps only a view of its subject and a reference to its pattern.
 */
#include "rules/fieldtypes/regex_pattern.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkarrules_46_0 {
namespace {

struct MatchCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only characters
  // that GoogleTest accepts there.
  const char* name;
  const char* pattern;
  std::string subject;
  bool matches;
};

class RegexMatchTest : public ::testing::TestWithParam<MatchCase> {};

// Each case runs on both kinds of match data. `matcher` holds the thread's reusable block until
// the test ends, so the second matcher inside matchesWhole has to use a block of its own.
TEST_P(RegexMatchTest, MatchesWholeSubjectOnly) {
  const MatchCase& c = GetParam();
  RegexPattern pattern(c.pattern);
  RegexMatcher matcher(pattern, c.subject);
  EXPECT_EQ(matcher.matches(), c.matches);
  EXPECT_EQ(matchesWhole(pattern, c.subject), c.matches);
}

// "SO" fails against "S|O" because either branch leaves a character over before the end anchor.
// Subjects with invalid UTF-8 give false, not an exception: they are not ASCII, so they go to
// pcre2_match, whose check refuses them. The long ones put the bad byte after ASCII text, so
// looking at the first bytes alone would miss it. In "ab\xFF-defghijkl" the '-' also ends the hex
// escape, which would otherwise take in the letters 'd', 'e' and 'f'.
INSTANTIATE_TEST_SUITE_P(
    Anchoring, RegexMatchTest,
    ::testing::Values(
        MatchCase{"FiveDigits", "[0-9]{5}", "12345", true},
        MatchCase{"SixDigits", "[0-9]{5}", "123456", false},
        MatchCase{"LetterInFront", "[0-9]{5}", "a12345", false},
        MatchCase{"EmptyPatternEmptySubject", "", "", true},
        MatchCase{"EmptyPatternText", "", "a", false},
        MatchCase{"AlternationFirstWhole", "S|O", "S", true},
        MatchCase{"AlternationSecondWhole", "S|O", "O", true},
        MatchCase{"AlternationPrefixOnly", "S|O", "SO", false},
        MatchCase{"AlternationSuffixOnly", "S|O", "OS", false},
        MatchCase{"DigitClassIsAscii", "\\d", "\xD9\xA3", false},
        MatchCase{"Utf8CodePointIsOneChar", ".", "\xC3\xA4", true},
        MatchCase{"InvalidUtf8Subject", ".*", "a\xC3", false},
        MatchCase{"OverlongSubject", ".*", "\xC0\xAF", false},
        MatchCase{"InvalidByteInLongSubject", ".*", "ab\xFF-defghijkl", false},
        MatchCase{"InvalidByteAtEndOfLongSubject", ".*", "abcdefghijklmnop\xC3",
                  false},
        MatchCase{"Utf8AfterAsciiWords", "[a-p]*.", "abcdefghijklmnop\xC3\xA4",
                  true},
        MatchCase{"LongSubject", "[a]*", std::string(100000, 'a'), true},
        // A repeated group over a long subject needs more backtracking
        // memory than the JIT stack holds; the match must still succeed.
        MatchCase{"LongSubjectRepeatedGroup", "([A-Za-z]|[0-9])*",
                  std::string(100000, 'a'), true},
        MatchCase{"LongUtf8SubjectRepeatedGroup", "([a-z]|\xC3\xA4)*",
                  std::string(100000, 'a') + "\xC3\xA4", true},
        MatchCase{"LongSubjectRepeatedGroupNoMatch", "([A-Za-z]|[0-9])*",
                  std::string(100000, 'a') + "-", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is compared whole: it holds the pattern text and no detail from PCRE2.
TEST(RegexPatternTest, InvalidPatternRaisesNamingPattern) {
  EXPECT_THAT([&] { RegexPattern pattern("("); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  ::testing::StrEq("Pattern ( nicht valide")));
}

TEST(RegexPatternTest, CopiesMatchIndependently) {
  RegexPattern original("[a-c]+");
  RegexPattern copy(original);
  RegexPattern assigned("x");
  // Replaces code that was already compiled for "x", so the old pattern must no longer count.
  assigned = original;
  RegexPattern moved(std::move(original));
  EXPECT_TRUE(matchesWhole(copy, "abc"));
  EXPECT_TRUE(matchesWhole(assigned, "cab"));
  EXPECT_TRUE(matchesWhole(moved, "b"));
  // The move leaves a null code and a pair count of 1: a matcher can still be built on it, and its
  // find returns false before calling PCRE2.
  EXPECT_FALSE(matchesWhole(original, "b"));  // moved-from matches nothing
}

TEST(RegexMatcherTest, GroupsOfLastMatch) {
  RegexPattern pattern("([0-9]+)(x)?(-)?");
  const std::string subject = "42-";
  RegexMatcher matcher(pattern, subject);
  ASSERT_TRUE(matcher.matches());
  // Three groups plus the whole match. Group 2 is unset between two groups that matched, so its
  // offsets have to be recognised as unset rather than cut off by count; index 4 is the first one
  // out of range.
  EXPECT_EQ(matcher.groupCount(), 4);
  EXPECT_EQ(matcher.groupText(0), "42-");
  EXPECT_EQ(matcher.groupText(1), "42");
  EXPECT_EQ(matcher.groupText(2), "");  // did not take part
  EXPECT_EQ(matcher.groupText(3), "-");
  EXPECT_EQ(matcher.group(3), RegexMatcher::Range(2, 3));
  EXPECT_EQ(matcher.group(4), RegexMatcher::Range(0, 0));
  EXPECT_EQ(matcher.group(-1), RegexMatcher::Range(0, 0));
  EXPECT_EQ(matcher.position(), 3u);
}

TEST(RegexMatcherTest, FailedFindKeepsState) {
  RegexPattern pattern("[0-9]+");
  const std::string subject = "123";
  RegexMatcher matcher(pattern, subject);
  ASSERT_TRUE(matcher.find());
  EXPECT_EQ(matcher.lastMatch(), RegexMatcher::Range(0, 3));
  // Position 3 equals the subject's length, so the pattern is still tried, on empty text, and
  // fails because it needs a digit.
  EXPECT_FALSE(matcher.find());  // nothing left at position 3
  EXPECT_EQ(matcher.position(), 3u);
  EXPECT_EQ(matcher.lastMatch(), RegexMatcher::Range(0, 3));
}

// Matchers of one thread share reusable match data while one at a time is
// alive; a group unset in this match must not show the previous match.
TEST(RegexMatcherTest, ReusedMatchDataShowsNoEarlierMatch) {
  RegexPattern pattern("([0-9]+)(x)?");
  const std::string withX = "42x";
  const std::string withoutX = "42";
  {
    // The inner scope ends this matcher before the next one is built, which returns the thread's
    // block and lets `secondMatcher` borrow the same one. Here group 2 covers offsets 2 to 3; in
    // the next match it is unset.
    RegexMatcher erster(pattern, withX);
    ASSERT_TRUE(erster.matches());
    EXPECT_EQ(erster.groupText(2), "x");
  }
  RegexMatcher secondMatcher(pattern, withoutX);
  ASSERT_TRUE(secondMatcher.matches());
  EXPECT_EQ(secondMatcher.groupText(2), "");
  EXPECT_EQ(secondMatcher.group(2), RegexMatcher::Range(0, 0));
}

TEST(RegexMatcherTest, MatchersAliveTogetherKeepTheirOwnGroups) {
  RegexPattern digits("([0-9]+)");
  RegexPattern letters("([a-z]+)-([a-z]+)");
  const std::string number = "123";
  const std::string words = "ab-cd";
  // Borrows the thread's block and keeps it to the end of the test.
  RegexMatcher aussen(digits, number);
  ASSERT_TRUE(aussen.matches());
  {
    // Finds the block lent and creates its own, with three pairs where the outer matcher has two.
    // Writing into a shared block would overwrite the outer groups, which are read again while
    // both are alive.
    RegexMatcher innen(letters, words);
    ASSERT_TRUE(innen.matches());
    EXPECT_EQ(innen.groupCount(), 3);
    EXPECT_EQ(innen.groupText(2), "cd");
    EXPECT_EQ(aussen.groupText(1), "123");
  }
  // The end of the inner matcher must neither free nor hand back the block that the outer one
  // still holds.
  EXPECT_EQ(aussen.groupCount(), 2);
  EXPECT_EQ(aussen.groupText(1), "123");
  EXPECT_TRUE(matchesWhole(letters, "x-y"));
}

TEST(PatternCacheTest, SameTextGivesSameObject) {
  const RegexPattern& first = getCachedPattern("[A-Z]{2}[0-9]+");
  const RegexPattern& second = getCachedPattern("[A-Z]{2}[0-9]+");
  // Compares addresses: the second request must return the stored pattern and not a newly compiled
  // equal one.
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(matchesWhole(first, "DE123"));
}

// Compilation comes before the insertion, so a failure leaves no entry behind and the second
// request compiles, and raises, once more.
TEST(PatternCacheTest, InvalidPatternIsNotCachedAndRaisesAgain) {
  EXPECT_THAT([&] { getCachedPattern("[a-"); },
              ::testing::Throws<std::runtime_error>());
  EXPECT_THAT([&] { getCachedPattern("[a-"); },
              ::testing::Throws<std::runtime_error>());
}

}  // namespace
}  // namespace velkarrules_46_0

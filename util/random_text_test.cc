/*
 * Checks the generator through its public methods with real randomness, so the assertions are
 * about properties that hold for any seed or fail with negligible probability. The exclusion tests
 * range from a loose set through a nearly complete one to an impossible one, which together reach
 * both the drawing loop and its fallback.
 */
#include "util/random_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "util/kavo_exception.h"

namespace kavo::util {
namespace {

TEST(RandomGeneratorTest, TextsUseOnlyTheAlphabet) {
  RandomGenerator generator;
  std::set<char> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::string text = generator.randomString(3);
    ASSERT_EQ(text.size(), 3u);
    for (char c : text) {
      ASSERT_NE(RandomGenerator::kAlphabet.find(c), std::string_view::npos)
          << c;
      seen.insert(c);
    }
  }
  // 6000 drawn characters over 34 symbols make a symbol that never turns up practically
  // impossible.
  EXPECT_EQ(seen.size(), RandomGenerator::kAlphabet.size());
}

TEST(RandomGeneratorTest, ExcludedTextsNeverOccur) {
  std::set<std::string> excluded;
  for (char c : RandomGenerator::kAlphabet)
    excluded.insert(std::string("1") + c);
  RandomGenerator generator;
  for (int i = 0; i < 2000; ++i) {
    const std::string text = generator.randomString(3, excluded);
    ASSERT_EQ(text.size(), 3u);
    const std::size_t one = text.find('1');
    // Every pair starting with '1' is excluded, so a '1' can stand only where no character follows
    // it, at index 2.
    ASSERT_TRUE(one == std::string::npos || one == 2) << text;
  }
}

TEST(RandomGeneratorTest, NearlyExhaustedSetStillYieldsTheFreeText) {
  std::set<std::string> excluded;
  for (char a : RandomGenerator::kAlphabet) {
    for (char b : RandomGenerator::kAlphabet) {
      // Excludes 1155 of the 1156 pairs. Whether drawing hits the last one or enumeration finds
      // it, the result is the same.
      if (a != 'Z' || b != 'Z') excluded.insert(std::string{a, b});
    }
  }
  RandomGenerator generator;
  EXPECT_EQ(generator.randomString(2, excluded), "ZZ");
}

TEST(RandomGeneratorTest, ImpossibleExclusionThrowsInsteadOfLooping) {
  std::set<std::string> everyCharacter;
  for (char c : RandomGenerator::kAlphabet) everyCharacter.insert({c});
  RandomGenerator generator;
  EXPECT_THAT([&] { generator.randomString(3, everyCharacter); },
              ::testing::Throws<kavo::exception::KavoException>());
  // Length 3 is enumerated and leaves no candidate, while length 6 exceeds the enumeration limit;
  // both paths must throw.
  EXPECT_THAT([&] { generator.randomString(6, everyCharacter); },
              ::testing::Throws<kavo::exception::KavoException>());
}

TEST(RandomGeneratorTest, GeneratorsCreatedTogetherDrawDifferently) {
  RandomGenerator first;
  RandomGenerator second;
  std::string a, b;
  for (int i = 0; i < 4; ++i) {
    a += first.randomString(8);
    b += second.randomString(8);
  }
  EXPECT_NE(a, b);
}

TEST(RandomGeneratorTest, RandomIntRange) {
  RandomGenerator generator;
  // The upper bound is exclusive, so [5, 6) holds a single value.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(generator.randomInt(5, 6), 5);
  for (int i = 0; i < 1000; ++i) {
    const int32_t value = generator.randomInt(-3, 3);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 3);
  }
  EXPECT_THAT([&] { generator.randomInt(6, 6); },
              ::testing::ThrowsMessage<std::range_error>(::testing::StrEq(
                  "Zufallszahl im ungueltigen Intervall angefordert: min ist "
                  "nicht kleiner max")));
  EXPECT_GE(generator.randomNonNegative(), 0);
}

}  // namespace
}  // namespace kavo::util

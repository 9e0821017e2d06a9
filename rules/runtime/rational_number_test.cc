/*
 * Checks the exact fraction arithmetic of RationalNumber, above all where 64 bits run out,
 * together with its parsing, rounding, comparison and text output. The parameterised suites share
 * one pattern: a table row holds the input and the expected outcome, a TEST_P body runs it, and
 * the row's name becomes part of the test's name. Arithmetic reports failure through a flag
 * instead of throwing, so numerator and denominator are compared only for rows that expect a valid
 * number.
 */
#include "rules/runtime/rational_number.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace velkarrules_46_0 {
namespace {

// The range is not symmetric: the magnitude of kMin is 2^63, one more than kMax, so negating kMin
// overflows while negating kMax does not.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct ParseCase {
  const char* name;
  const char* text;
  int64_t zaehler;
  int64_t nenner;
  bool ungueltig;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesFraction) {
  const ParseCase& c = GetParam();
  const RationalNumber r(c.text);
  EXPECT_EQ(r.isWertUngueltig(), c.ungueltig);
  if (!c.ungueltig) {
    EXPECT_EQ(r.getZaehler(), c.zaehler);
    EXPECT_EQ(r.getNenner(), c.nenner);
  }
}

// "1,50" collects 150 over 100 and reduces to 3/2, whereas a zero numerator leaves 0/100 as it is.
// The digits 9223372036854775808 fit only with a minus sign, so the range check has to take the
// sign into account. The last row fails on the denominator alone: its decimals need 10^19, and the
// largest int64_t is about 9.22 * 10^18.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTest,
    testing::Values(
        ParseCase{"Comma", "1,50", 3, 2, false},
        ParseCase{"Point", "1.5", 3, 2, false},
        ParseCase{"NegativeComma", "-1,5", -3, 2, false},
        ParseCase{"TrailingMinus", "12-", -12, 1, false},
        ParseCase{"MinusInside", "1-5", -15, 1, false},
        ParseCase{"NegativeQuarter", "-0.25", -1, 4, false},
        ParseCase{"ZeroKeepsDenominator", "0,00", 0, 100, false},
        ParseCase{"SecondPointIgnored", "1.2.3", 123, 100, false},
        ParseCase{"PlusSkipped", "+7", 7, 1, false},
        ParseCase{"Empty", "", 0, 1, false},
        ParseCase{"NoDigits", "abc", 0, 1, false},
        ParseCase{"Int64Max", "9223372036854775807", kMax, 1, false},
        ParseCase{"Int64Min", "-9223372036854775808", kMin, 1, false},
        ParseCase{"OneAboveMax", "9223372036854775808", 0, 0, true},
        ParseCase{"TwentyDigits", "12345678901234567890", 0, 0, true},
        ParseCase{"TooManyDecimals", "0,0000000000000000001", 0, 0, true}),
    [](const testing::TestParamInfo<ParseCase>& i) { return i.param.name; });

TEST(RationalNumberTest, PairIsReducedWithSignOnNumerator) {
  const RationalNumber r(6, -8);
  EXPECT_EQ(r.getZaehler(), -3);
  EXPECT_EQ(r.getNenner(), 4);
  // 2^31 does not fit int32_t, so this passes only if the arguments are widened to 64 bits before
  // the sign moves to the numerator.
  const RationalNumber m(std::numeric_limits<int32_t>::min(), -1);
  EXPECT_EQ(m.getZaehler(), int64_t{1} << 31);
  EXPECT_FALSE(m.isWertUngueltig());
}

// Invalidity spreads from the left and from the right operand. Subtracting r from itself must not
// yield 0 either, so a shortcut for equal operands may not come before the validity check.
TEST(RationalNumberTest, ZeroDenominatorIsInvalidAndStaysInvalid) {
  const RationalNumber r(5, 0);
  EXPECT_TRUE(r.isWertUngueltig());
  EXPECT_TRUE((r + 1).isWertUngueltig());
  EXPECT_TRUE((RationalNumber(1) * r).isWertUngueltig());
  EXPECT_TRUE((r - r).isWertUngueltig());
}

enum class Op { kAdd, kSub, kMul, kDiv };

// The operands are finished values, some of them computed in the table itself, before any test
// body runs; this relies on arithmetic that does not throw. zaehler and nenner count only when
// ungueltig is false.
struct ArithCase {
  const char* name;
  RationalNumber a;
  Op op;
  RationalNumber b;
  bool ungueltig;
  int64_t zaehler;
  int64_t nenner;
};

class ArithmeticTest : public testing::TestWithParam<ArithCase> {};

TEST_P(ArithmeticTest, GivesExactResultOrInvalid) {
  const ArithCase& c = GetParam();
  RationalNumber r;
  switch (c.op) {
    case Op::kAdd:
      r = c.a + c.b;
      break;
    case Op::kSub:
      r = c.a - c.b;
      break;
    case Op::kMul:
      r = c.a * c.b;
      break;
    case Op::kDiv:
      r = c.a / c.b;
      break;
  }
  ASSERT_EQ(r.isWertUngueltig(), c.ungueltig) << r.toString();
  if (!c.ungueltig) {
    EXPECT_EQ(r.getZaehler(), c.zaehler);
    EXPECT_EQ(r.getNenner(), c.nenner);
  }
}

// Only the reduced result has to fit 64 bits. kMax / 3 is in lowest terms; times 3 the plain
// numerator would be 3 * kMax, but the 3 cancels and leaves kMax/1. 1/kMax + 1/2 is (kMax + 2)/(2
// * kMax), where nothing cancels because kMax is odd, so the denominator overflows. 1 / kMin would
// need the denominator 2^63, whereas 2 / (-1/2^62) lands exactly on kMin. A zero product is 0/1
// even where the denominators multiply to 100 * kMax.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ArithmeticTest,
    testing::Values(ArithCase{"ThirdPlusSixth", RationalNumber(1, 3), Op::kAdd,
                              RationalNumber(1, 6), false, 1, 2},
                    ArithCase{"HalfMinusHalf", RationalNumber(1, 2), Op::kSub,
                              RationalNumber(1, 2), false, 0, 1},
                    ArithCase{"CrossCancelledProduct", RationalNumber(2, 3),
                              Op::kMul, RationalNumber(3, 4), false, 1, 2},
                    ArithCase{"CentsSum", RationalNumber("12,34"), Op::kAdd,
                              RationalNumber("0,66"), false, 13, 1},
                    ArithCase{"MaxPlusOne", RationalNumber(kMax), Op::kAdd,
                              RationalNumber(1), true, 0, 0},
                    ArithCase{"MinMinusOne", RationalNumber(kMin), Op::kSub,
                              RationalNumber(1), true, 0, 0},
                    ArithCase{"MaxPlusMinIsMinusOne", RationalNumber(kMax),
                              Op::kAdd, RationalNumber(kMin), false, -1, 1},
                    ArithCase{"MaxTimesTwo", RationalNumber(kMax), Op::kMul,
                              RationalNumber(2), true, 0, 0},
                    ArithCase{"MinTimesMinusOne", RationalNumber(kMin),
                              Op::kMul, RationalNumber(-1), true, 0, 0},
                    ArithCase{"MinTimesOne", RationalNumber(kMin), Op::kMul,
                              RationalNumber(1), false, kMin, 1},
                    ArithCase{"HugeProductCancels", RationalNumber(kMax) / 3,
                              Op::kMul, RationalNumber(3), false, kMax, 1},
                    ArithCase{"DenominatorOverflowOnSum",
                              RationalNumber(1) / RationalNumber(kMax),
                              Op::kAdd, RationalNumber(1, 2), true, 0, 0},
                    ArithCase{"DivisionByZero", RationalNumber(5), Op::kDiv,
                              RationalNumber(0), true, 0, 0},
                    ArithCase{"DivisionByZeroText", RationalNumber(5), Op::kDiv,
                              RationalNumber("0,00"), true, 0, 0},
                    ArithCase{"MinDividedByMinusOne", RationalNumber(kMin),
                              Op::kDiv, RationalNumber(-1), true, 0, 0},
                    ArithCase{"OneDividedByMin", RationalNumber(1), Op::kDiv,
                              RationalNumber(kMin), true, 0, 0},
                    ArithCase{"MinDividedByMin", RationalNumber(kMin), Op::kDiv,
                              RationalNumber(kMin), false, 1, 1},
                    ArithCase{"NegativeDivisor", RationalNumber(3, 4), Op::kDiv,
                              RationalNumber(-3, 2), false, -1, 2},
                    ArithCase{"QuotientIsMinimum", RationalNumber(2), Op::kDiv,
                              RationalNumber(-1) /
                                  RationalNumber(int64_t{1} << 62),
                              false, kMin, 1},
                    ArithCase{"ZeroTimesTinyFraction", RationalNumber("0,00"),
                              Op::kMul, RationalNumber(1) / RationalNumber(kMax),
                              false, 0, 1},
                    ArithCase{"TinyFractionTimesZero",
                              RationalNumber(1) / RationalNumber(kMax), Op::kMul,
                              RationalNumber("0,00"), false, 0, 1},
                    ArithCase{"ZeroDividedByHugeNumber", RationalNumber("0,00"),
                              Op::kDiv, RationalNumber(kMax), false, 0, 1}),
    [](const testing::TestParamInfo<ArithCase>& i) { return i.param.name; });

// A failed compound assignment sets the flag and leaves the fields at their old values, here
// kMax/1. Reading getZaehler alone cannot reveal the overflow; callers have to ask
// isWertUngueltig.
TEST(RationalNumberTest, OverflowLeavesOperandUnchangedButInvalid) {
  RationalNumber r(kMax);
  r += 1;
  EXPECT_TRUE(r.isWertUngueltig());
  EXPECT_EQ(r.getZaehler(), kMax);
  EXPECT_EQ(r.getNenner(), 1);
}

TEST(RationalNumberTest, EveryComparisonWithInvalidIsFalse) {
  const RationalNumber ungueltig = RationalNumber(5) / 0;
  const RationalNumber one(1);
  // The third pair compares an invalid number with itself. Even that is not equal, so == is not
  // reflexive, and a false != does not imply equality.
  for (const auto& [l, r] :
       {std::pair{ungueltig, one}, std::pair{one, ungueltig},
        std::pair{ungueltig, ungueltig}}) {
    EXPECT_FALSE(l == r);
    EXPECT_FALSE(l != r);
    EXPECT_FALSE(l < r);
    EXPECT_FALSE(l > r);
    EXPECT_FALSE(l <= r);
    EXPECT_FALSE(l >= r);
  }
  // An integer on either side converts alike.
  EXPECT_FALSE(ungueltig != 1);
  EXPECT_FALSE(1 != ungueltig);
  EXPECT_FALSE(1 == ungueltig);
  EXPECT_FALSE(1 <= ungueltig);
}

// A fraction a/b is below c/d when a * d < c * b, which holds only while both denominators are
// positive. For -3/2 < 0 that is -3 * 1 < 0 * 2.
TEST(RationalNumberTest, ComparisonsCrossMultiply) {
  EXPECT_TRUE(RationalNumber(-3, 2) < 0);
  // 0/100 against 0/1 gives the cross products 0 * 1 and 0 * 100, so the unreduced zero still
  // equals 0.
  EXPECT_TRUE(RationalNumber("0,00") == 0);
  EXPECT_TRUE(RationalNumber(1, 3) < RationalNumber(1, 2));
  EXPECT_TRUE(RationalNumber(kMax) > RationalNumber(kMax - 1));
  EXPECT_TRUE(RationalNumber(kMin) < RationalNumber(kMax));
  // Cross products beyond 64 bits.
  EXPECT_TRUE(RationalNumber(kMax) / 3 > RationalNumber(kMax - 1) / 3);
  EXPECT_TRUE(RationalNumber(2, 4) <= RationalNumber(1, 2));
  EXPECT_FALSE(RationalNumber(2, 4) != RationalNumber(1, 2));
}

// abs and negate would need the numerator 2^63, one above kMax, and reciprocal would need it as a
// positive denominator. Zero has no reciprocal because its numerator would become the denominator.
TEST(RationalNumberTest, MinimumCannotBeNegatedOrInverted) {
  const RationalNumber min(kMin);
  EXPECT_TRUE(min.abs().isWertUngueltig());
  EXPECT_TRUE(min.negate().isWertUngueltig());
  EXPECT_TRUE(min.reciprocal().isWertUngueltig());
  EXPECT_TRUE(RationalNumber(0).reciprocal().isWertUngueltig());
  const RationalNumber r = RationalNumber(-2, 3).reciprocal();
  EXPECT_EQ(r.getZaehler(), -3);
  EXPECT_EQ(r.getNenner(), 2);
  EXPECT_EQ(RationalNumber(-7, 2).abs().getZaehler(), 7);
}

struct RoundCase {
  const char* name;
  const char* text;
  int32_t places;
  int32_t art;
  const char* expected;  // toString() of the rounded number
};

class RoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, Rounds) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(RationalNumber(c.text).runde(c.places, c.art).toString(),
            c.expected);
}

// With two places, 2,345 is 234.5 hundredths; the half goes away from zero to 235, and 235/100
// reduces to 47/20. Up and down follow the number line, not the magnitude: -1,5 gives -1 for art 1
// and -2 for art 2. 10^38 still fits a signed 128-bit integer and 10^39 does not, so 39 places are
// invalid even for 1. Below that limit a scaled value may pass 64 bits, such as 10^17 at two
// places, if the reduced result fits.
INSTANTIATE_TEST_SUITE_P(
    Modes, RoundTest,
    testing::Values(RoundCase{"HalfUpPositive", "2,345", 2, 0, "47/20"},
                    RoundCase{"HalfUpNegative", "-2,345", 2, 0, "-47/20"},
                    RoundCase{"HalfPositiveToInteger", "2,5", 0, 0, "3"},
                    RoundCase{"HalfNegativeToInteger", "-2,5", 0, 0, "-3"},
                    RoundCase{"BelowHalf", "2,4999", 0, 0, "2"},
                    RoundCase{"CeilPositive", "1,2", 0, 1, "2"},
                    RoundCase{"CeilNegative", "-1,5", 0, 1, "-1"},
                    RoundCase{"CeilHalfPositive", "0,5", 0, 1, "1"},
                    RoundCase{"FloorPositive", "1,8", 0, 2, "1"},
                    RoundCase{"FloorHalfPositive", "2,5", 0, 2, "2"},
                    RoundCase{"CeilHalfNegative", "-2,5", 0, 1, "-2"},
                    RoundCase{"HalfAtSecondPlace", "0,125", 2, 0, "13/100"},
                    RoundCase{"FloorNegative", "-1,5", 0, 2, "-2"},
                    RoundCase{"FloorHalfNegative", "-0,5", 0, 2, "-1"},
                    RoundCase{"ExactStaysCeil", "3", 2, 1, "3"},
                    RoundCase{"ZeroUnchanged", "0,00", 2, 0, "0/100"},
                    RoundCase{"MaxEighteenPlaces", "9223372036854775807", 18, 0,
                              "9223372036854775807"},
                    RoundCase{"NineteenPlaces", "1", 19, 0, "1"},
                    RoundCase{"ThirtyEightPlaces", "0,5", 38, 0, "1/2"},
                    RoundCase{"PowerOfTenBeyond128Bits", "1", 39, 0,
                              "Ungueltiger Wert"},
                    RoundCase{"ReducedResultFits", "100000000000000000", 2, 0,
                              "100000000000000000"},
                    RoundCase{"MinReducedResultFits", "-9223372036854775808", 2,
                              0, "-9223372036854775808"},
                    RoundCase{"ZeroBeyond64BitPlaces", "0,00", 19, 0, "0"},
                    RoundCase{"MaxAtZeroPlaces", "9223372036854775807", 0, 1,
                              "9223372036854775807"},
                    RoundCase{"MinAtZeroPlaces", "-9223372036854775808", 0, 2,
                              "-9223372036854775808"}),
    [](const testing::TestParamInfo<RoundCase>& i) { return i.param.name; });

TEST(RationalNumberTest, RoundingResultBeyondRangeIsInvalid) {
  const RationalNumber r = RationalNumber(kMax) / 3;
  ASSERT_FALSE(r.isWertUngueltig());
  // kMax / 3 is 3074457345618258602.33..., so one place needs 30744573456182586023/10. The last
  // digit 3 rules out any reduction, and the numerator is beyond 64 bits.
  EXPECT_TRUE(r.runde(1, 0).isWertUngueltig());
  // Here the numerator, nineteen threes, would fit, but it shares no factor with 10^19.
  EXPECT_TRUE(RationalNumber(1, 3).runde(19, 0).isWertUngueltig())
      << "the denominator 10^19 does not fit";
  EXPECT_EQ(r.runde(0, 0).getZaehler(), kMax / 3);
  EXPECT_EQ(r.runde(0, 1).getZaehler(), kMax / 3 + 1);
}

// toString rounds as runde does, yet the expected message names toString, so it has to check the
// places itself instead of leaving that to runde.
TEST(RationalNumberTest, NegativePlacesThrow) {
  EXPECT_THAT([] { (void)RationalNumber(1).runde(-1, 0); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                  "RationalNumber::runde darf nicht mit einem negativen")));
  EXPECT_THAT([] { (void)RationalNumber(1).toString(-1, 0); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                  "RationalNumber::toString darf nicht mit einem negativen")));
}

struct TextCase {
  const char* name;
  RationalNumber number;
  int32_t places;
  const char* expected;
};

class ToStringTest : public testing::TestWithParam<TextCase> {};

TEST_P(ToStringTest, Writes) {
  const TextCase& c = GetParam();
  EXPECT_EQ(c.number.toString(c.places, 0), c.expected);
}

// -1/200 is -0.5 hundredths and rounds away from zero to -0,01; -1/1000 is -0.1 hundredths and
// becomes zero, which must appear without a minus sign. LargeWithPlaces amounts to
// 9223372036854775900 hundredths, more than kMax, so its digits cannot come from a scaled 64-bit
// integer.
INSTANTIATE_TEST_SUITE_P(
    Places, ToStringTest,
    testing::Values(
        TextCase{"Third", RationalNumber(1, 3), 2, "0,33"},
        TextCase{"MinusTwoHundredth", RationalNumber(-1, 200), 2, "-0,01"},
        TextCase{"MinusThousandthIsZero", RationalNumber(-1, 1000), 2, "0,00"},
        TextCase{"TrailingZerosKept", RationalNumber(3, 2), 3, "1,500"},
        TextCase{"NoPlaces", RationalNumber(-7, 2), 0, "-4"},
        TextCase{"Minimum", RationalNumber(kMin), 0, "-9223372036854775808"},
        TextCase{"LargeWithPlaces", RationalNumber(int64_t{92233720368547759}),
                 2, "92233720368547759,00"},
        TextCase{"Invalid", RationalNumber(1, 0), 2, "Ungueltiger Wert"}),
    [](const testing::TestParamInfo<TextCase>& i) { return i.param.name; });

TEST(RationalNumberTest, PlainTextForm) {
  EXPECT_EQ(RationalNumber(-3, 6).toString(), "-1/2");
  EXPECT_EQ(RationalNumber(4).toString(), "4");
  EXPECT_EQ(RationalNumber(kMin).toString(), "-9223372036854775808");
  EXPECT_EQ(RationalNumber(1, 0).toString(), "Ungueltiger Wert");
}

TEST(RationalNumberTest, IntegerPartTruncatesOrThrowsWithDump) {
  // -3.5 is cut to -3; rounding down would give -4.
  EXPECT_EQ(RationalNumber(-7, 2).toInt64(), -3);
  EXPECT_EQ(RationalNumber(kMin).toInt64(), kMin);
  // StrEq fixes the complete dump. It shows that a number with a zero denominator keeps the
  // numerator it was given, 5, and counts as reduced.
  EXPECT_THAT([] { (void)RationalNumber(5, 0).toInt64(); },
              testing::ThrowsMessage<DivisionByZero>(testing::StrEq(
                  "In Class RationalNumber. [Zaehler=5, Nenner=0, "
                  "Gekuerzt=1, WertUngueltig=1]")));
}

}  // namespace
}  // namespace velkarrules_46_0

/*
 * Checks the value types and operators behind generated rules, where a number, text or date
 * carries flags saying that it is empty, not evaluable or could still turn out greater or smaller.
 * Small helpers build flagged values, and the tests check that each operation yields the right
 * value and also passes the right flags on. Comparisons turn those flags into a three-valued
 * result, so the flag arithmetic in the first half is what the comparison tables in the middle
 * rest on. The date tests reuse the same helpers and the shared invalid number for adding,
 * subtracting and splitting dates. Larger tables run as parameterized tests; odd inputs and
 * exceptions have their own tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "rules/runtime/rule_operators.h"
#include "rules/runtime/valid_type.h"
#include "rules/runtime/vyt_values.h"

namespace velkarrules_46_0 {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

// ---------------------------------------------------------------------------
// Three-valued logic: the whole truth tables.

struct LogicCase {
  ValidType links;
  ValidType rechts;
  // In the order FALSCH < UNBESTIMMT < WAHR, the expected `oder` is the greater operand and `und`
  // the smaller one. So UNBESTIMMT with WAHR gives WAHR for `oder` but UNBESTIMMT for `und`.
  ValidType oder;
  ValidType und;
};

class LogicTest : public testing::TestWithParam<LogicCase> {};

TEST_P(LogicTest, TruthTable) {
  const LogicCase& c = GetParam();
  EXPECT_EQ(c.links || c.rechts, c.oder);
  EXPECT_EQ(c.links && c.rechts, c.und);
}

// All nine ordered pairs are listed, so a result that depended on operand order would show up as
// well.
INSTANTIATE_TEST_SUITE_P(
    AllPairs, LogicTest,
    testing::Values(LogicCase{WAHR, WAHR, WAHR, WAHR},
                    LogicCase{WAHR, UNBESTIMMT, WAHR, UNBESTIMMT},
                    LogicCase{WAHR, FALSCH, WAHR, FALSCH},
                    LogicCase{UNBESTIMMT, WAHR, WAHR, UNBESTIMMT},
                    LogicCase{UNBESTIMMT, UNBESTIMMT, UNBESTIMMT, UNBESTIMMT},
                    LogicCase{UNBESTIMMT, FALSCH, UNBESTIMMT, FALSCH},
                    LogicCase{FALSCH, WAHR, WAHR, FALSCH},
                    LogicCase{FALSCH, UNBESTIMMT, UNBESTIMMT, FALSCH},
                    LogicCase{FALSCH, FALSCH, FALSCH, FALSCH}));

// WAHR already decides `||`, yet the undefined right operand must still throw. Overloaded
// operators evaluate both sides, so rule code can't rely on short-circuiting to skip a bad
// operand.
TEST(LogicTest, UndefinedRightOperandThrows) {
  const auto three = static_cast<ValidType>(3);
  EXPECT_THAT([&] { (void)(WAHR || three); },
              ::testing::Throws<std::invalid_argument>());
  EXPECT_THAT([&] { (void)(WAHR && three); },
              ::testing::Throws<std::invalid_argument>());
}

// ---------------------------------------------------------------------------
// Number values and their flags.

struct Flags {
  // The order matters, because expectations are written as four bare booleans: not evaluable, may
  // be greater, may be smaller, no value. Swapping two of them would still compile.
  bool na, gr, kl, kw;
};

Flags flagsOf(const VYTRationalNumber& v) {
  return {v.isNichtAuswertbar(), v.kannGroesserSein(), v.kannKleinerSein(),
          v.keinWert()};
}

// Compares the four flags together and prints the actual ones, so that a failure shows which flag
// is off without a debugger.
MATCHER_P(HasFlags, f, "") {
  const Flags g = flagsOf(arg);
  *result_listener << "flags na=" << g.na << " gr=" << g.gr << " kl=" << g.kl
                   << " kw=" << g.kw;
  return g.na == f.na && g.gr == f.gr && g.kl == f.kl && g.kw == f.kw;
}

// Builds a number that is evaluable and has a value; only the two uncertainty flags can be chosen.
// `gr` means the true value may be greater, `kl` that it may be smaller.
VYTRationalNumber number(int32_t v, bool gr = false, bool kl = false) {
  return VYTRationalNumber(v, false, gr, kl, false);
}

// An empty text read with an unsigned format (second argument false) can only stand for something
// greater than 0. With a signed format it can lie on either side.
const VYTRationalNumber kLeerOhneVorzeichen(VYTString::LEER, false);
const VYTRationalNumber kLeerMitVorzeichen(VYTString::LEER, true);

TEST(VYTRationalNumberTest, EmptyFieldOfUnsignedFormat) {
  // The value reads as 0 although hatWert() is false, so a caller that needs to tell a real 0 from
  // an empty field has to ask for the flag.
  EXPECT_TRUE(kLeerOhneVorzeichen.getWert() == 0);
  EXPECT_THAT(kLeerOhneVorzeichen, HasFlags(Flags{false, true, false, true}));
  EXPECT_FALSE(kLeerOhneVorzeichen.hatWert());
  EXPECT_TRUE(kLeerOhneVorzeichen.isLeer());
  EXPECT_THAT(kLeerMitVorzeichen, HasFlags(Flags{false, true, true, true}));
  // Without a number format the text's `leer` decides.
  EXPECT_THAT(VYTRationalNumber(VYTString::LEER, std::nullopt),
              HasFlags(Flags{false, true, true, true}));
  // A text that is not evaluable gives neither uncertainty flag: there is no direction in which
  // the number could still move.
  EXPECT_THAT(VYTRationalNumber(VYTString::NICHT_AUSWERTBAR, std::nullopt),
              HasFlags(Flags{true, false, false, true}));
  // The decimal sign is a comma and the value is kept as an exact fraction: "12,5" equals 25/2
  // with no rounding.
  const VYTRationalNumber gelesen(VYTString("12,5", false, false), true);
  EXPECT_TRUE(gelesen.getWert() == RationalNumber(25, 2));
  EXPECT_THAT(gelesen, HasFlags(Flags{false, false, false, false}));
}

TEST(VYTRationalNumberTest, ArithmeticFlagAlgebra) {
  // The sum has a value as soon as one operand has one, so the no-value flag disappears while the
  // uncertainty stays: an empty field that may be greater plus 5 is 5 and may be greater.
  const VYTRationalNumber summe = kLeerOhneVorzeichen + number(5);
  EXPECT_TRUE(summe.getWert() == 5);
  EXPECT_THAT(summe, HasFlags(Flags{false, true, false, false}));
  EXPECT_THAT(number(5) - kLeerMitVorzeichen,
              HasFlags(Flags{false, true, true, false}));
  // Subtraction swaps the direction of the right operand's flags. If the empty field turns out to
  // be 2 instead of 0, then 5 - 0 drops to 3, so the result may only be smaller.
  EXPECT_THAT(number(5) - kLeerOhneVorzeichen,
              HasFlags(Flags{false, false, true, false}));
  EXPECT_THAT(number(3) * kLeerOhneVorzeichen,
              HasFlags(Flags{false, true, false, false}));
  // A negative factor also turns the direction: if the 0 grows to 1, the product falls from 0 to
  // -3.
  EXPECT_THAT(number(-3) * kLeerOhneVorzeichen,
              HasFlags(Flags{false, false, true, false}));
  // a / b takes the flags of a * b^-1: a growing divisor can shrink 6 / 2.
  EXPECT_THAT(number(6) / number(2, true, false),
              HasFlags(Flags{false, false, true, false}));
  EXPECT_THAT(VYTRationalNumber::NICHT_AUSWERTBAR + number(1),
              HasFlags(Flags{true, false, false, false}));
  // Only when both operands lack a value does the sum lack one too.
  EXPECT_THAT(kLeerOhneVorzeichen + kLeerOhneVorzeichen,
              HasFlags(Flags{false, true, false, true}));
}

TEST(VYTRationalNumberTest, InvalidOperandsGiveInvalidConstant) {
  // Dividing by zero doesn't throw; it gives an invalid number without flags. That state then
  // survives arithmetic, rounding and max(), so it can be checked once at the end.
  const VYTRationalNumber ungueltig = number(1) / number(0);
  EXPECT_TRUE(ungueltig.isUngueltig());
  EXPECT_THAT(ungueltig, HasFlags(Flags{false, false, false, false}));
  EXPECT_TRUE((ungueltig + number(1)).isUngueltig());
  EXPECT_TRUE((number(1) * ungueltig).isUngueltig());
  EXPECT_TRUE(ungueltig.betrag().isUngueltig());
  EXPECT_TRUE(ungueltig.runden(2).isUngueltig());
  EXPECT_TRUE(VYTRationalNumber::max(ungueltig, number(1)).isUngueltig());
  // Here the invalid state finally becomes an exception, since an integer has no way to represent
  // it.
  EXPECT_THAT([&] { (void)ungueltig.ganzzahl(); },
              ::testing::Throws<DivisionByZero>());
}

TEST(VYTRationalNumberTest, BetragMaxMinAndRounding) {
  // The absolute value of a negative number that may grow is uncertain both ways: -2 could become
  // -1, giving 1, or 5, giving 5.
  const VYTRationalNumber b = number(-2, true, false).betrag();
  EXPECT_TRUE(b.getWert() == 2);
  EXPECT_THAT(b, HasFlags(Flags{false, true, true, false}));

  // The losing operand still counts for the flags. The 7 may shrink, which lowers the maximum, and
  // the 3 may grow past 7, which raises it, so both flags are set.
  const VYTRationalNumber mx =
      VYTRationalNumber::max(number(7, false, true), number(3, true, false));
  EXPECT_TRUE(mx.getWert() == 7);
  EXPECT_THAT(mx, HasFlags(Flags{false, true, true, false}));
  // The minimum mirrors this: the 3 may grow, and the 7 may fall below 3.
  const VYTRationalNumber mn =
      VYTRationalNumber::min(number(7, false, true), number(3, true, false));
  EXPECT_TRUE(mn.getWert() == 3);
  EXPECT_THAT(mn, HasFlags(Flags{false, true, true, false}));

  // Rounding an empty number yields a real 0 that has a value, but keeps both uncertainty flags.
  const VYTRationalNumber rounded = VYTRationalNumber::LEER.runden(2);
  EXPECT_TRUE(rounded.hatWert());
  EXPECT_THAT(rounded, HasFlags(Flags{false, true, true, false}));
  // A negative half shows the rounding directions apart: runden goes away from zero (-2,345 to
  // -2,35), aufrunden toward positive infinity (-2,3) and abrunden toward negative infinity
  // (-2,4).
  const VYTRationalNumber x(std::string_view("-2,345"));
  EXPECT_TRUE(x.runden(2).getWert() == RationalNumber("-2,35"));
  EXPECT_TRUE(x.aufrunden(1).getWert() == RationalNumber("-2,3"));
  EXPECT_TRUE(x.abrunden(1).getWert() == RationalNumber("-2,4"));
}

TEST(VYTRationalNumberTest, Constants) {
  // The constant counts as having a value, unlike a number built from VYTString::NICHT_AUSWERTBAR,
  // which has the no-value flag set. Test isNichtAuswertbar() rather than hatWert() to detect this
  // state.
  EXPECT_TRUE(VYTRationalNumber::NICHT_AUSWERTBAR.hatWert());
  EXPECT_FALSE(VYTRationalNumber::NICHT_AUSWERTBAR.isLeer());
  EXPECT_THAT(VYTRationalNumber::LEER,
              HasFlags(Flags{false, true, true, true}));
  EXPECT_TRUE(VYTRationalNumber::UNGUELTIG.isUngueltig());
  EXPECT_TRUE(VYTString::LEER.isLeer());
  EXPECT_TRUE(VYTString::NICHT_AUSWERTBAR.isNichtAuswertbar());
  EXPECT_FALSE(VYTDate::LEER.hatWert());
  EXPECT_TRUE(VYTDate::LEER.isLeer());
  EXPECT_TRUE(VYTDate::NICHT_AUSWERTBAR.isNichtAuswertbar());
  // LEER and OHNE_WERT both lack a date; only the `leer` flag tells them apart.
  EXPECT_FALSE(VYTDate::OHNE_WERT.isLeer());
}

// ---------------------------------------------------------------------------
// Comparisons.

struct CompareCase {
  // Becomes the suffix of the generated test name, so it must be unique within the table and
  // consist of letters, digits or underscores.
  const char* name;
  int32_t code;
  VYTRationalNumber links;
  VYTRationalNumber rechts;
  ValidType expected;
};

class VergleicheZahlTest : public testing::TestWithParam<CompareCase> {};

TEST_P(VergleicheZahlTest, Decides) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(vergleicheZahl(c.code, c.links, c.rechts), c.expected);
}

// A shared invalid operand, made by 1 / 0. The comparison and date tests use it to check that
// invalid input is caught before any calculation.
const VYTRationalNumber kUngueltig =
    VYTRationalNumber(1, false, false, false, false) /
    VYTRationalNumber(0, false, false, false, false);

// A true comparison drops to UNBESTIMMT only if a flag points toward making it false. 5 > 3 is
// uncertain when the 5 may shrink, but stays WAHR when it may grow. For != the direction also
// matters: 3 may grow to reach 5 but can't reach it by shrinking. A tolerance is exceeded only
// beyond its limit, so 100 against 110 is FALSCH for ten and 110,01 is WAHR. Invalid operands give
// FALSCH even for !=, so FALSCH there doesn't prove equality.
INSTANTIATE_TEST_SUITE_P(
    Codes, VergleicheZahlTest,
    testing::Values(
        CompareCase{"GreaterLeftMaySmaller", GROESSER, number(5, false, true),
                    number(3), UNBESTIMMT},
        CompareCase{"GreaterLeftMayGrow", GROESSER, number(5, true, false),
                    number(3), WAHR},
        CompareCase{"GreaterRightMayGrow", GROESSER, number(5),
                    number(3, true, false), UNBESTIMMT},
        CompareCase{"GreaterFalse", GROESSER, number(3), number(5), FALSCH},
        CompareCase{"GreaterEqualOnEqual", GROESSER_GLEICH, number(3), number(3),
                    WAHR},
        CompareCase{"LessLeftMayGrow", KLEINER, number(3, true, false), number(5),
                    UNBESTIMMT},
        CompareCase{"LessEqualRightMaySmaller", KLEINER_GLEICH, number(3),
                    number(3, false, true), UNBESTIMMT},
        CompareCase{"EqualPlain", GLEICH, number(5), number(5), WAHR},
        CompareCase{"EqualAnyFlag", GLEICH, number(5), number(5, false, true),
                    UNBESTIMMT},
        CompareCase{"UnequalValuesIgnoreFlags", GLEICH, number(5, true, true),
                    number(6), FALSCH},
        CompareCase{"NotEqualPlain", UNGLEICH, number(3), number(5), WAHR},
        CompareCase{"NotEqualSmallerLeftMayGrow", UNGLEICH,
                    number(3, true, false), number(5), UNBESTIMMT},
        CompareCase{"NotEqualSmallerLeftMayShrink", UNGLEICH,
                    number(3, false, true), number(5), WAHR},
        CompareCase{"NotEqualLargerLeftMayShrink", UNGLEICH,
                    number(5, false, true), number(3), UNBESTIMMT},
        CompareCase{"NotEqualLargerLeftMayGrow", UNGLEICH, number(5, true, false),
                    number(3), WAHR},
        CompareCase{"NotEqualOnEqual", UNGLEICH, number(5), number(5), FALSCH},
        CompareCase{"ToleranceExactlyTen", TOLERANZ_10, number(100), number(110),
                    FALSCH},
        CompareCase{"ToleranceAboveTen", TOLERANZ_10, number(100),
                    VYTRationalNumber(std::string_view("110,01")), WAHR},
        CompareCase{"ToleranceOneUncertain", TOLERANZ_1, number(1, true, false),
                    number(3), UNBESTIMMT},
        CompareCase{"ToleranceFive", TOLERANZ_5, number(0), number(-6), WAHR},
        CompareCase{"ToleranceTwo", TOLERANZ_2, number(0), number(2), FALSCH},
        CompareCase{"InvalidLeftNotEqual", UNGLEICH, kUngueltig, number(1),
                    FALSCH},
        CompareCase{"InvalidRightGreater", GROESSER, number(1), kUngueltig,
                    FALSCH},
        CompareCase{"NotEvaluable", GLEICH, VYTRationalNumber::NICHT_AUSWERTBAR,
                    number(0), FALSCH}),
    [](const testing::TestParamInfo<CompareCase>& i) { return i.param.name; });

// Code 6 lies in the gap between the ordinary operators and the tolerance codes. The whole message
// is compared, including the code in angle brackets.
TEST(VergleicheZahlTest, UnknownCodeThrows) {
  EXPECT_THAT([] { (void)vergleicheZahl(6, number(1), number(1)); },
              testing::ThrowsMessage<std::runtime_error>(testing::StrEq(
                  "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator "
                  "<6>")));
}

TEST(VergleicheStringTest, CodesAndEmptyTexts) {
  EXPECT_TRUE(vergleicheString(GLEICH, "a", "a"));
  EXPECT_FALSE(vergleicheString(GLEICH, "a", "b"));
  EXPECT_TRUE(vergleicheString(UNGLEICH, "a", "b"));
  // Two empty texts are not equal, and an empty one is not unequal to "a" either. Negating one
  // operator therefore doesn't give the other.
  EXPECT_FALSE(vergleicheString(GLEICH, "", ""));
  EXPECT_FALSE(vergleicheString(UNGLEICH, "a", ""));
  // Codes that are defined but unsuitable for texts get messages of their own: one for ordering,
  // another for tolerances.
  EXPECT_THAT([] { (void)vergleicheString(GROESSER, "a", "b"); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                  "nur die Vergleichsoperatoren '==' und '!=' erlaubt.")));
  EXPECT_THAT([] { (void)vergleicheString(TOLERANZ_1, "a", "b"); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                  "ToleranzVergleichs mit Stringparametern")));
  // For texts the unknown-code message ends in a line break, which the one for numbers doesn't
  // have.
  EXPECT_THAT([] { (void)vergleicheString(7, "a", "b"); },
              testing::ThrowsMessage<std::runtime_error>(testing::StrEq(
                  "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator "
                  "<7>\n")));
}

TEST(VergleicheDatumTest, CodesAndMissingDates) {
  const ptime a(date(2018, 1, 1));
  const ptime b(date(2018, 1, 2));
  EXPECT_TRUE(vergleicheDatum(KLEINER, a, b));
  EXPECT_TRUE(vergleicheDatum(GROESSER_GLEICH, b, a));
  EXPECT_TRUE(vergleicheDatum(UNGLEICH, a, b));
  EXPECT_FALSE(vergleicheDatum(GLEICH, a, b));
  // A missing date makes even != false, so a rule can't use it to detect that a date is absent.
  EXPECT_FALSE(vergleicheDatum(UNGLEICH, a, ptime()));
  EXPECT_THAT([&] { (void)vergleicheDatum(TOLERANZ_10, a, b); },
              ::testing::Throws<std::runtime_error>());
}

// ---------------------------------------------------------------------------
// Texts and dates.

TEST(VYTStringTest, ConcatenationFlags) {
  // The constructor takes the text, then `leer`, then not evaluable. A joined text stays `leer`
  // only if both parts are, whereas a single not evaluable part marks the whole result.
  const VYTString leer("", true, false);
  const VYTString na("x", false, true);
  const VYTString ab = leer + VYTString("", true, false);
  EXPECT_TRUE(ab.isLeer());
  EXPECT_FALSE((leer + VYTString("b", false, false)).isLeer());
  const VYTString withNa = VYTString("a", false, false) + na;
  EXPECT_EQ(withNa.getWert(), "ax");
  EXPECT_TRUE(withNa.isNichtAuswertbar());
  // A plain string has no flags, so its content decides: an empty one leaves `leer` in place, any
  // other text clears it.
  EXPECT_TRUE((leer + std::string()).isLeer());
  EXPECT_FALSE((leer + std::string("t")).isLeer());
  EXPECT_TRUE((na + std::string("t")).isNichtAuswertbar());
}

// A date at midnight; tests that need a time of day add a duration to it.
ptime tag(int y, int m, int d) { return ptime(date(y, m, d)); }

VYTDate datum(int y, int m, int d, bool leer = false) {
  return VYTDate(tag(y, m, d), leer, false);
}

// Order is decided by the date first, with a missing date before any real one, and then by the
// flag, with `leer` last. So 31 December 2017 sorts before 1 January 2018 even when it is `leer`.
TEST(VYTDateTest, OrderingAndEqualityWithMissingDates) {
  EXPECT_TRUE(VYTDate::LEER == VYTDate::LEER);
  EXPECT_FALSE(VYTDate::LEER == VYTDate::OHNE_WERT);
  EXPECT_TRUE(VYTDate::OHNE_WERT < datum(2018, 1, 1));
  EXPECT_FALSE(datum(2018, 1, 1) < VYTDate::OHNE_WERT);
  EXPECT_TRUE(VYTDate::OHNE_WERT < VYTDate::LEER);
  EXPECT_TRUE(datum(2018, 1, 1) < datum(2018, 1, 1, true));
  EXPECT_TRUE(datum(2017, 12, 31, true) < datum(2018, 1, 1));
}

TEST(VYTDateTest, MinAndMax) {
  const VYTDate early = datum(2018, 1, 1);
  const VYTDate late = datum(2018, 6, 1, true);
  EXPECT_TRUE(minDatum(early, late).getWert() == early.getWert());
  // The result takes its date from `early` but is `leer` because of `late`: if the uncertain date
  // moved, it could become the minimum.
  EXPECT_TRUE(minDatum(early, late).isLeer());
  EXPECT_TRUE(maxDatum(early, late).getWert() == late.getWert());
  // A missing date is passed over when the other one exists, although it sorts lowest. Only two
  // missing dates give a missing result.
  EXPECT_TRUE(maxDatum(VYTDate::OHNE_WERT, early).getWert() == early.getWert());
  EXPECT_FALSE(minDatum(VYTDate::OHNE_WERT, VYTDate::OHNE_WERT).hatWert());
  // Not evaluable wins over any date instead of being passed over.
  EXPECT_TRUE(minDatum(early, VYTDate::NICHT_AUSWERTBAR) ==
              VYTDate::NICHT_AUSWERTBAR);
  EXPECT_TRUE(early.alsLeer().isLeer());
}

struct AddCase {
  const char* name;
  ptime start;
  int32_t count;
  int32_t unit;
  ptime expected;
};

class AddiereZuDatumTest : public testing::TestWithParam<AddCase> {};

TEST_P(AddiereZuDatumTest, Moves) {
  const AddCase& c = GetParam();
  const VYTDate r =
      addiereZuDatum(VYTDate(c.start, false, false), number(c.count), c.unit);
  // Cases outside the calendar expect a default ptime. That works because two not-a-date-time
  // values compare equal, unlike floating-point NaNs.
  EXPECT_EQ(r.getWert(), c.expected);
}

// Months and years treat month ends differently. 30 April plus a month is 30 May, not the 31st,
// while 28 February 2019 plus a year becomes 29 February 2020 because the last day stays the last
// day. Where the target month is shorter the day is clamped: 31 October plus four months is 29
// February 2020. Two billion years or days must end as no date rather than overflow into a wrong
// one.
INSTANTIATE_TEST_SUITE_P(
    MonthEndsAndLeapYears, AddiereZuDatumTest,
    testing::Values(
        AddCase{"Jan31PlusMonth", tag(2018, 1, 31), 1, MONTHS,
                tag(2018, 2, 28)},
        AddCase{"Jan31PlusMonthLeap", tag(2020, 1, 31), 1, MONTHS,
                tag(2020, 2, 29)},
        AddCase{"Feb28PlusMonth", tag(2019, 2, 28), 1, MONTHS,
                tag(2019, 3, 28)},
        AddCase{"Apr30PlusMonth", tag(2018, 4, 30), 1, MONTHS,
                tag(2018, 5, 30)},
        AddCase{"Mar31MinusMonth", tag(2018, 3, 31), -1, MONTHS,
                tag(2018, 2, 28)},
        AddCase{"Oct31PlusFourMonths", tag(2019, 10, 31), 4, MONTHS,
                tag(2020, 2, 29)},
        AddCase{"Feb29PlusYear", tag(2020, 2, 29), 1, YEARS, tag(2021, 2, 28)},
        AddCase{"Feb28PlusYearToLeapMonthEnd", tag(2019, 2, 28), 1, YEARS,
                tag(2020, 2, 29)},
        AddCase{"Feb28PlusDayLeap", tag(2020, 2, 28), 1, DAYS,
                tag(2020, 2, 29)},
        AddCase{"DaysOverYearEnd", tag(2018, 12, 31), 1, DAYS, tag(2019, 1, 1)},
        AddCase{"Hours", tag(2018, 1, 1), 25, HOURS,
                tag(2018, 1, 2) + boost::posix_time::hours(1)},
        AddCase{"Minutes", tag(2018, 1, 1), -1, MINUTES,
                tag(2017, 12, 31) + time_duration(23, 59, 0)},
        AddCase{"OtherUnitIsSeconds", tag(2018, 1, 1), 61, 99,
                tag(2018, 1, 1) + time_duration(0, 1, 1)},
        AddCase{"BeyondCalendarIsNoDate", tag(2018, 1, 1), 2000000000, YEARS,
                ptime()},
        AddCase{"ManyDaysBeyondCalendar", tag(2018, 1, 1), 2000000000, DAYS,
                ptime()}),
    [](const testing::TestParamInfo<AddCase>& i) { return i.param.name; });

TEST(AddiereZuDatumTest, FlagsAndMissingInput) {
  EXPECT_TRUE(addiereZuDatum(VYTDate::NICHT_AUSWERTBAR, number(1), DAYS) ==
              VYTDate::NICHT_AUSWERTBAR);
  EXPECT_TRUE(addiereZuDatum(datum(2018, 1, 1),
                             VYTRationalNumber::NICHT_AUSWERTBAR,
                             DAYS) == VYTDate::NICHT_AUSWERTBAR);
  // Either uncertainty flag of the count makes the resulting date `leer`, although it still holds
  // a value.
  const VYTDate r = addiereZuDatum(datum(2018, 1, 1), number(1, true), DAYS);
  EXPECT_TRUE(r.isLeer());
  EXPECT_TRUE(r.hatWert());
  EXPECT_TRUE(
      addiereZuDatum(datum(2018, 1, 1), number(1, false, true), DAYS).isLeer());
  const VYTDate ohne = addiereZuDatum(VYTDate::LEER, number(1), DAYS);
  EXPECT_FALSE(ohne.hatWert());
  EXPECT_TRUE(ohne.isLeer());
  // The date itself is fine here; the invalid count alone removes the value.
  EXPECT_FALSE(addiereZuDatum(datum(2018, 1, 1), kUngueltig, DAYS).hatWert());
  // The count is truncated toward zero.
  EXPECT_EQ(addiereZuDatum(datum(2018, 1, 1),
                           VYTRationalNumber(std::string_view("-1,9")), DAYS)
                .getWert(),
            tag(2017, 12, 31));
}

struct DiffCase {
  const char* name;
  // The result counts from `first` to `second`, so it is negative when `second` is earlier.
  ptime first;
  ptime second;
  int32_t unit;
  int64_t expected;
};

class DatumsDifferenzTest : public testing::TestWithParam<DiffCase> {};

TEST_P(DatumsDifferenzTest, Counts) {
  const DiffCase& c = GetParam();
  const VYTRationalNumber r =
      datumsDifferenz(VYTDate(c.first, false, false),
                      VYTDate(c.second, false, false), c.unit);
  EXPECT_EQ(r.ganzzahl(), c.expected);
  EXPECT_TRUE(r.hatWert());
}

// Months and years count by moving `first`, so clamping matters. 31 January 2018 plus a month is
// 28 February and counts as 1, but in 2020 it is the 29th, which lies after the 28th and gives 0.
// Going back from 1 March 2018, two years would pass 2 March 2016, so the result is -1. Smaller
// units drop the remainder toward zero: 36 hours are 1 day, and -36 hours are -1, not -2.
INSTANTIATE_TEST_SUITE_P(
    Units, DatumsDifferenzTest,
    testing::Values(
        DiffCase{"Jan31ToFeb28Months", tag(2018, 1, 31), tag(2018, 2, 28),
                 MONTHS, 1},
        DiffCase{"Mar1BackToFeb28Months", tag(2018, 3, 1), tag(2018, 2, 28),
                 MONTHS, 0},
        DiffCase{"Jan31ToFeb28MonthsLeap", tag(2020, 1, 31), tag(2020, 2, 28),
                 MONTHS, 0},
        DiffCase{"MonthsOverYears", tag(2016, 5, 15), tag(2018, 5, 14), MONTHS,
                 23},
        DiffCase{"MonthsBackwards", tag(2018, 5, 15), tag(2016, 5, 15), MONTHS,
                 -24},
        DiffCase{"YearsOneDayShort", tag(2017, 3, 1), tag(2018, 2, 28), YEARS,
                 0},
        DiffCase{"YearsLeapDay", tag(2016, 2, 29), tag(2017, 2, 28), YEARS, 1},
        DiffCase{"YearsBackwards", tag(2018, 3, 1), tag(2016, 3, 2), YEARS, -1},
        DiffCase{"DaysTruncated",
                 tag(2018, 1, 1) + boost::posix_time::hours(12),
                 tag(2018, 1, 3), DAYS, 1},
        DiffCase{"DaysTruncatedBackwards", tag(2018, 1, 3),
                 tag(2018, 1, 1) + boost::posix_time::hours(12), DAYS, -1},
        DiffCase{"DaysOverLeapFebruary", tag(2020, 2, 1), tag(2020, 3, 1), DAYS,
                 29},
        DiffCase{"Hours", tag(2018, 1, 1), tag(2018, 1, 2), HOURS, 24},
        DiffCase{"Minutes", tag(2018, 1, 1),
                 tag(2018, 1, 1) + time_duration(1, 30, 59), MINUTES, 90},
        DiffCase{"Seconds", tag(2018, 1, 1),
                 tag(2018, 1, 1) + time_duration(0, 1, 1), SECONDS, 61}),
    [](const testing::TestParamInfo<DiffCase>& i) { return i.param.name; });

TEST(DatumsDifferenzTest, FlagsAndMissingDates) {
  EXPECT_TRUE(
      datumsDifferenz(VYTDate::NICHT_AUSWERTBAR, datum(2018, 1, 1), DAYS)
          .isNichtAuswertbar());
  const VYTRationalNumber r =
      datumsDifferenz(VYTDate::LEER, datum(2018, 1, 1), DAYS);
  // The 0 is only a placeholder for the missing date. Both flags are set, so a later comparison
  // that finds 0 == 0 gives UNBESTIMMT instead of WAHR.
  EXPECT_TRUE(r.getWert() == 0);
  EXPECT_THAT(r, HasFlags(Flags{false, true, true, false}));
}

TEST(DatumsAnteilTest, Parts) {
  // A `leer` date that still has a value: its parts are read normally, but each number taken from
  // it is uncertain both ways.
  const VYTDate d(tag(2018, 5, 5) + time_duration(13, 45, 30), true, false);
  EXPECT_EQ(datumsAnteil(d, YEARS).ganzzahl(), 2018);
  EXPECT_EQ(datumsAnteil(d, MONTHS).ganzzahl(), 5);
  EXPECT_EQ(datumsAnteil(d, DAYS).ganzzahl(), 5);
  EXPECT_EQ(datumsAnteil(d, HOURS).ganzzahl(), 13);
  EXPECT_EQ(datumsAnteil(d, MINUTES).ganzzahl(), 45);
  // 7 is not a unit code, so it falls back to seconds.
  EXPECT_EQ(datumsAnteil(d, 7).ganzzahl(), 30);
  EXPECT_THAT(datumsAnteil(d, YEARS),
              HasFlags(Flags{false, true, true, false}));
  EXPECT_EQ(datumsAnteil(datum(2018, 5, 5), 7).ganzzahl(), 0);
  EXPECT_EQ(datumsAnteil(VYTDate::OHNE_WERT, YEARS).ganzzahl(), 0);
  EXPECT_TRUE(
      datumsAnteil(VYTDate::NICHT_AUSWERTBAR, YEARS).isNichtAuswertbar());
}

}  // namespace
}  // namespace velkarrules_46_0

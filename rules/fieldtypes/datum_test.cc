/*
 * Pins down how date texts are read, checked, completed and written, by comparing results with
 * Boost date-time values built directly from numbers. The cases move from whole dates through
 * validity checks and partially known dates to ranges, which build on the same reading of a text
 * by its format. Much of the weight lies on failure: depending on the function, bad input gives 1
 * January 1970, not-a-date-time, false, an error number or an exception. Apart from the clock that
 * two-digit years depend on, which one test replaces and puts back, the tests share no state and
 * can run in any order.
 */
#include "rules/fieldtypes/datum.h"

#include <stdexcept>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkarrules_46_0 {
namespace {

namespace greg = boost::gregorian;
namespace ptm = boost::posix_time;

// Midnight of the given date. The order is year, month, day, the reverse of erzeugeDatum, and the
// Boost date constructor throws for a date that does not exist.
DatumZeit tag(int year, int month, int t) {
  return DatumZeit(greg::date(year, month, t));
}

// An instant shortly before the end of the day: missingMs 3 gives 23:59:59.997. In the
// expectations below the number tells how much was unknown: 3 for one unknown part, 2 for day and
// month, 1 for all three.
DatumZeit lastMoment(int year, int month, int t, int missingMs) {
  return DatumZeit(greg::date(year, month, t),
                   ptm::hours(24) - ptm::milliseconds(missingMs));
}

// A fixed clock with the signature of TodayFunction. With 2026 as the current year, two-digit
// years cover 1927 to 2026.
greg::date inMarch2026() { return greg::date(2026, 3, 1); }

TEST(DatumParseTest, ReadsAndWrites) {
  EXPECT_EQ(parseDatum({"5.3.2018", "d.M.yyyy"}), tag(2018, 3, 5));
  // A single "d" or "M" accepts one digit or two when reading, but writing pads to two digits, so
  // a text need not survive a round trip unchanged.
  EXPECT_EQ(parseDatum({"05.03.2018", "d.M.yyyy"}), tag(2018, 3, 5));
  EXPECT_EQ(formatiereDatum(tag(2018, 3, 5), "d.M.yyyy"), "05.03.2018");
  // A month or day that the format lacks is read as 1.
  EXPECT_EQ(parseDatum({"2018", "yyyy"}), tag(2018, 1, 1));
  const DatumZeit withTime = parseDatum(
      {"2018-12-24T13:05:00", "yyyy-MM-dd'T'HH:mm:ss"});
  EXPECT_EQ(withTime, DatumZeit(greg::date(2018, 12, 24),
                               ptm::hours(13) + ptm::minutes(5)));
  EXPECT_EQ(formatiereDatum(withTime, "yyyy-MM-dd'T'HH:mm:ss"),
            "2018-12-24T13:05:00");
  EXPECT_EQ(formatiereDatum(tag(2018, 12, 24), "dd.MM."), "24.12.");
  // Any character separates, a line break too.
  EXPECT_EQ(parseDatum({"24\n12\n2018", "dd\nMM\nyyyy"}), tag(2018, 12, 24));
}

// The unchecked reader answers a mismatch with an ordinary date, so its result alone can't be told
// from a real 1 January 1970. istLesbar or the checked reader makes the difference visible.
TEST(DatumParseTest, WrongSeparatorGivesNoParts) {
  const DatumWertFormat value{"05-03-2018", "dd.MM.yyyy"};
  EXPECT_EQ(parseDatum(value), tag(1970, 1, 1));
  EXPECT_FALSE(istLesbar(value));
  EXPECT_THAT([&] { parseDatumGeprueft(value); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                  "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut "
                  "werden.")));
}

// Here the text fits its format and only the numbers are impossible. The two readers differ in
// exception type: std::out_of_range is a logic_error, so a handler for std::runtime_error catches
// only the checked reader's failure.
TEST(DatumParseTest, ImpossibleDates) {
  const DatumWertFormat april{"31.04.2018", "dd.MM.yyyy"};
  EXPECT_THAT([&] { parseDatum(april); },
              ::testing::Throws<std::out_of_range>());
  EXPECT_THAT([&] { parseDatumGeprueft(april); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                  "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, "
                  "Stunde, Minute und Sekunde sind ungueltig.")));
  // In turn: no leap year, month 13, day 0, year 0, and the year just below 1400, where Boost's
  // Gregorian calendar begins.
  for (const char* text : {"29.02.2019", "01.13.2018", "00.01.2018",
                           "01.01.0000", "01.01.1399"}) {
    EXPECT_THAT([&] { parseDatumGeprueft({text, "dd.MM.yyyy"}); },
                ::testing::Throws<std::runtime_error>())
        << text;
  }
  // Five digits do not fit "yyyy", so this text already fails as unreadable, not as out of range.
  EXPECT_FALSE(istLesbar({"01.01.10000", "dd.MM.yyyy"}));
  // Hours end at 23, although a Boost duration of 24 hours is possible, as lastMoment shows.
  EXPECT_THAT([&] { parseDatumGeprueft({"24:00", "HH:mm"}); },
              ::testing::Throws<std::runtime_error>());
}

TEST(DatumParseTest, ReformatsWithDefaultYear) {
  // The default year decides even though the target format shows no year: 29 February exists in
  // 2020 but not in 2018.
  EXPECT_THAT([&] { formatiereUm({"29.02", "dd.MM"}, "dd.MM", 2018); },
              ::testing::Throws<std::out_of_range>());
  EXPECT_EQ(formatiereUm({"29.02", "dd.MM"}, "dd.MM", 2020), "29.02");
  // A closing separator in the text that the format lacks is tolerated, and the output takes its
  // separators from the target format alone.
  EXPECT_EQ(formatiereUm({"24.12.", "dd.MM"}, "MM/dd", 2018), "12/24");
  DatumWertFormat value{"24.12", "dd.MM"};
  // Text and format grow together, including the separator before the year, so the pair still
  // matches afterwards.
  ergaenzeJahr(value, 2018);
  EXPECT_EQ(value.datum, "24.12.2018");
  EXPECT_EQ(value.format, "dd.MM.yyyy");
  DatumWertFormat dot{"24.12.", "dd.MM"};
  // Here the format is adapted to the text, which keeps its closing dot.
  gleicheSchlusstrennerAn(dot);
  EXPECT_EQ(dot.format, "dd.MM.");
  EXPECT_EQ(ohneFuehrendeNullen("dd.MM.yyyy"), "d.M.yyyy");
  EXPECT_EQ(mitFuehrendenNullen("d.M.yyyy"), "dd.MM.yyyy");
}

// These builders report failure through the returned value, so a caller has to test
// is_not_a_date_time() before using it.
TEST(DatumBuildTest, NeverThrow) {
  EXPECT_TRUE(erzeugeUhrzeit(24, 0, 0).is_not_a_date_time());
  EXPECT_TRUE(erzeugeUhrzeit(-1, 0, 0).is_not_a_date_time());
  // A time of day without a date is placed on 1 January 1970.
  EXPECT_EQ(erzeugeUhrzeit(23, 59, 59),
            DatumZeit(greg::date(1970, 1, 1),
                      ptm::hours(23) + ptm::minutes(59) + ptm::seconds(59)));
  EXPECT_TRUE(erzeugeDatum(29, 2, 2019).is_not_a_date_time());
  // The accepted years run from 1400 to 9999; this case and the next lie one step outside.
  EXPECT_TRUE(erzeugeDatum(1, 1, 1399).is_not_a_date_time());
  EXPECT_TRUE(erzeugeDatum(1, 1, 10000).is_not_a_date_time());
  EXPECT_EQ(erzeugeDatum(29, 2, 2020), tag(2020, 2, 29));
  // The same text and a non-leap year make formatiereUm raise; here the error becomes
  // not-a-date-time.
  EXPECT_TRUE(parseDatumMitJahr({"29.02", "dd.MM"}, 2019).is_not_a_date_time());
  EXPECT_EQ(parseDatumMitJahr({"29.02", "dd.MM"}, 2020), tag(2020, 2, 29));
  EXPECT_TRUE(verbindeDatumUndZeit(DatumZeit(), tag(2020, 1, 1))
                  .is_not_a_date_time());
}

struct ValidCase {
  const char* value;
  const char* format;
  bool valid;
};

class IstGueltigesDatumTest : public ::testing::TestWithParam<ValidCase> {};

// The clock is global to the process, so the previous one must be put back or later tests would
// see 2026. EXPECT rather than ASSERT keeps a failed check from leaving the function before that
// happens.
TEST_P(IstGueltigesDatumTest, ChecksFixedPositions) {
  const TodayFunction vorher = setTodayFunction(&inMarch2026);
  EXPECT_EQ(istGueltigesDatum(GetParam().value, GetParam().format),
            GetParam().valid);
  EXPECT_EQ(istGueltigesDatumImFormat(GetParam().format, GetParam().value),
            GetParam().valid);
  setTodayFunction(vorher);
}

// With the clock in 2026, "28" can't mean 2028 and falls back to 1928, a leap year, while "26" is
// still 2026, which is none. A year alone is accepted, even "0000", which parseDatumGeprueft would
// reject as a year; a day alone is not. "2412" is too short for its format, and without a year
// "1231" is checked as month and day only.
INSTANTIATE_TEST_SUITE_P(
    Werte, IstGueltigesDatumTest,
    ::testing::Values(ValidCase{"290219", "ddMMyy", false},
                      ValidCase{"290220", "ddMMyy", true},
                      ValidCase{"290226", "ddMMyy", false},  // 2026
                      ValidCase{"290228", "ddMMyy", true},   // 1928
                      ValidCase{"1231", "MMdd", true},
                      ValidCase{"1232", "MMdd", false},
                      ValidCase{"0000", "yyyy", true},
                      ValidCase{"2412", "ddMMyyyy", false},
                      ValidCase{"31.04.18", "dd.MM.yy", false},
                      ValidCase{"1a.04.18", "dd.MM.yy", false},
                      ValidCase{"13.18", "MM.yy", false},
                      ValidCase{"", "", false},
                      ValidCase{"24", "dd", false}));

TEST(TeilbekanntTest, PartTextsStayInsideText) {
  const DatumWertFormat value{"00.05.2018", "dd.MM.yyyy"};
  EXPECT_EQ(teilText(value, teilTag()), "00");
  EXPECT_EQ(teilText(value, teilJahr()), "2018");
  EXPECT_TRUE(istTeilUnbekannt(value, teilTag()));
  EXPECT_FALSE(istJahrUnbekannt(value));
  // Fewer fields or characters than the format: the part reads as empty and
  // nothing is written.
  DatumWertFormat kurz{"05", "dd.MM.yyyy"};
  // The text has only the first of three fields, so the year is absent, which is different from
  // being unknown ("0000").
  EXPECT_EQ(teilText(kurz, teilJahr()), "");
  EXPECT_FALSE(setzeTeil(kurz, teilJahr(), "2000"));
  EXPECT_EQ(kurz.datum, "05");
  // Without separators a part is found by its character position: day at 0, month at 2, year at 4.
  // The text ends after four characters, so the year is missing while the month can still be
  // replaced.
  DatumWertFormat withoutSeparator{"0105", "ddMMyyyy"};
  EXPECT_EQ(teilText(withoutSeparator, teilJahr()), "");
  EXPECT_FALSE(setzeTeil(withoutSeparator, teilJahr(), "2000"));
  EXPECT_TRUE(setzeTeil(withoutSeparator, teilMonat(), "12"));
  EXPECT_EQ(withoutSeparator.datum, "0112");
}

// The collected parts carry their letter and unknown text but no position. That is why they can be
// restored in a text of another format, with year and day in swapped places.
TEST(TeilbekanntTest, ReplacesAndRestoresUnknownParts) {
  DatumWertFormat value{"00.00.0000", "dd.MM.yyyy"};
  std::vector<DatumsTeil> parts;
  ersetzeUnbekannteTeile(value, parts);
  EXPECT_EQ(value.datum, "01.01.2000");
  ASSERT_EQ(parts.size(), 3u);
  DatumWertFormat display{"2000-01-01", "yyyy-MM-dd"};
  stelleUnbekannteTeileWiederHer(display, parts);
  EXPECT_EQ(display.datum, "0000-00-00");
}

// kind1 to kind3 are the error numbers expected for the kinds 1 to 3; kind 0 expects 0 in every
// row and has no field.
struct TeilbekanntCase {
  const char* value;
  const char* format;
  int32_t kind1, kind2, kind3;
};

class PruefeTeilbekanntheitTest
    : public ::testing::TestWithParam<TeilbekanntCase> {};

TEST_P(PruefeTeilbekanntheitTest, ErrorNumberPerKind) {
  const TeilbekanntCase& testCase = GetParam();
  const DatumWertFormat value{testCase.value, testCase.format};
  EXPECT_EQ(pruefeTeilbekanntheit(value, 0), 0);
  EXPECT_EQ(pruefeTeilbekanntheit(value, 1), testCase.kind1);
  EXPECT_EQ(pruefeTeilbekanntheit(value, 2), testCase.kind2);
  EXPECT_EQ(pruefeTeilbekanntheit(value, 3), testCase.kind3);
}

// Each kind permits one more unknown part. "00.00.0000" fails at the month for kind 1 (53), at the
// year for kind 2 (55) and passes for kind 3. A known day with an unknown month is wrong for all
// three. A single "0" has numbers of its own, and in "0.00.2018" the day's spelling is reported
// before the month. A year that the format lacks does not count as unknown, so "00.00" passes kind
// 2.
INSTANTIATE_TEST_SUITE_P(
    Werte, PruefeTeilbekanntheitTest,
    ::testing::Values(TeilbekanntCase{"00.05.2018", "dd.MM.yyyy", 0, 0, 0},
                      TeilbekanntCase{"00.00.2018", "dd.MM.yyyy", 53, 0, 0},
                      TeilbekanntCase{"00.00.0000", "dd.MM.yyyy", 53, 55, 0},
                      TeilbekanntCase{"15.00.2018", "dd.MM.yyyy", 53, 56, 56},
                      TeilbekanntCase{"0.05.2018", "dd.MM.yyyy", 60, 60, 60},
                      TeilbekanntCase{"00.0.0000", "dd.MM.yyyy", 54, 59, 62},
                      TeilbekanntCase{"15.05.0000", "dd.MM.yyyy", 55, 55, 58},
                      TeilbekanntCase{"0.00.2018", "dd.MM.yyyy", 60, 61, 61},
                      TeilbekanntCase{"15.0.2018", "dd.MM.yyyy", 54, 57, 57},
                      TeilbekanntCase{"00.00", "dd.MM", 53, 0, 0}));

// The date is fully known, so only the kind 4 can be the cause.
TEST(TeilbekanntTest, UnknownKindRaises) {
  EXPECT_THAT([&] { pruefeTeilbekanntheit({"01.01.2018", "dd.MM.yyyy"}, 4); },
              ::testing::Throws<std::runtime_error>());
}

TEST(TeilbekanntTest, PartialDateIsLastInstantOfItsPeriod) {
  EXPECT_EQ(parseTeilbekanntesDatum({"00.06.2018", "dd.MM.yyyy"}),
            lastMoment(2018, 6, 30, 3));
  EXPECT_EQ(parseTeilbekanntesDatum({"00.00.2018", "dd.MM.yyyy"}),
            lastMoment(2018, 12, 31, 2));
  EXPECT_EQ(parseTeilbekanntesDatum({"00.00.0000", "dd.MM.yyyy"}),
            lastMoment(4000, 12, 31, 1));
  // A fully known date stays at midnight; only an unknown or absent part moves the result to the
  // end of a period.
  EXPECT_EQ(parseTeilbekanntesDatum({"15.06.2018", "dd.MM.yyyy"}),
            tag(2018, 6, 15));
  // A format without a year is treated like an unknown year, so the result is the end of 15 June
  // in 4000.
  EXPECT_EQ(parseTeilbekanntesDatum({"15.06", "dd.MM"}),
            lastMoment(4000, 6, 15, 3));
  // A day "0" is read where the format lets it be, and is no day.
  EXPECT_THAT([&] { parseTeilbekanntesDatum({"0.06.2018", "d.M.yyyy"}); },
              ::testing::Throws<std::out_of_range>());
}

// name becomes the suffix of the test's name, so it must be unique within the table and consist of
// letters and digits.
struct UnreadableCase {
  const char* name;
  const char* value;
  const char* format;
  DatumZeit expected;
};

class UnreadableTeilbekanntDatumTest
    : public ::testing::TestWithParam<UnreadableCase> {};

// A text that does not fit its format has no parts: the reader's defaults
// (1 January 1970, an absent year 4000) stand in for them.
TEST_P(UnreadableTeilbekanntDatumTest, ReadsDefaults) {
  EXPECT_EQ(parseTeilbekanntesDatum({GetParam().value, GetParam().format}),
            GetParam().expected);
}

// "0.06.2018" is unreadable here because "dd" wants two digits; with "d.M.yyyy" the same text is
// read and raises a range error for day 0. In the last row the missing year still counts as
// unknown, hence the end of 1 January 4000 instead of a midnight in 1970.
INSTANTIATE_TEST_SUITE_P(
    Werte, UnreadableTeilbekanntDatumTest,
    ::testing::Values(
        UnreadableCase{"Empty", "", "dd.MM.yyyy", tag(1970, 1, 1)},
        UnreadableCase{"Garbage", "garbage", "dd.MM.yyyy", tag(1970, 1, 1)},
        UnreadableCase{"OneDigitDay", "0.06.2018", "dd.MM.yyyy",
                     tag(1970, 1, 1)},
        UnreadableCase{"InvalidUtf8", "\xFF\xFE.05.2018", "dd.MM.yyyy",
                     tag(1970, 1, 1)},
        UnreadableCase{"NoYearFormat", "x", "dd.MM",
                     lastMoment(4000, 1, 1, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TeilbekanntTest, CompletesPartialDates) {
  // The last day depends on the year in the text: 2020 is a leap year, so February ends on the
  // 29th.
  DatumWertFormat ende{"00.02.2020", "dd.MM.yyyy"};
  ergaenzeTeilbekanntesDatum(ende, DatumBereichTeil::ENDE());
  EXPECT_EQ(ende.datum, "29.02.2020");
  DatumWertFormat anfang{"00.02.2020", "dd.MM.yyyy"};
  ergaenzeTeilbekanntesDatum(anfang, DatumBereichTeil::ANFANG());
  EXPECT_EQ(anfang.datum, "01.02.2020");
  // The month has to be settled before the day: it becomes 12 first, and then 31 is the last day
  // of that month.
  DatumWertFormat year{"00.00.2018", "dd.MM.yyyy"};
  ergaenzeTeilbekanntesDatum(year, DatumBereichTeil::ENDE());
  EXPECT_EQ(year.datum, "31.12.2018");

  // The year in the text wins over the argument 2000; the argument is needed only when the format
  // has no year, as in the "MM" cases below.
  EXPECT_EQ(erzeugeDatumAusTeilen({"2018", "yyyy"}, DatumBereichTeil::ANFANG(),
                                  2000),
            tag(2018, 1, 1));
  EXPECT_EQ(erzeugeDatumAusTeilen({"2018", "yyyy"}, DatumBereichTeil::ENDE(),
                                  2000),
            tag(2018, 12, 31));
  EXPECT_EQ(erzeugeDatumAusTeilen({"02", "MM"}, DatumBereichTeil::ENDE(), 2020),
            tag(2020, 2, 29));
  EXPECT_TRUE(erzeugeDatumAusTeilen({"13", "MM"}, DatumBereichTeil::ENDE(),
                                    2020)
                  .is_not_a_date_time());
  // Addresses are compared because the selector has no equality operator; get hands out the same
  // two objects as ANFANG and ENDE.
  EXPECT_EQ(&DatumBereichTeil::get(true), &DatumBereichTeil::ANFANG());
  EXPECT_EQ(DatumBereichTeil::get(false).getIndex(), 1);
}

TEST(DatumBereichTest, SplitsRanges) {
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(teileDatumBereich("01.01.2018-31.12.2018", "-"),
            Pair("01.01.2018", "31.12.2018"));
  EXPECT_EQ(teileDatumBereich("0101201831122018", ""),
            Pair("01012018", "31122018"));
  // Three characters can't be halved evenly: the start gets one and the end two.
  EXPECT_EQ(teileDatumBereich("abc", ""), Pair("a", "bc"));
  EXPECT_EQ(teileDatumBereich("01.01.2018", "-"),
            Pair("01.01.2018", "01.01.2018"));
  // The whole separator is cut out, and halves are counted in characters.
  EXPECT_EQ(teileDatumBereich("01.01.2018\xE2\x80\x93" "31.12.2018",
                              "\xE2\x80\x93"),
            Pair("01.01.2018", "31.12.2018"));
  // Three characters of two bytes each. Halving the six bytes would cut the middle character
  // apart.
  EXPECT_EQ(teileDatumBereich("\xC3\xA4\xC3\xB6\xC3\xBC", ""),
            Pair("\xC3\xA4", "\xC3\xB6\xC3\xBC"));
}

// 31 January lies before 1 December, so the range crosses a year boundary. Mode 1 moves the end to
// the following year (2019), mode 2 moves the start to the previous one (2017), and mode 0 leaves
// both in 2018, even though the end then precedes the start.
TEST(DatumBereichTest, YearsOfRangeWithoutYear) {
  const auto nextYear = parseDatumBereich("01.12-31.01", "-", "dd.MM", false,
                                           2018, 1);
  EXPECT_EQ(nextYear.first.datum, "01.12.2018");
  EXPECT_EQ(nextYear.second.datum, "31.01.2019");
  EXPECT_EQ(nextYear.second.format, "dd.MM.yyyy");
  const auto without = parseDatumBereich("01.12-31.01", "-", "dd.MM", false,
                                      2018, 0);
  EXPECT_EQ(without.first.datum, "01.12.2018");
  EXPECT_EQ(without.second.datum, "31.01.2018");
  const auto previousYear =
      parseDatumBereich("01.12-31.01", "-", "dd.MM", false, 2018, 2);
  EXPECT_EQ(previousYear.first.datum, "01.12.2017");
  // Unreadable texts count as no change of year, even in a mode that looks for one.
  EXPECT_FALSE(istJahreswechsel("xx", "yy", "dd.MM", false, 1));
}

// The first two ranges share only midnight of 10 March, which is enough to overlap. A reversed
// range can be constructed but is invalid and overlaps nothing, and in a list it does not keep
// later entries from being found. A default-constructed DatumZeit is not-a-date-time, which the
// constructor refuses.
TEST(DatumBereichTest, Overlaps) {
  const DatumBereich anfang(tag(2018, 3, 1), tag(2018, 3, 10), nullptr);
  const DatumBereich middle(tag(2018, 3, 10), tag(2018, 3, 20), nullptr);
  const DatumBereich reversed(tag(2018, 3, 20), tag(2018, 3, 1), nullptr);
  EXPECT_TRUE(anfang.ueberschneidet(middle));
  EXPECT_FALSE(reversed.istGueltig());
  EXPECT_FALSE(reversed.ueberschneidet(anfang));
  EXPECT_FALSE(ueberschneidetEinen(reversed, {anfang, middle}));
  EXPECT_TRUE(ueberschneidetEinen(middle, {reversed, anfang}));
  EXPECT_THAT([&] { DatumBereich(DatumZeit(), tag(2018, 1, 1), nullptr); },
              ::testing::Throws<std::runtime_error>());
}

// The letters are those of the display order, not of the format language: the year is 'J', and 'Y'
// is refused. The comparison of parts looks at their placeholder letters only.
TEST(DatumPartTest, DisplayOrderLetters) {
  EXPECT_EQ(partForOrder('J'), teilJahr());
  EXPECT_EQ(partForOrder('T'), teilTag());
  EXPECT_THAT([&] { partForOrder('Y'); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  ::testing::StrEq("Unerlaubte Eingabe Y")));
}

}  // namespace
}  // namespace velkarrules_46_0

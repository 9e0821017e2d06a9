/*
 * Checks how display settings, given as key and value texts, turn into a context that converts
 * dates and date ranges between transfer and display form. Each test lists its settings, loads
 * them into a DarstellungsInformation and constructs a DarstellungsKontext from that, so bad
 * settings show up as an exception from the constructor. Two parameterised suites run tables of
 * cases: one pairs refused settings with their exact message, the other sends accepted separators
 * to display form and back. The fixed default year matters wherever a date has no year of its own.
 */
#include "rules/fieldtypes/darstellungs_kontext.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkarrules_46_0 {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

DarstellungsInformation information(const Settings& settings) {
  DarstellungsInformation info;
  for (const auto& [key, value] : settings) info.setWert(key, value);
  return info;
}

// The comma is the transfer decimal separator, and 2018 is the year given to dates that have none.
// As 2018 is not a leap year, "29.02" without a year is an impossible date in this context.
DarstellungsKontext kontext(const Settings& settings) {
  return DarstellungsKontext(',', information(settings), 2018);
}

// In the order value T is the day, M the month and J the year, so TMJ gives "dd.MM.yyyy". The
// three date keys belong together; leaving one out makes the constructor throw.
const Settings kDeutsch = {{"DatumTrenner", "."},
                                {"DatumBereichTrenner", "-"},
                                {"DatumReihenfolge", "TMJ"}};
const Settings kIso = {{"DatumTrenner", "-"},
                            {"DatumBereichTrenner", "/"},
                            {"DatumReihenfolge", "JMT"}};

TEST(DarstellungsInformationTest, AbsentReadsNullAndEmptyKeyIsRefused) {
  DarstellungsInformation info;
  EXPECT_EQ(info.getWert("WertWahr"), "null");
  info.setWert("WertWahr", "ja");
  // The second argument is a qualifier here and the third the value, so this entry lives beside
  // the unqualified "ja" instead of replacing it.
  info.setWert("WertWahr", "F", "x");
  EXPECT_EQ(info.getWert("WertWahr"), "ja");
  EXPECT_EQ(info.getWert("WertWahr", "F"), "x");
  EXPECT_THAT(
      [&] { info.setWert("", "v"); },
      ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
          "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation "
          "(Schluessel = '', Wert = 'v')")));
  // The refused call must leave nothing behind, so the empty key still reads as absent.
  EXPECT_EQ(info.getWert(""), "null");
}

TEST(DarstellungsKontextTest, EmptySettingsPassValuesThrough) {
  const DarstellungsKontext leer = kontext({});
  // "x" fits no date format, so it can only come back unchanged if missing date settings skip the
  // conversion instead of failing on it.
  EXPECT_EQ(leer.konvertiereDatumInDarstellungsform("x", "dd.MM.yyyy", false),
            "x");
  EXPECT_EQ(leer.konvertiereDatumBereichInUebertragungsform("a", "dd.MM", "-",
                                                            1),
            "a");
  EXPECT_EQ(leer.getDarstellungsFormat("dd.MM.yyyy"), "dd.MM.yyyy");
  EXPECT_EQ(leer.getDezimalTrenner(), ',');
  EXPECT_FALSE(leer.hatDezimalTrenner());
  EXPECT_EQ(leer.getWertWahr(), "null");
  EXPECT_EQ(leer.getMaxLaengeDatum("dd.MM.yyyy"), 10);
  EXPECT_EQ(leer.getMaxLaengeDatumBereich("dd.MM.yyyy", "-"), 21);
  EXPECT_EQ(leer.getDatumBereichTrenner("-"), "-");
}

TEST(DarstellungsKontextTest, FlagsAndSeparators) {
  const DarstellungsKontext komma = kontext({{"DezimalTrenner", ","},
                                             {"KonvertiereEnumerationen", "J"},
                                             {"KonvertiereSteuernummer", "j"},
                                             {"WertWahr", "ja"}});
  EXPECT_EQ(komma.getDezimalTrenner(), ',');
  EXPECT_TRUE(komma.isDezimalTrennerKomma());
  EXPECT_TRUE(komma.hatDezimalTrenner());
  // The flag value is case-sensitive: "J" reads as false here, while "j" switches on the next
  // flag.
  EXPECT_FALSE(komma.isKonvertiereEnumerationen());
  EXPECT_TRUE(komma.isKonvertiereSteuernummer());
  EXPECT_EQ(komma.getWertWahr(), "ja");
  EXPECT_EQ(komma.getWertFalsch(), "null");
  const DarstellungsKontext dot(',', information({{"DezimalTrenner", "."}}),
                                2018);
  EXPECT_EQ(dot.getDezimalTrenner(), '.');
  // The setting changes the display side. The transfer separator stays what the constructor was
  // given, so the two may differ.
  EXPECT_EQ(dot.getUebertragungsDezimalTrenner(), ',');
  EXPECT_FALSE(dot.isDezimalTrennerKomma());
  // The result is regex text, so the period needs its backslash; bare, it would match any
  // character.
  EXPECT_EQ(dezimalTrennerMuster(0), "\\.");
  EXPECT_EQ(dezimalTrennerMuster(1), ",");
}

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
struct InvalidCase {
  const char* name;
  Settings settings;
  const char* message;
};

class InvalidSettingsTest
    : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidSettingsTest, FirstFailureWins) {
  // The matcher needs a callable, as the exception is raised while the context is being built. The
  // whole text must agree, so a different check firing first fails the test.
  EXPECT_THAT(
      [&] { kontext(GetParam().settings); },
      ::testing::ThrowsMessage<UngueltigeDarstellungsInformationException>(
          ::testing::StrEq(GetParam().message)));
}

const char kThreeKeys[] =
    "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' "
    "oder 'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die "
    "anderen Schluessel auch ein Wert spezifiziert werden.";

// Several rows pin the order of the checks. OrderUnknownFirst also has a two-character separator
// and no range separator, yet the order value is reported; BlankSeparator lacks two keys, yet the
// blank is reported. The byte rows cover both sides of the length rule: "\xC2\xB7" is one
// character in two bytes, "\xB7" is a single byte that is not valid UTF-8, and both are refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, InvalidSettingsTest,
    ::testing::Values(
        InvalidCase{"DecimalNull",
                      {{"DezimalTrenner", "null"}},
                      "Ungueltiger Dezimaltrenner 'null' in "
                      "Darstellungsinformation."},
        InvalidCase{"DecimalSemicolon",
                      {{"DezimalTrenner", ";"}},
                      "Ungueltiger Dezimaltrenner ';' in "
                      "Darstellungsinformation."},
        InvalidCase{"OrderAlone", {{"DatumReihenfolge", "TMJ"}},
                      kThreeKeys},
        InvalidCase{"OrderUnknownFirst",
                      {{"DatumReihenfolge", "TMY"}, {"DatumTrenner", "  "}},
                      "Ungueltige Reihenfolge 'TMY' fuer Datumsbestandteile."},
        InvalidCase{"ZerosValue",
                      {{"DatumNullenOptional", "ja"}},
                      "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert "
                      "'ja'"},
        InvalidCase{"BlankSeparator",
                      {{"DatumTrenner", " "}},
                      "Datumstrenner darf nicht das Leerzeichen sein"},
        InvalidCase{"LongSeparator",
                      {{"DatumTrenner", ".."}},
                      "Datumstrenner darf nur ein Zeichen umfassen ('..')"},
        InvalidCase{"MultiByteSeparator",
                      {{"DatumTrenner", "\xC2\xB7"},
                       {"DatumBereichTrenner", "-"},
                       {"DatumReihenfolge", "TMJ"}},
                      "Datumstrenner darf nur ein Zeichen umfassen ('\xC2\xB7')"},
        InvalidCase{"FormatLetterSeparator",
                      {{"DatumTrenner", "d"},
                       {"DatumBereichTrenner", "-"},
                       {"DatumReihenfolge", "TMJ"}},
                      "Datumstrenner darf kein Formatzeichen und keine Ziffer "
                      "sein ('d')"},
        InvalidCase{"DigitSeparator",
                      {{"DatumTrenner", "0"},
                       {"DatumBereichTrenner", "-"},
                       {"DatumReihenfolge", "TMJ"}},
                      "Datumstrenner darf kein Formatzeichen und keine Ziffer "
                      "sein ('0')"},
        InvalidCase{"LoneByteSeparator",
                      {{"DatumTrenner", "\xB7"},
                       {"DatumBereichTrenner", "-"},
                       {"DatumReihenfolge", "TMJ"}},
                      "Datumstrenner darf nur ein Zeichen umfassen ('\xB7')"},
        InvalidCase{"QuoteSeparator",
                      {{"DatumTrenner", "'"},
                       {"DatumBereichTrenner", "-"},
                       {"DatumReihenfolge", "TMJ"}},
                      "Datumstrenner darf kein Formatzeichen und keine Ziffer "
                      "sein (''')"},
        InvalidCase{"LoneByteRangeSeparator",
                      {{"DatumTrenner", "."},
                       {"DatumBereichTrenner", "\xB7"},
                       {"DatumReihenfolge", "TMJ"}},
                      "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
        InvalidCase{"DigitRangeSeparator",
                      {{"DatumTrenner", "."},
                       {"DatumBereichTrenner", "1"},
                       {"DatumReihenfolge", "TMJ"}},
                      "DatumsBereichtrenner darf keine Ziffer sein ('1')"},
        InvalidCase{"MultiByteRangeSeparator",
                      {{"DatumTrenner", "."},
                       {"DatumBereichTrenner", "\xE2\x80\x93"},
                       {"DatumReihenfolge", "TMJ"}},
                      "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
        InvalidCase{"LongRangeSeparator",
                      {{"DatumBereichTrenner", ""}},
                      "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
        InvalidCase{"EmptySeparatorWithZeros",
                      {{"DatumTrenner", ""},
                       {"DatumBereichTrenner", "-"},
                       {"DatumReihenfolge", "TMJ"},
                       {"DatumNullenOptional", "j"}},
                      "DatumNullenOptional gewaehlt, aber keinen DatumTrenner "
                      "spezifiziert."},
        InvalidCase{"SameSeparators",
                      {{"DatumTrenner", "."},
                       {"DatumBereichTrenner", "."},
                       {"DatumReihenfolge", "TMJ"}},
                      "DatumTrenner und DatumBereichTrenner muessen "
                      "verschieden sein."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DarstellungsKontextTest, DisplayFormats) {
  EXPECT_EQ(kontext(kIso).getDarstellungsFormat("dd.MM.yyyy"), "yyyy-MM-dd");
  Settings american = {{"DatumTrenner", "/"},
                                {"DatumBereichTrenner", "-"},
                                {"DatumReihenfolge", "MTJ"}};
  EXPECT_EQ(kontext(american).getDarstellungsFormat("dd.MM"), "MM/dd");
  Settings withoutSeparator = {{"DatumTrenner", ""},
                               {"DatumBereichTrenner", "-"},
                               {"DatumReihenfolge", "JMT"}};
  // An empty separator is allowed as long as optional zeros are off; fixed widths then keep the
  // digits apart: 4 + 2 + 2.
  EXPECT_EQ(kontext(withoutSeparator).getDarstellungsFormat("dd.MM.yyyy"),
            "yyyyMMdd");
  EXPECT_EQ(kontext(kIso).getDarstellungsFormat("yyyy-MM-dd'T'HH:mm:ss"),
            "yyyy-MM-dd'T'HH:mm:ss");
}

struct SeparatorCase {
  const char* name;
  const char* dateSeparator;
  const char* rangeSeparator;
};

class SeparatorRoundTripTest : public ::testing::TestWithParam<SeparatorCase> {
};

// Whatever separators the settings accept, a displayed date and range read
// back to the transfer value and fit the display lengths.
TEST_P(SeparatorRoundTripTest, DisplayedValuesReadBack) {
  const DarstellungsKontext k =
      kontext({{"DatumTrenner", GetParam().dateSeparator},
               {"DatumBereichTrenner", GetParam().rangeSeparator},
               {"DatumReihenfolge", "JMT"}});
  const std::string display =
      k.konvertiereDatumInDarstellungsform("05.03.2018", "dd.MM.yyyy", false);
  EXPECT_EQ(k.konvertiereDatumInUebertragungsform(display, "dd.MM.yyyy",
                                                  false),
            "05.03.2018");
  // Each part is padded here, so the longest length equals the real one: 10 with a separator and 8
  // without. The cast avoids comparing signed with unsigned.
  EXPECT_EQ(static_cast<int32_t>(display.size()),
            k.getMaxLaengeDatum("dd.MM.yyyy"));
  // 31.01 lies before 01.12, so the range crosses a year end, and the last argument 1 moves its
  // end into the next year.
  const std::string range = k.konvertiereDatumBereichInDarstellungsform(
      "01.12-31.01", "dd.MM", "-", 1);
  EXPECT_EQ(k.konvertiereDatumBereichInUebertragungsform(range, "dd.MM", "-",
                                                         1),
            "01.12-31.01");
}

// The rows pick separators that could upset the pattern or the split. The line break needs a
// pattern whose dot also matches line ends. The letter d and the blank are refused between date
// parts but allowed between two dates.
INSTANTIATE_TEST_SUITE_P(
    Separators, SeparatorRoundTripTest,
    ::testing::Values(SeparatorCase{"Slash", "/", "-"},
                      SeparatorCase{"None", "", "-"},
                      SeparatorCase{"LineBreak", "\n", "-"},
                      SeparatorCase{"LetterT", "T", "_"},
                      SeparatorCase{"RangeLetter", ".", "d"},
                      SeparatorCase{"RangeBlank", "-", " "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DarstellungsKontextTest, TrailingPeriod) {
  EXPECT_TRUE(kontext(kDeutsch).brauchtSchlusspunkt("dd.MM"));
  EXPECT_FALSE(kontext(kDeutsch).brauchtSchlusspunkt("dd.MM.yyyy"));
  Settings monthFirst = {{"DatumTrenner", "."},
                               {"DatumBereichTrenner", "-"},
                               {"DatumReihenfolge", "MTJ"}};
  // With the month first, "MM.dd" takes no closing period. The cases around it tie the period to a
  // day before the month in a format without a year.
  EXPECT_FALSE(kontext(monthFirst).brauchtSchlusspunkt("dd.MM"));
  Settings yearDayMonth = {{"DatumTrenner", "."},
                                {"DatumBereichTrenner", "-"},
                                {"DatumReihenfolge", "JTM"}};
  EXPECT_TRUE(kontext(yearDayMonth).brauchtSchlusspunkt("dd.MM"));
}

TEST(DarstellungsKontextTest, OptionalZeros) {
  Settings settings = kDeutsch;
  settings.emplace_back("DatumNullenOptional", "j");
  const DarstellungsKontext k = kontext(settings);
  EXPECT_EQ(k.getDarstellungsFormat("dd.MM.yyyy"), "d.M.yyyy");
  EXPECT_EQ(k.getMaxLaengeDatum("dd.MM.yyyy"), 10);
  // The shortest text drops both zeros, as in "5.3.2018" with 8 characters; the longest keeps
  // them, as in "05.03.2018" with 10. For a range this gives 8 + 1 + 8 = 17 and 10 + 1 + 10 = 21.
  EXPECT_EQ(k.getMinLaengeDatum("dd.MM.yyyy"), 8);
  EXPECT_EQ(k.getMaxLaengeDatumBereich("dd.MM.yyyy", "/"), 21);
  EXPECT_EQ(k.getMinLaengeDatumBereich("dd.MM.yyyy", "/"), 17);
  EXPECT_EQ(k.getMaxLaengeDatum("dd.MM"), 6);  // "dd.MM."
  // Optional zeros loosen what may be typed, not what is written: output is still padded to two
  // digits, while "5.3.2018" is accepted on the way back and padded again.
  EXPECT_EQ(k.konvertiereDatumInDarstellungsform("05.03.2018", "dd.MM.yyyy",
                                                 false),
            "05.03.2018");
  EXPECT_EQ(k.konvertiereDatumInUebertragungsform("5.3.2018", "dd.MM.yyyy",
                                                  false),
            "05.03.2018");
}

TEST(DarstellungsKontextTest, PartiallyKnownDatesKeepUnknownParts) {
  // Zeros mark an unknown part and are no real day or month. The last argument true allows them,
  // and each zero group must land where the new order puts its part.
  EXPECT_EQ(kontext(kDeutsch).konvertiereDatumInDarstellungsform(
                "00.00.2018", "dd.MM.yyyy", true),
            "00.00.2018");
  EXPECT_EQ(kontext(kIso).konvertiereDatumInDarstellungsform(
                "00.00.2018", "dd.MM.yyyy", true),
            "2018-00-00");
  EXPECT_EQ(kontext(kIso).konvertiereDatumInUebertragungsform(
                "0000-05-00", "dd.MM.yyyy", true),
            "00.05.0000");
}

TEST(DarstellungsKontextTest, ConvertsDatesWithoutYear) {
  EXPECT_EQ(kontext(kIso).konvertiereDatumInDarstellungsform("24.12",
                                                             "dd.MM", false),
            "12-24");
  // A typed trailing period is absorbed.
  EXPECT_EQ(kontext(kDeutsch).konvertiereDatumInUebertragungsform(
                "24.12.", "dd.MM", false),
            "24.12");
  // 2018 has no 29 February. The date library's error for a bad day derives from std::out_of_range
  // and reaches the caller.
  EXPECT_THAT(
      [&] {
        kontext(kIso).konvertiereDatumInDarstellungsform("29.02", "dd.MM",
                                                         false);
      },
      ::testing::Throws<std::out_of_range>());
}

TEST(DarstellungsKontextTest, ConvertsRanges) {
  const DarstellungsKontext iso = kontext(kIso);
  EXPECT_EQ(iso.konvertiereDatumBereichInDarstellungsform(
                "01.12-31.01", "dd.MM", "-", 1),
            "12-01/01-31");
  EXPECT_EQ(iso.konvertiereDatumBereichInUebertragungsform(
                "12-01/01-31", "dd.MM", "-", 1),
            "01.12-31.01");
  EXPECT_EQ(iso.konvertiereDatumBereichInDarstellungsform(
                "01.01.2018-31.12.2018", "dd.MM.yyyy", "-", 0),
            "2018-01-01/2018-12-31");
  // The end of a year-change range lies in the next year (29 February 2020
  // exists, 2019 has none).
  const DarstellungsKontext k(',', information(kIso), 2019);
  // The start gets 2019 and the end 2020, so 29.02 is a real day. With 2019 for both ends the
  // conversion would fail as it does for a single "29.02" in a year without one.
  EXPECT_EQ(k.konvertiereDatumBereichInDarstellungsform("01.12-29.02",
                                                        "dd.MM", "-", 1),
            "12-01/02-29");
}

}  // namespace
}  // namespace velkarrules_46_0

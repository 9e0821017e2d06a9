/*
 * Pins down how the formats for single dates and date ranges accept, reject, log, describe,
 * convert and compare values. The accept and reject cases are table rows: a row names a record
 * constant and a value, and one parameterised test builds the format from that record, runs it
 * through the shared helper and compares error key, return value and text. The tests after the two
 * tables build their formats directly, since they look at the logger, the properties, the
 * conversion or the ordering instead.
 */
#include "rules/fieldtypes/format_definition_datum.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/fieldtypes/format_test_support.h"
#include "rules/runtime/validation_logger.h"

namespace velkarrules_46_0 {
namespace {

using testing::contextWith;
using testing::pruefe;

// The next four records differ from this one in a single member, so a case can show the effect of
// that member. The second member turns on the lower bound of 1900. The third states which parts
// may be zero: with 0 the year in "01.01.0000" is rejected, with 1 "00.05.2018" passes, and with 3
// even "00.00.0000" does.
constexpr FormatSatzDatum kDatum{"dd.MM.yyyy", false, 0};
constexpr FormatSatzDatum kAb1900{"dd.MM.yyyy", true, 0};
constexpr FormatSatzDatum kTagOptional{"dd.MM.yyyy", false, 1};
constexpr FormatSatzDatum kJahrOptional{"dd.MM.yyyy", false, 3};
constexpr FormatSatzDatum kOhneJahr{"dd.MM", false, 0};
constexpr FormatSatzDatumBereich kBereich{"dd.MM.yyyy", true, "-", 0};
// The last member is 1 here and 0 above. The case using this record expects "01.12-31.01" to pass,
// although December to January, read within one year, would run backwards.
constexpr FormatSatzDatumBereich kYearChange{"dd.MM", false, "-", 1};

const char kWrongFormat[] =
    "Das Datum im Feld '$/F$' ist nicht gültig. (Erforderliches Format: "
    "TT.MM.JJJJ).";
const char kWrongRange[] =
    "Der Datumsbereich im Feld '$/F$' ist nicht gültig. (Erforderliches "
    "Format: TT.MM.JJJJ-TT.MM.JJJJ).";

// One row of the tables below. The test uses `datum` when it is set and otherwise dereferences
// `range`, so a row must not leave both null, and a range given next to a `datum` would be
// ignored.
struct DatumCase {
  const char* name;
  const FormatSatzDatum* datum;           // one of the two is set
  const FormatSatzDatumBereich* range;
  std::string value;
  const char* key;  // "" accepted
  const char* text;
};

class DatumTest : public ::testing::TestWithParam<DatumCase> {};

TEST_P(DatumTest, ReportsOneError) {
  const DatumCase& testCase = GetParam();
  // Held through the interface so that the check and the expectations below are the same for both
  // kinds of format.
  std::unique_ptr<IFormatDefinition> format;
  if (testCase.datum != nullptr) {
    format = std::make_unique<FormatDefinitionDatum>(*testCase.datum);
  } else {
    format = std::make_unique<FormatDefinitionDatumBereich>(*testCase.range);
  }
  const testing::CheckOutcome pruefung =
      pruefe(*format, testCase.value, contextWith());
  EXPECT_EQ(pruefung.key, testCase.key);
  // The expected return value is derived from the key: "" gives 0 and a key such as
  // "datumFormatFalsch" gives 1. A new row therefore has to set key and text together, and it
  // cannot describe a value that reports two errors.
  EXPECT_EQ(pruefung.ergebnis, std::string(testCase.key).empty() ? 0 : 1);
  EXPECT_EQ(pruefung.text, testCase.text);
}

// Row names become test names, so they must be unique within a suite and consist of letters,
// digits or underscores. "InvalidUtf8" ends in a lead byte without its second byte yet is 10 bytes
// long like a valid date, so a length check alone would not catch it. An unknown day does not
// excuse the rest: "00.13.2018" is still a format error, while the unknown month in "05.00.2018"
// has its own key and text. Without a year, "29.02" is rejected and "28.02" passes, as in a common
// year.
INSTANTIATE_TEST_SUITE_P(
    Datum, DatumTest,
    ::testing::Values(
        DatumCase{"Valid", &kDatum, nullptr, "31.12.2018", "", ""},
        DatumCase{"LeapDay", &kDatum, nullptr, "29.02.2020", "", ""},
        DatumCase{"LeapDayCommonYear", &kDatum, nullptr, "29.02.2019",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"ThirtyFirstApril", &kDatum, nullptr, "31.04.2018",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"ThirtyFirstFebruary", &kDatum, nullptr, "31.02.2018",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"MonthThirteen", &kDatum, nullptr, "01.13.2018",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"YearZero", &kDatum, nullptr, "01.01.0000",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"Year10000", &kDatum, nullptr, "01.01.10000",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"IsoForm", &kDatum, nullptr, "2018-12-31",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"OtherSeparator", &kDatum, nullptr, "31-12-2018",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"Short", &kDatum, nullptr, "31.12", "datumFormatFalsch",
                  kWrongFormat},
        DatumCase{"Empty", &kDatum, nullptr, "", "datumFormatFalsch",
                  kWrongFormat},
        DatumCase{"Blanks", &kDatum, nullptr, "          ",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"LeadingBlank", &kDatum, nullptr, " 31.12.2018",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"TrailingBlank", &kDatum, nullptr, "31.12.2018 ",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"InvalidUtf8", &kDatum, nullptr, "31.12.201\xC3",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"Long", &kDatum, nullptr, std::string(100000, '1'),
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"Before1900", &kAb1900, nullptr, "01.01.1899", "datumFalsch",
                  "Das Datum im Feld '$/F$' darf nicht vor dem Jahr 1900 "
                  "liegen. (Erforderliches Format: TT.MM.JJJJ)."},
        DatumCase{"Year1900", &kAb1900, nullptr, "01.01.1900", "", ""},
        DatumCase{"UnknownDay", &kTagOptional, nullptr, "00.05.2018", "", ""},
        DatumCase{"UnknownMonthNotAllowed", &kTagOptional, nullptr,
                  "05.00.2018", "datumFalsch",
                  "'$/F$': Es wurde '00' für den Monat spezifiziert, obwohl "
                  "eine Monatsangabe erfolgen muss."},
        DatumCase{"PartialUnreadable", &kTagOptional, nullptr, "0.05.2018",
                  "datumFormatFalsch", kWrongFormat},
        DatumCase{"PartialImpossibleRest", &kTagOptional, nullptr,
                  "00.13.2018", "datumFormatFalsch", kWrongFormat},
        DatumCase{"AllUnknown", &kJahrOptional, nullptr, "00.00.0000", "", ""},
        DatumCase{"WithoutYearCompleted", &kOhneJahr, nullptr, "29.02",
                  "datumFormatFalsch",
                  "Das Datum im Feld '$/F$' ist nicht gültig. (Erforderliches "
                  "Format: TT.MM)."},
        DatumCase{"WithoutYear", &kOhneJahr, nullptr, "28.02", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys separate the stages of the range check: no separator, a half that is not a date, ends
// in the wrong order, and a year before 1900. An empty value counts as a missing separator,
// whereas "-31.12.2018" has one and fails on its empty start. "01.01.1899-01.01.2018" is in the
// right order, so it breaks just the year bound. "Valid" may appear again because the suite prefix
// differs.
INSTANTIATE_TEST_SUITE_P(
    DatumBereich, DatumTest,
    ::testing::Values(
        DatumCase{"Valid", nullptr, &kBereich, "01.01.2018-31.12.2018", "",
                  ""},
        DatumCase{"NoSeparator", nullptr, &kBereich, "01.01.2018",
                  "datumBereichTrennerFehlt", kWrongRange},
        DatumCase{"Empty", nullptr, &kBereich, "", "datumBereichTrennerFehlt",
                  kWrongRange},
        DatumCase{"StartMissing", nullptr, &kBereich, "-31.12.2018",
                  "datumBereichFormatFalsch", kWrongRange},
        DatumCase{"EndMissing", nullptr, &kBereich, "01.01.2018-",
                  "datumBereichFormatFalsch", kWrongRange},
        DatumCase{"ImpossibleEnd", nullptr, &kBereich,
                  "01.01.2018-31.04.2018", "datumBereichFormatFalsch",
                  kWrongRange},
        DatumCase{"Blanks", nullptr, &kBereich, " 01.01.2018-31.12.2018 ",
                  "datumBereichFormatFalsch", kWrongRange},
        DatumCase{"EndBeforeStart", nullptr, &kBereich,
                  "31.12.2018-01.01.2018", "datumBereichNichtGueltig",
                  "Der Datumsbereich im Feld '$/F$' beschreibt kein gültiges "
                  "Datumsintervall, da das Ende des Datumsbereiches vor dem "
                  "Anfang des Datumsbereiches liegt. (Erforderliches Format: "
                  "TT.MM.JJJJ-TT.MM.JJJJ)."},
        DatumCase{"Before1900", nullptr, &kBereich, "01.01.1899-01.01.2018",
                  "datumBereichDatumFalsch",
                  "Datumsangaben für das Feld '$/F$' dürfen nicht vor dem "
                  "Jahr 1900 liegen. (Erforderliches Format: "
                  "TT.MM.JJJJ-TT.MM.JJJJ)."},
        DatumCase{"InvalidUtf8", nullptr, &kBereich,
                  "01.01.2018-31.12.201\xC3", "datumBereichFormatFalsch",
                  kWrongRange},
        DatumCase{"Long", nullptr, &kBereich,
                  std::string(50000, '1') + "-" + std::string(50000, '1'),
                  "datumBereichFormatFalsch", kWrongRange},
        DatumCase{"YearChange", nullptr, &kYearChange, "01.12-31.01", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatumFormatTest, DebugLineWrittenAlsoForValidValue) {
  const FormatDefinitionDatum format(kDatum);
  testing::RecordingLogger logger;
  ValidationLogger validationLogger(&logger);
  const testing::TestIdentifier identifier("F");
  testing::TestErgebnis ergebnis;
  const DarstellungsKontext darstellung = contextWith();
  // Built by hand rather than through the helper, because the test needs its own logger in the
  // context. The objects passed by address are declared earlier and so outlive the context.
  const FeldPruefKontext kontext("31.12.2018", &identifier, &ergebnis, false,
                                 &darstellung, nullptr, &validationLogger,
                                 nullptr);
  EXPECT_EQ(format.validate(kontext, nullptr), 0);
  // The value is expected as "<###>", so the date that was entered must not show up in the log
  // line.
  EXPECT_THAT(logger.lines, ::testing::ElementsAre(::testing::Pair(
                                "debug", "Validiere Datum <###> .")));
  logger.enableAll(false);
  // Without clearing, the line from the first call would still be there and the check for an empty
  // log would fail.
  logger.lines.clear();
  format.validate(kontext, nullptr);
  EXPECT_TRUE(logger.lines.empty());
}

// The casts require the exact stored type, so a property that changed from int32_t to another
// integer type would make the cast throw even if its number stayed the same.
TEST(DatumFormatTest, MetaProperties) {
  const FormatDefinitionDatum datum(kTagOptional);
  EXPECT_EQ(boost::any_cast<std::string>(datum.getWert("Format")),
            "TT.MM.JJJJ");
  // "dd.MM.yyyy" has 2 + 1 + 2 + 1 + 4 = 10 characters; the range below has 10 + 1 + 10 = 21.
  EXPECT_EQ(boost::any_cast<int32_t>(datum.getWert("MinLaenge")), 10);
  EXPECT_EQ(boost::any_cast<std::string>(datum.getWert("TeilBekanntArt")),
            "TagOptional");
  EXPECT_EQ(datum.getFormatPlatzhalter(), "<dateFormat>");
  EXPECT_TRUE(datum.isTeilbekannt());
  const FormatDefinitionDatumBereich range(kBereich);
  EXPECT_EQ(boost::any_cast<std::string>(range.getWert("Feldtyp")),
            "DatumBereich");
  EXPECT_EQ(boost::any_cast<std::string>(range.getWert("Format")),
            "TT.MM.JJJJ-TT.MM.JJJJ");
  EXPECT_EQ(boost::any_cast<int32_t>(range.getWert("MaxLaenge")), 21);
  EXPECT_TRUE(range.getWert("TeilBekanntArt").empty());
  EXPECT_EQ(range.getFormatPlatzhalter(), "<timeIntervalFormat>");
  EXPECT_EQ(range.getTyp(), kTypDatumBereich);
}

TEST(DatumFormatTest, ConvertsWithDisplaySettings) {
  DarstellungsInformation information;
  // The date separator chosen for display equals the transfer separator of the range. The
  // conversion must therefore split a display range at "/" and not at "-", or
  // "2018-01-01/2018-12-31" would break inside the first date.
  information.setWert("DatumTrenner", "-");
  information.setWert("DatumBereichTrenner", "/");
  information.setWert("DatumReihenfolge", "JMT");
  const DarstellungsKontext darstellung = contextWith(information);
  const FormatDefinitionDatum datum(kTagOptional);
  EXPECT_EQ(datum.konvertiere("31.12.2018", darstellung, true, nullptr),
            "2018-12-31");
  // The unknown day 00 has to survive the way back to the transfer form, although it is no
  // calendar day.
  EXPECT_EQ(datum.konvertiere("2018-12-00", darstellung, false, nullptr),
            "00.12.2018");
  EXPECT_EQ(datum.konvertiere("", darstellung, true, nullptr), "");
  const FormatDefinitionDatumBereich range(kBereich);
  EXPECT_EQ(range.konvertiere("01.01.2018-31.12.2018", darstellung, true,
                                nullptr),
            "2018-01-01/2018-12-31");
  EXPECT_EQ(range.konvertiere("2018-01-01/2018-12-31", darstellung, false,
                                nullptr),
            "01.01.2018-31.12.2018");
  // The display form is what the check expects.
  EXPECT_EQ(pruefe(datum, "2018-12-31", darstellung).ergebnis, 0);
  EXPECT_EQ(pruefe(datum, "31.12.2018", darstellung).key, "datumFormatFalsch");
}

TEST(DatumFormatTest, ComparesPartialDatesAsEndOfPeriod) {
  const FormatDefinitionDatum datum(kJahrOptional);
  // An unknown day places the date after the last day of its month, so 30 June comes before
  // "00.06.2018" and the two are not equal. By the same rule a wholly unknown date comes after
  // 31.12.2018.
  EXPECT_EQ(datum.vergleiche("30.06.2018", "00.06.2018"), -1);
  EXPECT_EQ(datum.vergleiche("00.00.0000", "31.12.2018"), 1);
  EXPECT_EQ(datum.vergleiche("15.06.2018", "15.06.2018"), 0);
  const FormatDefinitionDatumBereich range(kBereich);
  // The first range starts one day later but ends almost two years earlier; the result 1 shows
  // that the start decides before the end.
  EXPECT_EQ(range.vergleiche("02.01.2018-03.01.2018",
                               "01.01.2018-31.12.2019"),
            1);
}

}  // namespace
}  // namespace velkarrules_46_0

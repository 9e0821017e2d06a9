/*
 * Tests the number format through tables of values, each with the key and text expected for it,
 * and through single tests for conversion, zero values, comparison, properties and a pattern that
 * does not compile. The rows at the top describe the formats; a table case picks one, builds the
 * definition from it and runs a check in a context with the wanted display separator. Many cases
 * differ in one character, or fail several tests at once, so they fix the order of the tests as
 * well as their results.
 */
#include "rules/fieldtypes/format_definition_zahl.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/fieldtypes/format_test_support.h"
#include "util/string_utils.h"

namespace velkarrules_46_0 {
namespace {

using testing::contextWith;
using testing::pruefe;

// The 34a money fields: full amounts, no sign, zero allowed, no leading
// zeros, twelve digits.
constexpr FormatSatzZahl kOhneCent{false, true, false, 12, 0, -1, -1, 1,
                                   -1, 13, 1, "", ""};
// As kOhneCent, but with a minus sign allowed; "-0" is refused all the same.
constexpr FormatSatzZahl kOhneCentVz{true, true, false, 12, 0, -1, -1, 1,
                                     -1, 13, 1, "", ""};
// Refuses zero, which brings out the difference between "-0", reported as zero, and "-10",
// reported as signed.
constexpr FormatSatzZahl kOhneCentOhneNull{false, false, false, 12, 0, -1,
                                           -1, 1, -1, 13, 1, "", ""};
// Up to ten digits before the separator and exactly two after it: the 2 has no maximum beside it,
// so it is a fixed count.
constexpr FormatSatzZahl kMitCent{false, true, false, 10, 2, -1, -1, 4,
                                  -1, 13, 1, "", ""};
constexpr FormatSatzZahl kMitCentOhneNull{false, false, false, 10, 2, -1, -1,
                                          4, -1, 13, 1, "", ""};
// A plain number with exactly two decimals. The -1 leaves the digits before the separator
// unlimited, and leading zeros are allowed.
constexpr FormatSatzZahl kZwei{false, true, true, -1, 2, -1, -1, 1,
                               -1, 20, 0, "", ""};
// Differs from kZwei in the sign alone, which selects another text for wrong decimals, one that
// also shows the form '-0,00'.
constexpr FormatSatzZahl kZweiVz{true, true, true, -1, 2, -1, -1, 1,
                                 -1, 20, 0, "", ""};
// No decimals required and three at most, so the separator itself is optional; up to five digits
// may stand before it.
constexpr FormatSatzZahl kUpToThree{false, true, true, 5, 0, 3, -1, 1,
                                  -1, 9, 0, "", ""};
// The lengths that are checked are 2 and 5. The 6 is just the property MaxLaenge and takes no part
// in the check, so the six characters of "123,45" are too long. The limits are written with a
// point, whatever the display uses.
constexpr FormatSatzZahl kLimits{true, true, true, 5, 0, 2, 2, 2,
                                  5, 6, 0, "-10.5", "100"};

// One value checked against one row. The row is held by pointer, so it must outlive the cases; the
// constants above do, having static storage duration.
struct ZahlCase {
  const char* name;
  const FormatSatzZahl* row;
  std::string value;
  char displaySeparator;  // 0: the transfer separator ','
  const char* key;      // "" accepted
  int32_t number;       // runtime formal error of the text; 0 see `text`
  const char* text;     // the full text when `number` is 0
};

// The numbered texts used in the tables have just the field name to fill in, so one replacement is
// enough. Texts with further placeholders, such as a separator or a maximum, are written out in
// the table under number 0.
std::string expectedText(const ZahlCase& testCase) {
  if (testCase.number == 0) return testCase.text;
  return kavo::util::replaceAll(getFormalFehlertext(testCase.number),
                                "<fieldName>", "/F");
}

class ZahlTest : public ::testing::TestWithParam<ZahlCase> {};

// An accepted value must give an empty key and the result 0. A refused one must give the result 1
// and match in both key and full text, since different keys can share a text.
TEST_P(ZahlTest, ReportsFirstFailingTest) {
  const ZahlCase& testCase = GetParam();
  DarstellungsInformation information;
  // Without this setting the check works with the comma, so the tables need to name a separator
  // just for the point.
  if (testCase.displaySeparator != 0) {
    information.setWert("DezimalTrenner",
                        std::string(1, testCase.displaySeparator));
  }
  const FormatDefinitionZahl format(*testCase.row);
  const testing::CheckOutcome pruefung =
      pruefe(format, testCase.value, contextWith(information));
  EXPECT_EQ(pruefung.key, testCase.key);
  if (std::string(testCase.key).empty()) {
    EXPECT_EQ(pruefung.ergebnis, 0);
  } else {
    EXPECT_EQ(pruefung.ergebnis, 1);
    EXPECT_EQ(pruefung.text, expectedText(testCase));
  }
}

// This 15 is the fixed limit on all digits of a value and does not come from the row, whose own
// limit is 12.
const char kDigitCounts[] =
    "Das Feld '$/F$' darf nur maximal 15 Stellen umfassen.";

// "5,0" passes the syntax test and fails as a separator, while "5.0" already fails the syntax, as
// the comma is the separator; both share text 22. Thirteen digits are within the limit of 15 and
// reach the row's limit of 12, whereas sixteen are stopped earlier. The very long values must end
// in an ordinary report as well. The signed rows show that "+5" keeps its key but changes its
// number from 24 to 25. Case names become part of the test names, so they must be unique within a
// table and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    GeldBetragOhneCent, ZahlTest,
    ::testing::Values(
        ZahlCase{"Amount", &kOhneCent, "12345", 0, "", 0, ""},
        ZahlCase{"Zero", &kOhneCent, "0", 0, "", 0, ""},
        ZahlCase{"TwelveDigits", &kOhneCent, "999999999999", 0, "", 0, ""},
        ZahlCase{"Plus", &kOhneCent, "+5", 0, "zahlMitPlus", 24, ""},
        ZahlCase{"Comma", &kOhneCent, "5,0", 0, "zahlHatDezimalTrenner", 22,
                 ""},
        ZahlCase{"Point", &kOhneCent, "5.0", 0, "zahlHatUngueltigeZeichen", 22,
                 ""},
        ZahlCase{"Minus", &kOhneCent, "-5", 0, "zahlMitVorzeichen", 24, ""},
        ZahlCase{"LeadingZeros", &kOhneCent, "007", 0,
                 "zahlHatFuehrendeNullen", 29, ""},
        ZahlCase{"ThirteenDigits", &kOhneCent, "1234567890123", 0,
                 "zahlZuvieleVorkommastellen", 0,
                 "Das Feld '$/F$' darf maximal 12 Stellen enthalten."},
        ZahlCase{"SixteenDigits", &kOhneCent, "1234567890123456", 0,
                 "stelligkeitZuLang", 0, kDigitCounts},
        ZahlCase{"Digits999", &kOhneCent, std::string(999, '7'), 0,
                 "stelligkeitZuLang", 0, kDigitCounts},
        ZahlCase{"Digits100000", &kOhneCent, std::string(100000, '1'), 0,
                 "stelligkeitZuLang", 0, kDigitCounts},
        ZahlCase{"Letters100000", &kOhneCent, std::string(100000, 'x'), 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlCase{"Empty", &kOhneCent, "", 0, "zahlHatUngueltigeZeichen", 22,
                 ""},
        ZahlCase{"Blank", &kOhneCent, " ", 0, "zahlHatUngueltigeZeichen", 22,
                 ""},
        ZahlCase{"LeadingBlank", &kOhneCent, " 5", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlCase{"TrailingBlank", &kOhneCent, "5 ", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlCase{"InvalidUtf8", &kOhneCent, "5\xC3", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlCase{"TrailingMinus", &kOhneCent, "5-", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlCase{"DoubleMinus", &kOhneCent, "--5", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlCase{"MinusOnly", &kOhneCent, "-", 0, "zahlHatUngueltigeZeichen",
                 22, ""},
        ZahlCase{"PlusMinus", &kOhneCent, "+-5", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlCase{"Exponent", &kOhneCent, "1e5", 0, "zahlHatUngueltigeZeichen",
                 22, ""},
        ZahlCase{"SignedAllowed", &kOhneCentVz, "-5", 0, "", 0, ""},
        ZahlCase{"SignedZero", &kOhneCentVz, "-0", 0,
                 "zahlNullEnthaeltVorzeichen", 26, ""},
        ZahlCase{"SignedPlus", &kOhneCentVz, "+5", 0, "zahlMitPlus", 25, ""},
        ZahlCase{"SignedComma", &kOhneCentVz, "5,5", 0,
                 "zahlHatDezimalTrenner", 23, ""},
        ZahlCase{"ZeroRefused", &kOhneCentOhneNull, "0", 0, "zahlIstNull", 15,
                 ""},
        ZahlCase{"MinusZeroRefused", &kOhneCentOhneNull, "-0", 0,
                 "zahlIstNull", 15, ""},
        ZahlCase{"TenIsNotZero", &kOhneCentOhneNull, "10", 0, "", 0, ""},
        ZahlCase{"MinusTenIsSigned", &kOhneCentOhneNull, "-10", 0,
                 "zahlMitVorzeichen", 24, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "5" lacks the separator and "5,0" has it with one decimal too few: two keys, one text. With the
// point as display separator the same row accepts "5.00" and refuses "5,00", and the text then
// shows '0.00' and names commas as invalid. "12345678901,00" has 13 digits in all, so it passes
// the limit of 15 and fails on its 11 digits before the separator. "0,05" is accepted by the row
// that refuses zero because one digit other than zero is enough.
INSTANTIATE_TEST_SUITE_P(
    GeldBetragMitCent, ZahlTest,
    ::testing::Values(
        ZahlCase{"Amount", &kMitCent, "5,00", 0, "", 0, ""},
        ZahlCase{"NoCents", &kMitCent, "5", 0, "zahlOhneDezimalTrenner", 0,
                 "Feld '$/F$': Geldbeträge müssen vom Format '0,00' mit genau "
                 "2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlCase{"OneCentDigit", &kMitCent, "5,0", 0,
                 "zahlFalscheAnzahlNachkommastellen", 0,
                 "Feld '$/F$': Geldbeträge müssen vom Format '0,00' mit genau "
                 "2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlCase{"DisplayPoint", &kMitCent, "5.00", '.', "", 0, ""},
        ZahlCase{"DisplayPointGivenComma", &kMitCent, "5,00", '.',
                 "zahlHatUngueltigeZeichen", 0,
                 "Feld '$/F$': Geldbeträge müssen vom Format '0.00' mit genau "
                 "2 Nachkommastellen sein. Leerzeichen oder Kommata sind "
                 "nicht zulässig."},
        ZahlCase{"TooManyDigits", &kMitCent, "12345678901,00", 0,
                 "zahlZuvieleVorkommastellen", 0,
                 "Das Feld '$/F$' darf maximal 10 Vorkommastellen "
                 "enthalten."},
        ZahlCase{"Minus", &kMitCent, "-1,00", 0, "zahlMitVorzeichen", 36,
                 ""},
        ZahlCase{"ZeroCentsRefused", &kMitCentOhneNull, "0,00", 0,
                 "zahlIstNull", 15, ""},
        ZahlCase{"CentsAreNotZero", &kMitCentOhneNull, "0,05", 0, "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the text for wrong decimals depends on the row: a fixed count, a fixed count with a sign,
// or a range. "1" is accepted by kUpToThree but is too short for kLimits. "123,45" is both too
// long and above the maximum of 100; the length is tested first, so that is what is reported.
// "100,1" has exactly the five characters allowed and so gets as far as the maximum. The minimum
// appears in its text as -10,5, in the display form.
INSTANTIATE_TEST_SUITE_P(
    Zahl, ZahlTest,
    ::testing::Values(
        ZahlCase{"FixedDecimals", &kZwei, "3,50", 0, "", 0, ""},
        ZahlCase{"OneDecimal", &kZwei, "3,5", 0,
                 "zahlFalscheAnzahlNachkommastellen", 0,
                 "Das Feld '$/F$' muss vom Format '0,00' mit genau 2 "
                 "Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlCase{"OneDecimalSigned", &kZweiVz, "3,5", 0,
                 "zahlFalscheAnzahlNachkommastellen", 0,
                 "Das Feld '$/F$' muss vom Format '0,00' oder '-0,00' mit "
                 "genau 2 Nachkommastellen sein. Leerzeichen oder Punkte "
                 "sind nicht zulässig."},
        ZahlCase{"NoSeparator", &kZwei, "3", 0, "zahlOhneDezimalTrenner", 0,
                 "Das Feld '$/F$' muss vom Format '0,00' mit genau 2 "
                 "Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlCase{"LeadingZerosAllowed", &kZwei, "003,50", 0, "", 0, ""},
        ZahlCase{"UpToThree", &kUpToThree, "1,234", 0, "", 0, ""},
        ZahlCase{"UpToThreeNone", &kUpToThree, "1", 0, "", 0, ""},
        ZahlCase{"UpToThreeFour", &kUpToThree, "1,2345", 0,
                 "zahlFalscheAnzahlNachkommastellen", 0,
                 "Das Feld '$/F$' muss eine Zahl mit 0 bis 3 "
                 "Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlCase{"UpToThreeLong", &kUpToThree, "123456", 0,
                 "zahlZuvieleVorkommastellen", 0,
                 "Das Feld '$/F$' darf maximal 5 Vorkommastellen enthalten."},
        ZahlCase{"BelowMinimum", &kLimits, "-11", 0, "zahlZuKlein", 0,
                 "Der im Feld '$/F$' eingegebene Wert muss größer oder gleich "
                 "-10,5 sein."},
        ZahlCase{"AtMinimum", &kLimits, "-10,5", 0, "", 0, ""},
        ZahlCase{"AboveMaximum", &kLimits, "100,1", 0, "zahlZuGross", 0,
                 "Der im Feld '$/F$' eingegebene Wert muss kleiner oder "
                 "gleich 100 sein."},
        ZahlCase{"TooShort", &kLimits, "1", 0, "zahlZuKurz", 0,
                 "Das Feld '$/F$' muss mindestens 2 Zeichen enthalten."},
        ZahlCase{"TooLong", &kLimits, "123,45", 0, "zahlZuLang", 0,
                 "Das Feld '$/F$' darf maximal 5 Zeichen enthalten."}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag gives the direction: true goes to the display form, false back to the transfer form. A
// context without a separator setting leaves the value as it is.
TEST(ZahlFormatTest, ConvertsSeparatorOnlyWhenDisplayGivesOne) {
  const FormatDefinitionZahl format(kMitCent);
  DarstellungsInformation dot;
  dot.setWert("DezimalTrenner", ".");
  const DarstellungsKontext withDot = contextWith(dot);
  const DarstellungsKontext without = contextWith();
  EXPECT_EQ(format.konvertiere("1234,56", withDot, true, nullptr), "1234.56");
  EXPECT_EQ(format.konvertiere("1234.56", withDot, false, nullptr),
            "1234,56");
  EXPECT_EQ(format.konvertiere("1234,56", without, true, nullptr), "1234,56");
  // The zero of a format with decimals needs the model's separator.
  EXPECT_EQ(FormatDefinitionZahl(kOhneCent).getNullwert(nullptr, dot), "0");
  // kMitCent has "00" to append and needs meta for the separator, so null throws. kOhneCent above
  // has no decimals and returns "0" before it looks at meta.
  EXPECT_THAT([&] { format.getNullwert(nullptr, dot); },
              ::testing::Throws<std::invalid_argument>());
}

// Fewer maximum than required decimals give a decimals pattern that does
// not compile: the definition is still built, earlier tests still report,
// and only the test that needs the pattern raises its compile error.
TEST(ZahlFormatTest, UncompilableDecimalsPatternRaisesFromItsTest) {
  // Three decimals required and two at most, which leads to the repeat count {3,2}.
  constexpr FormatSatzZahl kDreiBisZwei{false, true, true, -1, 3, 2, -1, 1,
                                        -1, 9, 0, "", ""};
  std::unique_ptr<IFormatDefinition> format;
  ASSERT_NO_THROW(format = createFormatDefinition(0, &kDreiBisZwei, nullptr));
  ASSERT_NE(format, nullptr);
  // Both values fail before the decimals pattern is needed: "1" has no separator, and "x" does not
  // even pass the syntax test.
  EXPECT_EQ(pruefe(*format, "1", contextWith()).key, "zahlOhneDezimalTrenner");
  EXPECT_EQ(pruefe(*format, "x", contextWith()).key,
            "zahlHatUngueltigeZeichen");
  // "1,234" passes the syntax, digit count and separator tests, so it is the first value here to
  // need the pattern. The message names the comma variant, since the context uses the comma.
  EXPECT_THAT([&] { pruefe(*format, "1,234", contextWith()); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                  "Pattern [-]?[0-9]+,[0-9]{3,2} nicht valide")));
}

// As texts, "10,00" would sort before "9,50", and "2,50" would differ from "2,5"; the expected
// results hold for a comparison by value.
TEST(ZahlFormatTest, ComparesNumerically) {
  const FormatDefinitionZahl format(kZwei);
  EXPECT_EQ(format.vergleiche("10,00", "9,50"), 1);
  EXPECT_EQ(format.vergleiche("-1,00", "0,00"), -1);
  EXPECT_EQ(format.vergleiche("2,50", "2,5"), 0);
}

// The casts check the stored types along with the values, because boost::any_cast throws when the
// type is not exactly the one asked for. The maximum of decimals is unset in kOhneCent and is
// expected as 0, taken from the required count.
TEST(ZahlFormatTest, MetaProperties) {
  const FormatDefinitionZahl ohneCent(kOhneCent);
  EXPECT_EQ(boost::any_cast<std::string>(ohneCent.getWert("Feldtyp")),
            "GeldBetragOhneCent");
  EXPECT_EQ(boost::any_cast<int32_t>(ohneCent.getWert("Vorkommastellen")), 12);
  EXPECT_EQ(boost::any_cast<int32_t>(ohneCent.getWert("Nachkommastellen")), 0);
  EXPECT_EQ(boost::any_cast<int32_t>(ohneCent.getWert("MaxNachkommastellen")),
            0);
  EXPECT_EQ(boost::any_cast<int32_t>(ohneCent.getWert("MaxLaenge")), 13);
  EXPECT_FALSE(boost::any_cast<bool>(ohneCent.getWert("Vorzeichen")));
  // An unknown name gives an empty value and no exception.
  EXPECT_TRUE(ohneCent.getWert("Unbekannt").empty());
  EXPECT_EQ(boost::any_cast<std::string>(
                FormatDefinitionZahl(kMitCent).getWert("Feldtyp")),
            "GeldBetragMitCent");
  EXPECT_EQ(boost::any_cast<std::string>(
                FormatDefinitionZahl(kZwei).getWert("Feldtyp")),
            "Zahl");
  // kZwei has no limit on the digits before the separator, and the property is then left out
  // instead of holding -1.
  EXPECT_TRUE(FormatDefinitionZahl(kZwei).getWert("Vorkommastellen").empty());
  EXPECT_EQ(ohneCent.getTyp(), kTypZahl);
}

}  // namespace
}  // namespace velkarrules_46_0

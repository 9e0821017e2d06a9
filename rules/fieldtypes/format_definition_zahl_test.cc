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

using testing::kontextMit;
using testing::pruefe;

// The 34a money fields: full amounts, no sign, zero allowed, no leading
// zeros, twelve digits.
constexpr FormatSatzZahl kOhneCent{false, true, false, 12, 0, -1, -1, 1,
                                   -1, 13, 1, "", ""};
constexpr FormatSatzZahl kOhneCentVz{true, true, false, 12, 0, -1, -1, 1,
                                     -1, 13, 1, "", ""};
constexpr FormatSatzZahl kOhneCentOhneNull{false, false, false, 12, 0, -1,
                                           -1, 1, -1, 13, 1, "", ""};
constexpr FormatSatzZahl kMitCent{false, true, false, 10, 2, -1, -1, 4,
                                  -1, 13, 1, "", ""};
constexpr FormatSatzZahl kMitCentOhneNull{false, false, false, 10, 2, -1, -1,
                                          4, -1, 13, 1, "", ""};
constexpr FormatSatzZahl kZwei{false, true, true, -1, 2, -1, -1, 1,
                               -1, 20, 0, "", ""};
constexpr FormatSatzZahl kZweiVz{true, true, true, -1, 2, -1, -1, 1,
                                 -1, 20, 0, "", ""};
constexpr FormatSatzZahl kBisDrei{false, true, true, 5, 0, 3, -1, 1,
                                  -1, 9, 0, "", ""};
constexpr FormatSatzZahl kGrenzen{true, true, true, 5, 0, 2, 2, 2,
                                  5, 6, 0, "-10.5", "100"};

struct ZahlFall {
  const char* name;
  const FormatSatzZahl* satz;
  std::string wert;
  char anzeigeTrenner;  // 0: the transfer separator ','
  const char* key;      // "" accepted
  int32_t nummer;       // runtime formal error of the text; 0 see `text`
  const char* text;     // the full text when `nummer` is 0
};

std::string erwarteterText(const ZahlFall& fall) {
  if (fall.nummer == 0) return fall.text;
  return kavo::util::replaceAll(getFormalFehlertext(fall.nummer),
                                "<fieldName>", "/F");
}

class ZahlTest : public ::testing::TestWithParam<ZahlFall> {};

TEST_P(ZahlTest, ReportsFirstFailingTest) {
  const ZahlFall& fall = GetParam();
  DarstellungsInformation information;
  if (fall.anzeigeTrenner != 0) {
    information.setWert("DezimalTrenner", std::string(1, fall.anzeigeTrenner));
  }
  const FormatDefinitionZahl format(*fall.satz);
  const testing::Pruefung pruefung =
      pruefe(format, fall.wert, kontextMit(information));
  EXPECT_EQ(pruefung.key, fall.key);
  if (std::string(fall.key).empty()) {
    EXPECT_EQ(pruefung.ergebnis, 0);
  } else {
    EXPECT_EQ(pruefung.ergebnis, 1);
    EXPECT_EQ(pruefung.text, erwarteterText(fall));
  }
}

const char kStelligkeit[] =
    "Das Feld '$/F$' darf nur maximal 15 Stellen umfassen.";

INSTANTIATE_TEST_SUITE_P(
    GeldBetragOhneCent, ZahlTest,
    ::testing::Values(
        ZahlFall{"Amount", &kOhneCent, "12345", 0, "", 0, ""},
        ZahlFall{"Zero", &kOhneCent, "0", 0, "", 0, ""},
        ZahlFall{"TwelveDigits", &kOhneCent, "999999999999", 0, "", 0, ""},
        ZahlFall{"Plus", &kOhneCent, "+5", 0, "zahlMitPlus", 24, ""},
        ZahlFall{"Comma", &kOhneCent, "5,0", 0, "zahlHatDezimalTrenner", 22,
                 ""},
        ZahlFall{"Point", &kOhneCent, "5.0", 0, "zahlHatUngueltigeZeichen", 22,
                 ""},
        ZahlFall{"Minus", &kOhneCent, "-5", 0, "zahlMitVorzeichen", 24, ""},
        ZahlFall{"LeadingZeros", &kOhneCent, "007", 0,
                 "zahlHatFuehrendeNullen", 29, ""},
        ZahlFall{"ThirteenDigits", &kOhneCent, "1234567890123", 0,
                 "zahlZuvieleVorkommastellen", 0,
                 "Das Feld '$/F$' darf maximal 12 Stellen enthalten."},
        ZahlFall{"SixteenDigits", &kOhneCent, "1234567890123456", 0,
                 "stelligkeitZuLang", 0, kStelligkeit},
        ZahlFall{"Digits999", &kOhneCent, std::string(999, '7'), 0,
                 "stelligkeitZuLang", 0, kStelligkeit},
        ZahlFall{"Digits100000", &kOhneCent, std::string(100000, '1'), 0,
                 "stelligkeitZuLang", 0, kStelligkeit},
        ZahlFall{"Letters100000", &kOhneCent, std::string(100000, 'x'), 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlFall{"Empty", &kOhneCent, "", 0, "zahlHatUngueltigeZeichen", 22,
                 ""},
        ZahlFall{"Blank", &kOhneCent, " ", 0, "zahlHatUngueltigeZeichen", 22,
                 ""},
        ZahlFall{"LeadingBlank", &kOhneCent, " 5", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlFall{"TrailingBlank", &kOhneCent, "5 ", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlFall{"InvalidUtf8", &kOhneCent, "5\xC3", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlFall{"TrailingMinus", &kOhneCent, "5-", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlFall{"DoubleMinus", &kOhneCent, "--5", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlFall{"MinusOnly", &kOhneCent, "-", 0, "zahlHatUngueltigeZeichen",
                 22, ""},
        ZahlFall{"PlusMinus", &kOhneCent, "+-5", 0,
                 "zahlHatUngueltigeZeichen", 22, ""},
        ZahlFall{"Exponent", &kOhneCent, "1e5", 0, "zahlHatUngueltigeZeichen",
                 22, ""},
        ZahlFall{"SignedAllowed", &kOhneCentVz, "-5", 0, "", 0, ""},
        ZahlFall{"SignedZero", &kOhneCentVz, "-0", 0,
                 "zahlNullEnthaeltVorzeichen", 26, ""},
        ZahlFall{"SignedPlus", &kOhneCentVz, "+5", 0, "zahlMitPlus", 25, ""},
        ZahlFall{"SignedComma", &kOhneCentVz, "5,5", 0,
                 "zahlHatDezimalTrenner", 23, ""},
        ZahlFall{"ZeroRefused", &kOhneCentOhneNull, "0", 0, "zahlIstNull", 15,
                 ""},
        ZahlFall{"MinusZeroRefused", &kOhneCentOhneNull, "-0", 0,
                 "zahlIstNull", 15, ""},
        ZahlFall{"TenIsNotZero", &kOhneCentOhneNull, "10", 0, "", 0, ""},
        ZahlFall{"MinusTenIsSigned", &kOhneCentOhneNull, "-10", 0,
                 "zahlMitVorzeichen", 24, ""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    GeldBetragMitCent, ZahlTest,
    ::testing::Values(
        ZahlFall{"Amount", &kMitCent, "5,00", 0, "", 0, ""},
        ZahlFall{"NoCents", &kMitCent, "5", 0, "zahlOhneDezimalTrenner", 0,
                 "Feld '$/F$': Geldbeträge müssen vom Format '0,00' mit genau "
                 "2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlFall{"OneCentDigit", &kMitCent, "5,0", 0,
                 "zahlFalscheAnzahlNachkommastellen", 0,
                 "Feld '$/F$': Geldbeträge müssen vom Format '0,00' mit genau "
                 "2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlFall{"DisplayPoint", &kMitCent, "5.00", '.', "", 0, ""},
        ZahlFall{"DisplayPointGivenComma", &kMitCent, "5,00", '.',
                 "zahlHatUngueltigeZeichen", 0,
                 "Feld '$/F$': Geldbeträge müssen vom Format '0.00' mit genau "
                 "2 Nachkommastellen sein. Leerzeichen oder Kommata sind "
                 "nicht zulässig."},
        ZahlFall{"TooManyDigits", &kMitCent, "12345678901,00", 0,
                 "zahlZuvieleVorkommastellen", 0,
                 "Das Feld '$/F$' darf maximal 10 Vorkommastellen "
                 "enthalten."},
        ZahlFall{"Minus", &kMitCent, "-1,00", 0, "zahlMitVorzeichen", 36,
                 ""},
        ZahlFall{"ZeroCentsRefused", &kMitCentOhneNull, "0,00", 0,
                 "zahlIstNull", 15, ""},
        ZahlFall{"CentsAreNotZero", &kMitCentOhneNull, "0,05", 0, "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Zahl, ZahlTest,
    ::testing::Values(
        ZahlFall{"FixedDecimals", &kZwei, "3,50", 0, "", 0, ""},
        ZahlFall{"OneDecimal", &kZwei, "3,5", 0,
                 "zahlFalscheAnzahlNachkommastellen", 0,
                 "Das Feld '$/F$' muss vom Format '0,00' mit genau 2 "
                 "Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlFall{"OneDecimalSigned", &kZweiVz, "3,5", 0,
                 "zahlFalscheAnzahlNachkommastellen", 0,
                 "Das Feld '$/F$' muss vom Format '0,00' oder '-0,00' mit "
                 "genau 2 Nachkommastellen sein. Leerzeichen oder Punkte "
                 "sind nicht zulässig."},
        ZahlFall{"NoSeparator", &kZwei, "3", 0, "zahlOhneDezimalTrenner", 0,
                 "Das Feld '$/F$' muss vom Format '0,00' mit genau 2 "
                 "Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlFall{"LeadingZerosAllowed", &kZwei, "003,50", 0, "", 0, ""},
        ZahlFall{"UpToThree", &kBisDrei, "1,234", 0, "", 0, ""},
        ZahlFall{"UpToThreeNone", &kBisDrei, "1", 0, "", 0, ""},
        ZahlFall{"UpToThreeFour", &kBisDrei, "1,2345", 0,
                 "zahlFalscheAnzahlNachkommastellen", 0,
                 "Das Feld '$/F$' muss eine Zahl mit 0 bis 3 "
                 "Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                 "zulässig."},
        ZahlFall{"UpToThreeLong", &kBisDrei, "123456", 0,
                 "zahlZuvieleVorkommastellen", 0,
                 "Das Feld '$/F$' darf maximal 5 Vorkommastellen enthalten."},
        ZahlFall{"BelowMinimum", &kGrenzen, "-11", 0, "zahlZuKlein", 0,
                 "Der im Feld '$/F$' eingegebene Wert muss größer oder gleich "
                 "-10,5 sein."},
        ZahlFall{"AtMinimum", &kGrenzen, "-10,5", 0, "", 0, ""},
        ZahlFall{"AboveMaximum", &kGrenzen, "100,1", 0, "zahlZuGross", 0,
                 "Der im Feld '$/F$' eingegebene Wert muss kleiner oder "
                 "gleich 100 sein."},
        ZahlFall{"TooShort", &kGrenzen, "1", 0, "zahlZuKurz", 0,
                 "Das Feld '$/F$' muss mindestens 2 Zeichen enthalten."},
        ZahlFall{"TooLong", &kGrenzen, "123,45", 0, "zahlZuLang", 0,
                 "Das Feld '$/F$' darf maximal 5 Zeichen enthalten."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZahlFormatTest, ConvertsSeparatorOnlyWhenDisplayGivesOne) {
  const FormatDefinitionZahl format(kMitCent);
  DarstellungsInformation punkt;
  punkt.setWert("DezimalTrenner", ".");
  const DarstellungsKontext mitPunkt = kontextMit(punkt);
  const DarstellungsKontext ohne = kontextMit();
  EXPECT_EQ(format.konvertiere("1234,56", mitPunkt, true, nullptr), "1234.56");
  EXPECT_EQ(format.konvertiere("1234.56", mitPunkt, false, nullptr),
            "1234,56");
  EXPECT_EQ(format.konvertiere("1234,56", ohne, true, nullptr), "1234,56");
  // The zero of a format with decimals needs the model's separator.
  EXPECT_EQ(FormatDefinitionZahl(kOhneCent).getNullwert(nullptr, punkt), "0");
  EXPECT_THAT([&] { format.getNullwert(nullptr, punkt); },
              ::testing::Throws<std::invalid_argument>());
}

// Fewer maximum than required decimals give a decimals pattern that does
// not compile: the definition is still built, earlier tests still report,
// and only the test that needs the pattern raises its compile error.
TEST(ZahlFormatTest, UncompilableDecimalsPatternRaisesFromItsTest) {
  constexpr FormatSatzZahl kDreiBisZwei{false, true, true, -1, 3, 2, -1, 1,
                                        -1, 9, 0, "", ""};
  std::unique_ptr<IFormatDefinition> format;
  ASSERT_NO_THROW(format = createFormatDefinition(0, &kDreiBisZwei, nullptr));
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(pruefe(*format, "1", kontextMit()).key, "zahlOhneDezimalTrenner");
  EXPECT_EQ(pruefe(*format, "x", kontextMit()).key,
            "zahlHatUngueltigeZeichen");
  EXPECT_THAT([&] { pruefe(*format, "1,234", kontextMit()); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                  "Pattern [-]?[0-9]+,[0-9]{3,2} nicht valide")));
}

TEST(ZahlFormatTest, ComparesNumerically) {
  const FormatDefinitionZahl format(kZwei);
  EXPECT_EQ(format.vergleiche("10,00", "9,50"), 1);
  EXPECT_EQ(format.vergleiche("-1,00", "0,00"), -1);
  EXPECT_EQ(format.vergleiche("2,50", "2,5"), 0);
}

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
  EXPECT_TRUE(ohneCent.getWert("Unbekannt").empty());
  EXPECT_EQ(boost::any_cast<std::string>(
                FormatDefinitionZahl(kMitCent).getWert("Feldtyp")),
            "GeldBetragMitCent");
  EXPECT_EQ(boost::any_cast<std::string>(
                FormatDefinitionZahl(kZwei).getWert("Feldtyp")),
            "Zahl");
  EXPECT_TRUE(FormatDefinitionZahl(kZwei).getWert("Vorkommastellen").empty());
  EXPECT_EQ(ohneCent.getTyp(), kTypZahl);
}

}  // namespace
}  // namespace velkarrules_46_0

#include "rules/fieldtypes/ewaz_verifier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "rules/fieldtypes/verifier_test_host.h"
#include "rules/fieldtypes/verifier_test_samples.h"

namespace velkarrules_46_0 {
namespace {

using testing::Case;
using testing::caseName;
using testing::TestDefdaten;

const char kA[] = "Sie haben ein ungültiges Aktenzeichen angegeben.";

class EWAzTest : public ::testing::Test {
 protected:
  TestDefdaten host_;
  EWAzVerifier verifier_;
};

TEST_F(EWAzTest, SamplesAreValid) {
  testing::expectSamplesValid(verifier_, "EinheitswertAktenzeichen",
                                   &host_);
}

TEST_F(EWAzTest, EachSampleWithItsCheckDigitChangedGives1603) {
  testing::expectLastDigitWrong(verifier_, "EinheitswertAktenzeichen",
                                     1603, &host_);
}

class EWAzErrorTest : public ::testing::TestWithParam<Case> {
 protected:
  TestDefdaten host_;
};

TEST_P(EWAzErrorTest, GivesErrorId) {
  EXPECT_EQ(EWAzVerifier().pruefe(GetParam().value, &host_), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, EWAzErrorTest,
    ::testing::Values(
        Case{"BavarianCheckDigitChanged", "9102412345678901234", 1603},
        Case{"BrandenburgDigitChanged", "3048455508150001300", 1603},
        Case{"HessenCheckDigitChanged", "2613481508150000016", 1603},
        Case{"NrwCheckDigitChanged", "513351231456788", 1603},
        Case{"HamburgTaxNumberCheckDigitChanged", "2216081508152", 1603},
        Case{"KindDigitChanged", "9102012345678901233", 1606},
        Case{"KindDigitNotAllowed", "9102112345678901233", 1601},
        Case{"TaxOfficeNotInSet", "9101412345678901233", 1602},
        Case{"TaxOfficeOfOtherLandCode", "9201412345678901233", 1603},
        Case{"TooShortForLand", "910241234567890123", 1601},
        Case{"TooLongForLand", "91024123456789012330", 1601},
        Case{"NoLandNumber", "0102412345678901233", 1601},
        Case{"NrwPositionEightTwo", "513351232456787", 1601},
        Case{"SchleswigHolsteinZero", "2171000012345", 1601},
        Case{"SchleswigHolstein899", "2171089912345", 1601},
        Case{"Empty", "", 1601}, Case{"Blank", " 9102412345678901233", 1601},
        Case{"Letter", "91024123456789012X3", 1601},
        Case{"SignedLandNumber", "-1024123456789012", 1601},
        Case{"InvalidUtf8", "910241234567890123\xff", 1601}),
    caseName);

TEST_F(EWAzTest, SchleswigHolsteinBoundsThatPass) {
  for (const char* wert : {"2171000112345", "2171089812345"}) {
    EXPECT_NE(verifier_.pruefe(wert, &host_), 1601) << wert;
  }
}

TEST_F(EWAzTest, HostMayAcceptFurtherTaxOffices) {
  host_.aktenzeichenFinanzaemter = {9101};
  EXPECT_NE(verifier_.pruefe("9101412345678901233", &host_), 1602);
}

TEST_F(EWAzTest, EveryOperationNeedsDefinitions) {
  EXPECT_THAT([&] { verifier_.pruefe("9102412345678901233", nullptr); },
              ::testing::ThrowsMessage<std::invalid_argument>(::testing::StrEq(
                  "Der Parameter IDefdatenSteuernummer ist nullptr.")));
  EXPECT_THAT([&] { verifier_.zuTransferform("x@BY", nullptr); },
              ::testing::Throws<std::invalid_argument>());
  EXPECT_THAT([&] { verifier_.zuOberflaechenform("x", nullptr); },
              ::testing::Throws<std::invalid_argument>());
}

TEST_F(EWAzTest, DisplayFormsConvertBothWays) {
  const std::map<std::string, std::pair<std::string, std::string>> forms = {
      {"9102412345678901233",
       {"102-123-4567-890-123-3@BY", "10212345678901233@BY"}},
      {"3048455508150001200",
       {"048/555/0815/000/120/0@BB", "04855508150001200@BB"}},
      {"2613481508150000015",
       {"13.815.0815.000.001.5@HE", "1381508150000015@HE"}},
      {"513351231456787", {"133 123 1 45678 7@NW", "1331231456787@NW"}},
      {"2216081508151", {"16-815-08151@HH", "1681508151@HH"}},
  };
  for (const auto& [transfer, display] : forms) {
    SCOPED_TRACE(transfer);
    const Konvertierung there = verifier_.zuTransferform(display.first, &host_);
    EXPECT_EQ(there.wert, transfer) << display.first;
    EXPECT_EQ(there.fehlertext, "") << display.first;
    EXPECT_EQ(verifier_.zuTransferform(display.second, &host_).wert, transfer);
    const Konvertierung zurueck =
        verifier_.zuOberflaechenform(transfer, &host_);
    EXPECT_EQ(zurueck.wert, display.second);
    EXPECT_EQ(zurueck.fehlertext, "");
  }
}

TEST_F(EWAzTest, DisplayTextsThatDoNotFitGiveTextA) {
  host_.laenderkuerzel.insert("ZZ");
  for (const char* text :
       {"BY", "XX", "", "@", "102-123-4567-890-123-3@", "102-123@BY",
        "102-123-4567-890-123-3@XX", "102-123-4567-890-123-3@ZZ",
        "102-123-4567-890-123-3@by", "102--123-4567-890-123-3@BY",
        "102-123-4567-890-123-3 @BY"}) {
    const Konvertierung k = verifier_.zuTransferform(text, &host_);
    EXPECT_EQ(k.wert, text);
    EXPECT_EQ(k.fehlertext, kA) << text;
  }
  host_.laenderkuerzel.erase("BY");
  EXPECT_EQ(
      verifier_.zuTransferform("102-123-4567-890-123-3@BY", &host_).fehlertext,
      kA);
}

TEST_F(EWAzTest, BrandenburgTaxOfficeMustKeepItsLandCode) {
  // "148" would make tax office 3148, whose first digits are not 30.
  EXPECT_EQ(
      verifier_.zuTransferform("148-555-0815-000-120-0@BB", &host_).fehlertext,
      kA);
}

TEST_F(EWAzTest, InvalidNumberIsNotShown) {
  const Konvertierung k =
      verifier_.zuOberflaechenform("9102412345678901234", &host_);
  EXPECT_EQ(k.wert, "9102412345678901234");
  EXPECT_EQ(k.fehlertext,
            "Konvertiere nur gültige Aktenzeichen. Sie haben ein ungültiges "
            "Aktenzeichen angegeben.");
}

TEST(EWAzMaskeTest, TranslatesTheMaskLanguage) {
  EXPECT_EQ(maskAsPattern("ZZ-9@B|Z"), "\\d\\d[ \\/\\.-]{0,1}9@[A-Z]|\\d");
  EXPECT_THAT([&] { maskAsPattern("ZX"); },
              ::testing::ThrowsMessage<std::domain_error>(::testing::StrEq(
                  "Unhandled character in pseudo-regex encountered: 'X'")));
}

TEST(EWAzFinanzamtTest, SetsHoldTheListedNumbers) {
  const std::map<int32_t, int> count = {
      {10, 3},  {11, 96}, {21, 22}, {22, 1},  {23, 56}, {24, 2},  {26, 47},
      {27, 22}, {28, 75}, {30, 13}, {31, 14}, {32, 21}, {40, 10}, {41, 11},
      {51, 83}, {52, 83}, {53, 84}, {91, 44}, {92, 34}};
  for (int32_t land = 0; land < 100; ++land) {
    int found = 0;
    for (int32_t finanzamt = 0; finanzamt < 10000; ++finanzamt) {
      if (istAktenzeichenFinanzamt(land, finanzamt)) ++found;
    }
    auto it = count.find(land);
    EXPECT_EQ(found, it == count.end() ? 0 : it->second) << land;
  }
  EXPECT_TRUE(istAktenzeichenFinanzamt(11, 1115) == false);
  EXPECT_TRUE(istAktenzeichenFinanzamt(92, 9259));
  EXPECT_FALSE(istAktenzeichenFinanzamt(91, 9201));
}

}  // namespace
}  // namespace velkarrules_46_0

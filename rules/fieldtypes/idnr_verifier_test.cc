#include "rules/fieldtypes/idnr_verifier.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "rules/fieldtypes/email_verifier.h"
#include "rules/fieldtypes/short_date_verifier.h"
#include "rules/fieldtypes/verifier_test_samples.h"
#include "rules/fieldtypes/verifier_top_level_domains.h"

namespace velkarrules_46_0 {
namespace {

using testing::Fall;
using testing::fallName;

TEST(IdNrTest, PublishedSamplesAreValid) {
  testing::erwarteBeispieleGueltig(IdNrVerifier(), "IDNr");
}

TEST(IdNrTest, EachSampleWithItsCheckDigitChangedGives704) {
  testing::erwarteLetzteZifferFalsch(IdNrVerifier(), "IDNr", 704);
}

// The sample checks fail where there is nothing to check, so that a
// misspelt type cannot make them pass.
TEST(SampleChecksTest, FailWithoutSamplesToCheck) {
  EXPECT_NONFATAL_FAILURE(
      testing::erwarteBeispieleGueltig(IdNrVerifier(), "IdNr"),
      "no known-good values of type IdNr");
  EXPECT_NONFATAL_FAILURE(
      testing::erwarteLetzteZifferFalsch(IdNrVerifier(), "Unbekannt", 704),
      "no known-good values of type Unbekannt");
  // No e-mail sample ends in a digit.
  EXPECT_NONFATAL_FAILURE(
      testing::erwarteLetzteZifferFalsch(EMailVerifier(), "EMail", 1),
      "ends in a digit");
}

class IdNrFehlerTest : public ::testing::TestWithParam<Fall> {};

TEST_P(IdNrFehlerTest, GivesErrorId) {
  EXPECT_EQ(IdNrVerifier().pruefe(GetParam().wert, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, IdNrFehlerTest,
    ::testing::Values(
        Fall{"CheckDigitChanged", "86095742718", 704},
        Fall{"DigitSwappedKeepsDistribution", "68095742719", 704},
        Fall{"NoRepeatedDigit", "12345678903", 702},
        Fall{"TwoRepeatedDigits", "11223456789", 702},
        Fall{"DigitFourTimes", "11112345678", 702},
        Fall{"DigitThreeTimesInARow", "11123456789", 702},
        // Three times, not adjacent, right check digit.
        Fall{"DigitThreeTimesApart", "10121345671", 0},
        // Right structure and check digit, but a test number.
        Fall{"TestNumber", "04452397687", 705},
        Fall{"TenDigits", "8609574271", 703},
        Fall{"TwelveDigits", "860957427190", 703}, Fall{"Empty", "", 703},
        Fall{"Letter", "8609574271a", 701}, Fall{"Blank", "8609574271 ", 701},
        Fall{"ElevenCharactersWithUmlaut", "8609574271\xc3\xa4", 701},
        Fall{"InvalidUtf8", "8609574271\xff", 701}),
    fallName);

TEST(EMailTest, SamplesAreValid) {
  testing::erwarteBeispieleGueltig(EMailVerifier(), "EMail");
}

class EMailFehlerTest : public ::testing::TestWithParam<Fall> {};

TEST_P(EMailFehlerTest, GivesErrorId) {
  EXPECT_EQ(EMailVerifier().pruefe(GetParam().wert, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, EMailFehlerTest,
    ::testing::Values(Fall{"UpperCaseDomainPasses", "max@EXAMPLE.DE", 0},
                      Fall{"SingleLabelThatIsADomain", "x@de", 0},
                      Fall{"SingleLabelNoDomain", "x@localhost", 501},
                      Fall{"UnknownLastLabel", "max@example.dex", 501},
                      Fall{"LastLabelChanged", "max@example.dd", 501},
                      Fall{"LabelOf63", "x@" + std::string(63, 'a') + ".de", 0},
                      Fall{"LabelOf64", "x@" + std::string(64, 'a') + ".de",
                           501},
                      Fall{"HyphenAtLabelEnd", "x@example-.de", 501},
                      Fall{"NoAt", "max.example.de", 501},
                      Fall{"TwoAts", "a@b@example.de", 501},
                      Fall{"EmptyLocalPart", "@example.de", 501},
                      Fall{"TrailingDot", "x@example.de.", 501},
                      Fall{"Empty", "", 501},
                      Fall{"Blank", "max @example.de", 501},
                      Fall{"Umlaut",
                           "x@b\xc3\xbc"
                           "cher.de",
                           501},
                      Fall{"InvalidUtf8", "x\xff@example.de", 501}),
    fallName);

TEST(TopLevelDomainTest, ListSkipsTheVersionLineAndLowerCases) {
  const auto domains =
      baueTopLevelDomainSet("# Version 1\nAAA\n\nXN--P1AI\r\nzz\n");
  EXPECT_EQ(domains, (std::set<std::string>{"aaa", "xn--p1ai", "zz"}));
}

TEST(TopLevelDomainTest, BuiltInListIsThePublishedVersion) {
  const std::string_view liste = topLevelDomainListe();
  EXPECT_EQ(liste.substr(0, liste.find('\n')),
            "# Version 2021042200, Last Updated Thu Apr 22 07:07:01 2021 UTC");
  EXPECT_EQ(baueTopLevelDomainSet(liste).size(), 1498u);
  for (const char* domain : {"de", "COM", "xn--vermgensberater-ctb", "zw"}) {
    EXPECT_TRUE(istTopLevelDomain(domain)) << domain;
  }
  EXPECT_FALSE(istTopLevelDomain("# version 2021042200"));
}

TEST(KurzdatumTest, SamplesAreValid) {
  testing::erwarteBeispieleGueltig(DatumMMJJVerifier(), "DATUM_MMJJ");
  testing::erwarteBeispieleGueltig(DatumTTMMJJVerifier(), "DATUM_TTMMJJ");
}

class MMJJTest : public ::testing::TestWithParam<Fall> {};

TEST_P(MMJJTest, GivesErrorId) {
  EXPECT_EQ(DatumMMJJVerifier().pruefe(GetParam().wert, nullptr),
            GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, MMJJTest,
    ::testing::Values(
        Fall{"Month13", "13.20", 401}, Fall{"Month00", "00.20", 401},
        Fall{"Month19", "19.20", 401}, Fall{"Month10", "10.20", 0},
        Fall{"Month12Year99", "12.99", 0}, Fall{"OtherSeparator", "12/99", 401},
        Fall{"FourDigitYear", "12.1999", 401}, Fall{"Empty", "", 401},
        Fall{"Blank", " 1.20", 401}, Fall{"InvalidUtf8", "12.9\xff", 401}),
    fallName);

class TTMMJJTest : public ::testing::TestWithParam<Fall> {};

TEST_P(TTMMJJTest, GivesErrorId) {
  EXPECT_EQ(DatumTTMMJJVerifier().pruefe(GetParam().wert, nullptr),
            GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, TTMMJJTest,
    ::testing::Values(
        Fall{"LeapDayOfYear00", "29.02.00", 0},
        Fall{"LeapDayOfYear24", "29.02.24", 0},
        Fall{"LeapDayOfYear23", "29.02.23", 401},
        Fall{"February30", "30.02.20", 401}, Fall{"April31", "31.04.20", 401},
        Fall{"November31", "31.11.20", 401}, Fall{"November30", "30.11.20", 0},
        Fall{"May31", "31.05.20", 0}, Fall{"Day32", "32.01.20", 401},
        Fall{"Day00", "00.01.20", 401}, Fall{"Month13", "01.13.20", 401},
        Fall{"Month00", "01.00.20", 401}, Fall{"Day40", "40.01.20", 401},
        Fall{"Empty", "", 401}, Fall{"Blank", "1.01.20 ", 401},
        Fall{"FourDigitYear", "01.01.2020", 401},
        Fall{"InvalidUtf8", "01.01.2\xff", 401}),
    fallName);

}  // namespace
}  // namespace velkarrules_46_0

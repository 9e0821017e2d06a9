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

using testing::Case;
using testing::caseName;

TEST(IdNrTest, PublishedSamplesAreValid) {
  testing::expectSamplesValid(IdNrVerifier(), "IDNr");
}

TEST(IdNrTest, EachSampleWithItsCheckDigitChangedGives704) {
  testing::expectLastDigitWrong(IdNrVerifier(), "IDNr", 704);
}

// The sample checks fail where there is nothing to check, so that a
// misspelt type cannot make them pass.
TEST(SampleChecksTest, FailWithoutSamplesToCheck) {
  EXPECT_NONFATAL_FAILURE(
      testing::expectSamplesValid(IdNrVerifier(), "IdNr"),
      "no known-good values of type IdNr");
  EXPECT_NONFATAL_FAILURE(
      testing::expectLastDigitWrong(IdNrVerifier(), "Unbekannt", 704),
      "no known-good values of type Unbekannt");
  // No e-mail sample ends in a digit.
  EXPECT_NONFATAL_FAILURE(
      testing::expectLastDigitWrong(EMailVerifier(), "EMail", 1),
      "ends in a digit");
}

class IdNrErrorTest : public ::testing::TestWithParam<Case> {};

TEST_P(IdNrErrorTest, GivesErrorId) {
  EXPECT_EQ(IdNrVerifier().pruefe(GetParam().value, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, IdNrErrorTest,
    ::testing::Values(
        Case{"CheckDigitChanged", "86095742718", 704},
        Case{"DigitSwappedKeepsDistribution", "68095742719", 704},
        Case{"NoRepeatedDigit", "12345678903", 702},
        Case{"TwoRepeatedDigits", "11223456789", 702},
        Case{"DigitFourTimes", "11112345678", 702},
        Case{"DigitThreeTimesInARow", "11123456789", 702},
        // Three times, not adjacent, right check digit.
        Case{"DigitThreeTimesApart", "10121345671", 0},
        // Right structure and check digit, but a test number.
        Case{"TestNumber", "04452397687", 705},
        Case{"TenDigits", "8609574271", 703},
        Case{"TwelveDigits", "860957427190", 703}, Case{"Empty", "", 703},
        Case{"Letter", "8609574271a", 701}, Case{"Blank", "8609574271 ", 701},
        Case{"ElevenCharactersWithUmlaut", "8609574271\xc3\xa4", 701},
        Case{"InvalidUtf8", "8609574271\xff", 701}),
    caseName);

TEST(EMailTest, SamplesAreValid) {
  testing::expectSamplesValid(EMailVerifier(), "EMail");
}

class EMailErrorTest : public ::testing::TestWithParam<Case> {};

TEST_P(EMailErrorTest, GivesErrorId) {
  EXPECT_EQ(EMailVerifier().pruefe(GetParam().value, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, EMailErrorTest,
    ::testing::Values(Case{"UpperCaseDomainPasses", "max@EXAMPLE.DE", 0},
                      Case{"SingleLabelThatIsADomain", "x@de", 0},
                      Case{"SingleLabelNoDomain", "x@localhost", 501},
                      Case{"UnknownLastLabel", "max@example.dex", 501},
                      Case{"LastLabelChanged", "max@example.dd", 501},
                      Case{"LabelOf63", "x@" + std::string(63, 'a') + ".de", 0},
                      Case{"LabelOf64", "x@" + std::string(64, 'a') + ".de",
                           501},
                      Case{"HyphenAtLabelEnd", "x@example-.de", 501},
                      Case{"NoAt", "max.example.de", 501},
                      Case{"TwoAts", "a@b@example.de", 501},
                      Case{"EmptyLocalPart", "@example.de", 501},
                      Case{"TrailingDot", "x@example.de.", 501},
                      Case{"Empty", "", 501},
                      Case{"Blank", "max @example.de", 501},
                      Case{"Umlaut",
                           "x@b\xc3\xbc"
                           "cher.de",
                           501},
                      Case{"InvalidUtf8", "x\xff@example.de", 501}),
    caseName);

TEST(TopLevelDomainTest, ListSkipsTheVersionLineAndLowerCases) {
  const auto domains =
      buildTopLevelDomainSet("# Version 1\nAAA\n\nXN--P1AI\r\nzz\n");
  EXPECT_EQ(domains, (std::set<std::string>{"aaa", "xn--p1ai", "zz"}));
}

TEST(TopLevelDomainTest, BuiltInListIsThePublishedVersion) {
  const std::string_view list = topLevelDomainList();
  EXPECT_EQ(list.substr(0, list.find('\n')),
            "# Version 2021042200, Last Updated Thu Apr 22 07:07:01 2021 UTC");
  EXPECT_EQ(buildTopLevelDomainSet(list).size(), 1498u);
  for (const char* domain : {"de", "COM", "xn--vermgensberater-ctb", "zw"}) {
    EXPECT_TRUE(isTopLevelDomain(domain)) << domain;
  }
  EXPECT_FALSE(isTopLevelDomain("# version 2021042200"));
}

TEST(KurzdatumTest, SamplesAreValid) {
  testing::expectSamplesValid(DatumMMJJVerifier(), "DATUM_MMJJ");
  testing::expectSamplesValid(DatumTTMMJJVerifier(), "DATUM_TTMMJJ");
}

class MMJJTest : public ::testing::TestWithParam<Case> {};

TEST_P(MMJJTest, GivesErrorId) {
  EXPECT_EQ(DatumMMJJVerifier().pruefe(GetParam().value, nullptr),
            GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, MMJJTest,
    ::testing::Values(
        Case{"Month13", "13.20", 401}, Case{"Month00", "00.20", 401},
        Case{"Month19", "19.20", 401}, Case{"Month10", "10.20", 0},
        Case{"Month12Year99", "12.99", 0}, Case{"OtherSeparator", "12/99", 401},
        Case{"FourDigitYear", "12.1999", 401}, Case{"Empty", "", 401},
        Case{"Blank", " 1.20", 401}, Case{"InvalidUtf8", "12.9\xff", 401}),
    caseName);

class TTMMJJTest : public ::testing::TestWithParam<Case> {};

TEST_P(TTMMJJTest, GivesErrorId) {
  EXPECT_EQ(DatumTTMMJJVerifier().pruefe(GetParam().value, nullptr),
            GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, TTMMJJTest,
    ::testing::Values(
        Case{"LeapDayOfYear00", "29.02.00", 0},
        Case{"LeapDayOfYear24", "29.02.24", 0},
        Case{"LeapDayOfYear23", "29.02.23", 401},
        Case{"February30", "30.02.20", 401}, Case{"April31", "31.04.20", 401},
        Case{"November31", "31.11.20", 401}, Case{"November30", "30.11.20", 0},
        Case{"May31", "31.05.20", 0}, Case{"Day32", "32.01.20", 401},
        Case{"Day00", "00.01.20", 401}, Case{"Month13", "01.13.20", 401},
        Case{"Month00", "01.00.20", 401}, Case{"Day40", "40.01.20", 401},
        Case{"Empty", "", 401}, Case{"Blank", "1.01.20 ", 401},
        Case{"FourDigitYear", "01.01.2020", 401},
        Case{"InvalidUtf8", "01.01.2\xff", 401}),
    caseName);

}  // namespace
}  // namespace velkarrules_46_0

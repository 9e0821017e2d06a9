#include "rules/fieldtypes/ustidnr_verifier.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rules/fieldtypes/verifier_test_samples.h"
#include "rules/fieldtypes/verifier_ustidnr_laender.h"
#include "rules/fieldtypes/datum.h"

namespace velkarrules_46_0 {
namespace {

using testing::Case;
using testing::caseName;

TEST(UStIdNrTest, PublishedSamplesAreValid) {
  testing::expectSamplesValid(UStIdNrVerifier(), "UStIdNr");
}

TEST(UStIdNrTest, EachSampleWithItsCheckCharacterChangedIsInvalid) {
  UStIdNrVerifier verifier;
  for (std::string value : testing::validValues("UStIdNr")) {
    // The check character is the last one, except before the branch
    // suffix "B01" of the Netherlands.
    char& last = value[value.size() - (value.rfind("NL", 0) == 0 ? 4 : 1)];
    last = last >= '0' && last <= '9'
               ? static_cast<char>('0' + (last - '0' + 1) % 10)
               : static_cast<char>(last == 'Z' ? 'A' : last + 1);
    EXPECT_EQ(verifier.pruefe(value, nullptr), 905) << value;
  }
}

class UStIdNrErrorTest : public ::testing::TestWithParam<Case> {};

TEST_P(UStIdNrErrorTest, GivesErrorId) {
  EXPECT_EQ(UStIdNrVerifier().pruefe(GetParam().value, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, UStIdNrErrorTest,
    ::testing::Values(
        Case{"LowerCasePrefix", "de136695976", 901},
        Case{"MixedCasePrefix", "De136695976", 901}, Case{"Empty", "", 901},
        Case{"PrefixOnlyOneLetter", "D", 901},
        Case{"Blank", "DE 136695976", 901}, Case{"Hyphen", "ATU-13585627", 901},
        Case{"InvalidUtf8", "DE13669597\xff", 901},
        Case{"GermanEightDigits", "DE13669597", 902},
        Case{"GermanTenDigits", "DE1366959760", 902},
        Case{"GermanPrefixOnly", "DE", 902},
        Case{"OtherFourCharacters", "AT1234", 903},
        // The length checks come first: US with four digits is too short.
        Case{"NoValidatorFourDigits", "US1234", 903},
        Case{"NoValidatorTwoDigits", "US12", 903},
        Case{"NoValidatorFiveDigits", "US12345", 905},
        Case{"OtherThirteenCharacters", "NL004495445B012", 904},
        Case{"PlusOutsideNetherlands", "ATU1358562+", 905},
        Case{"StarOutsideNetherlands", "IE6433435*", 905},
        Case{"LowerCaseInNumber", "ATu13585627", 905},
        Case{"GermanLeadingZero", "DE036695976", 905}),
    caseName);

struct National {
  std::string name;
  std::string prefix;
  std::string number;
  bool valid;
};

class NationalTest : public ::testing::TestWithParam<National> {};

TEST_P(NationalTest, AnswersTheRule) {
  const IUstIdNrValidator* validator = findUstIdNrValidator(GetParam().prefix);
  ASSERT_NE(validator, nullptr);
  EXPECT_EQ(validator->istGueltig(GetParam().number), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NationalTest,
    ::testing::Values(
        National{"GbGovernmentDepartment", "GB", "GD001", true},
        National{"GbGovernmentDepartmentTooHigh", "GB", "GD500", false},
        National{"GbHealthAuthority", "GB", "HA500", true},
        National{"GbHealthAuthorityTooLow", "GB", "HA499", false},
        National{"XiSameRulesAsGb", "XI", "HA500", true},
        National{"GbBranchNumber", "GB", "980780684001", true},
        National{"GbBranchZero", "GB", "980780684000", false},
        National{"GbZero", "GB", "000000000", false},
        National{"NlPlusAndStarByMod97", "NL", "12345678+*50", true},
        National{"NlPlusAndStarWrongRemainder", "NL", "12345678+*51", false},
        National{"NlOldRuleNeedsB", "NL", "004495445X01", false},
        National{"NlBranchZero", "NL", "004495445B00", false},
        National{"RoFourDigits", "RO", "1234", false},
        National{"RoElevenDigits", "RO", "18547290000", false},
        National{"RoPaddedToTen", "RO", "18547290", true},
        National{"RoShortPadded", "RO", "10004", true},
        National{"MtCheckPair37", "MT", "10000137", false},
        National{"BeFirstDigitTwo", "BE", "2428759497", false},
        National{"SkThirdDigitNotAllowed", "SK", "2012749619", false},
        National{"EsForeignerLetterKey", "ES", "X1234567L", true},
        National{"EsTypoInLetterKey", "ES", "X1234567M", false},
        National{"FrLetterKey", "FR", "K7399859412", true},
        National{"LvNaturalPerson", "LV", "01017012345", true},
        National{"LvNaturalPersonBadDate", "LV", "32017012345", false},
        National{"CzNinePersonal", "CZ", "395601439", true},
        National{"CzNineSpecial", "CZ", "640903926", true},
        National{"CyTwelvePrefixRefused", "CY", "12000139V", false},
        National{"EeMustStartWith10", "EE", "200931558", false},
        National{"SiRemainderOneNeedsZero", "SI", "10000020", true},
        National{"SiRemainderOneOtherDigit", "SI", "10000021", false}),
    [](const ::testing::TestParamInfo<National>& info) {
      return info.param.name;
    });

TEST(NationalTest, MaltaPairIs37WhenTheSumIsAMultipleOf37) {
  // 3·1 + 4·0 + 6·0 + 7·1 + 8·7 + 9·1 = 74 = 2·37.
  const IUstIdNrValidator* mt = findUstIdNrValidator("MT");
  ASSERT_NE(mt, nullptr);
  EXPECT_TRUE(mt->istGueltig("10001737"));
  EXPECT_FALSE(mt->istGueltig("10001700"));
  EXPECT_FALSE(mt->istGueltig("10000037"));
}

boost::gregorian::date mid2020() { return boost::gregorian::date(2020, 6, 1); }
boost::gregorian::date mid2030() { return boost::gregorian::date(2030, 6, 1); }

TEST(NationalTest, CzechBirthNumberOfAFutureYearIsInvalidByTheSettableClock) {
  const IUstIdNrValidator* cz = findUstIdNrValidator("CZ");
  ASSERT_NE(cz, nullptr);
  // Born 1 January 2025: divisible by 11, and so is its sum of digit pairs.
  const TodayFunction vorher = setTodayFunction(&mid2020);
  EXPECT_FALSE(cz->istGueltig("2501010006"));
  setTodayFunction(&mid2030);
  EXPECT_TRUE(cz->istGueltig("2501010006"));
  setTodayFunction(vorher);
}

TEST(NationalTest, MapHoldsTwentyNinePrefixesAndOnlyThose) {
  for (const char* prefix :
       {"AT", "BE", "GB", "BG", "DK", "DE", "EE", "FI", "FR", "EL",
        "IE", "IT", "HR", "LV", "LT", "LU", "MT", "NL", "XI", "PL",
        "PT", "RO", "SE", "SK", "SI", "ES", "CZ", "HU", "CY"}) {
    const IUstIdNrValidator* validator = findUstIdNrValidator(prefix);
    ASSERT_NE(validator, nullptr) << prefix;
    EXPECT_EQ(validator->getLaenderkennung(), prefix);
  }
  for (const char* prefix : {"GR", "US", "de", "", "DEU"}) {
    EXPECT_EQ(findUstIdNrValidator(prefix), nullptr) << prefix;
  }
}

TEST(DeutscheUStIdNrTest, PublishedSamplesAreValid) {
  testing::expectSamplesValid(DeutscheUStIdNrVerifier(),
                                   "deutscheUStIdNr");
}

class DeutscheUStIdNrErrorTest : public ::testing::TestWithParam<Case> {};

TEST_P(DeutscheUStIdNrErrorTest, GivesErrorId) {
  EXPECT_EQ(DeutscheUStIdNrVerifier().pruefe(GetParam().value, nullptr),
            GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, DeutscheUStIdNrErrorTest,
    ::testing::Values(Case{"CheckDigitChanged", "136695977", 1103},
                      Case{"LeadingZero", "036695976", 1102},
                      Case{"Letter", "13669597X", 1102},
                      Case{"NineCharactersWithUmlaut", "13669597\xc3\xa4",
                           1102},
                      Case{"WithPrefix", "DE136695976", 1101},
                      Case{"Empty", "", 1101}, Case{"Blank", " 36695976", 1102},
                      Case{"TooLong", "1366959760", 1101},
                      Case{"InvalidUtf8", "13669597\xff", 1102}),
    caseName);

}  // namespace
}  // namespace velkarrules_46_0

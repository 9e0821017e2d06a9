#include "rules/fieldtypes/bank_verifier.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/fieldtypes/verifier_test_samples.h"

namespace velkarrules_46_0 {
namespace {

using testing::Case;
using testing::caseName;

TEST(IbanTest, PublishedSamplesAreValid) {
  testing::expectSamplesValid(IBANVerifier(), "IBAN");
}

TEST(IbanTest, EachSampleWithItsLastDigitChangedHasWrongCheckDigits) {
  testing::expectLastDigitWrong(IBANVerifier(), "IBAN", 604);
}

class IbanErrorTest : public ::testing::TestWithParam<Case> {};

TEST_P(IbanErrorTest, GivesErrorId) {
  EXPECT_EQ(IBANVerifier().pruefe(GetParam().value, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, IbanErrorTest,
    ::testing::Values(
        Case{"AccountDigitChanged", "DE89370400440532013001", 604},
        Case{"CheckDigitsChanged", "GB83WEST12345698765432", 604},
        Case{"LetterChanged", "MT84MALT011000012345MTLCAST001T", 604},
        // Congruent to the right check digits 97, 98 and 02, but outside
        // the range 02 to 98 that check digits may take.
        Case{"CheckDigits00", "DE00370400440532013050", 604},
        Case{"CheckDigits01", "DE01370400440532013032", 604},
        Case{"CheckDigits99", "DE99370400440532013014", 604},
        Case{"CheckDigits02", "DE02370400440532013014", 0},
        Case{"CheckDigits98", "DE98370400440532013032", 0},
        Case{"LowerCaseCountry", "de89370400440532013000", 602},
        Case{"UnknownCountry", "US12345678901", 602},
        Case{"GermanTooShort", "DE8937040044053201300", 603},
        Case{"GermanLetterInAccount", "DE8937040044053201300X", 603},
        Case{"GermanAccountZeros", "DE12370400440000000000", 603},
        Case{"LowerCaseBankCodeWhereUpperRequired", "GB82west12345698765432",
             603},
        Case{"Empty", "", 601},
        Case{"Blank", "DE89 3704 0044 0532 0130 00", 601},
        Case{"CountryOnly", "DE89", 601},
        Case{"TooLong", "DE89370400440532013000123456789012345", 601},
        Case{"DigitsFirst", "8937040044053201300DE0", 601},
        Case{"InvalidUtf8", "DE8937040044053201300\xff", 601}),
    caseName);

TEST(IbanTest, LowerCaseLettersInTheAccountCountAsUpperCase) {
  IBANVerifier verifier;
  EXPECT_EQ(verifier.pruefe("FR1420041010050500013m02606", nullptr), 0);
  EXPECT_EQ(verifier.pruefe("LI21088100002324013aa", nullptr), 0);
}

TEST(IbanTest, GermanAccountOfZerosFailsEvenWithRightCheckDigits) {
  // 370400440000000000 with check digits computed for it.
  EXPECT_EQ(IBANVerifier().pruefe("DE68370400440000000000", nullptr), 603);
}

TEST(BicTest, PublishedSamplesAreValid) {
  testing::expectSamplesValid(BICVerifier(), "BIC");
}

class BicErrorTest : public ::testing::TestWithParam<Case> {};

TEST_P(BicErrorTest, GivesErrorId) {
  EXPECT_EQ(BICVerifier().pruefe(GetParam().value, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, BicErrorTest,
    ::testing::Values(Case{"UnknownCountry", "DEUTUSFF", 102},
                      Case{"LowerCaseCountry", "DEUTdeFF", 102},
                      Case{"NineCharacters", "DEUTDEFF5", 101},
                      Case{"TenCharacters", "DEUTDEFF50", 101},
                      Case{"TwelveCharacters", "DEUTDEFF5000", 101},
                      Case{"DigitInBankCode", "DEU1DEFF", 101},
                      Case{"Empty", "", 101}, Case{"Blank", "DEUT DEFF", 101},
                      Case{"InvalidUtf8", "DEUTDEF\xff", 101}),
    caseName);

}  // namespace
}  // namespace velkarrules_46_0

#include "rules/fieldtypes/bank_verifier.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/fieldtypes/verifier_test_samples.h"

namespace velkarrules_46_0 {
namespace {

using testing::Fall;
using testing::fallName;

TEST(IbanTest, PublishedSamplesAreValid) {
  testing::erwarteBeispieleGueltig(IBANVerifier(), "IBAN");
}

TEST(IbanTest, EachSampleWithItsLastDigitChangedHasWrongCheckDigits) {
  testing::erwarteLetzteZifferFalsch(IBANVerifier(), "IBAN", 604);
}

class IbanFehlerTest : public ::testing::TestWithParam<Fall> {};

TEST_P(IbanFehlerTest, GivesErrorId) {
  EXPECT_EQ(IBANVerifier().pruefe(GetParam().wert, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, IbanFehlerTest,
    ::testing::Values(
        Fall{"AccountDigitChanged", "DE89370400440532013001", 604},
        Fall{"CheckDigitsChanged", "GB83WEST12345698765432", 604},
        Fall{"LetterChanged", "MT84MALT011000012345MTLCAST001T", 604},
        // Congruent to the right check digits 97, 98 and 02, but outside
        // the range 02 to 98 that check digits may take.
        Fall{"CheckDigits00", "DE00370400440532013050", 604},
        Fall{"CheckDigits01", "DE01370400440532013032", 604},
        Fall{"CheckDigits99", "DE99370400440532013014", 604},
        Fall{"CheckDigits02", "DE02370400440532013014", 0},
        Fall{"CheckDigits98", "DE98370400440532013032", 0},
        Fall{"LowerCaseCountry", "de89370400440532013000", 602},
        Fall{"UnknownCountry", "US12345678901", 602},
        Fall{"GermanTooShort", "DE8937040044053201300", 603},
        Fall{"GermanLetterInAccount", "DE8937040044053201300X", 603},
        Fall{"GermanAccountZeros", "DE12370400440000000000", 603},
        Fall{"LowerCaseBankCodeWhereUpperRequired", "GB82west12345698765432",
             603},
        Fall{"Empty", "", 601},
        Fall{"Blank", "DE89 3704 0044 0532 0130 00", 601},
        Fall{"CountryOnly", "DE89", 601},
        Fall{"TooLong", "DE89370400440532013000123456789012345", 601},
        Fall{"DigitsFirst", "8937040044053201300DE0", 601},
        Fall{"InvalidUtf8", "DE8937040044053201300\xff", 601}),
    fallName);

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
  testing::erwarteBeispieleGueltig(BICVerifier(), "BIC");
}

class BicFehlerTest : public ::testing::TestWithParam<Fall> {};

TEST_P(BicFehlerTest, GivesErrorId) {
  EXPECT_EQ(BICVerifier().pruefe(GetParam().wert, nullptr), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, BicFehlerTest,
    ::testing::Values(Fall{"UnknownCountry", "DEUTUSFF", 102},
                      Fall{"LowerCaseCountry", "DEUTdeFF", 102},
                      Fall{"NineCharacters", "DEUTDEFF5", 101},
                      Fall{"TenCharacters", "DEUTDEFF50", 101},
                      Fall{"TwelveCharacters", "DEUTDEFF5000", 101},
                      Fall{"DigitInBankCode", "DEU1DEFF", 101},
                      Fall{"Empty", "", 101}, Fall{"Blank", "DEUT DEFF", 101},
                      Fall{"InvalidUtf8", "DEUTDEF\xff", 101}),
    fallName);

}  // namespace
}  // namespace velkarrules_46_0

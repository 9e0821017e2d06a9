#include "rules/fieldtypes/steuernummer_verifier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/fieldtypes/laenderkuerzel_verifier.h"
#include "rules/fieldtypes/predefined_type_registry.h"
#include "rules/fieldtypes/verifier_test_host.h"
#include "rules/fieldtypes/verifier_test_samples.h"

namespace velkarrules_46_0 {
namespace {

using testing::Case;
using testing::caseName;
using testing::TestDefdaten;
using testing::TestFormatierung;
using testing::TestVerfahren;

const char kT[] =
    "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

class SteuernummerTest : public ::testing::Test {
 protected:
  TestDefdaten host_;
  SteuernummerVerifier verifier_;
};

TEST_F(SteuernummerTest, PublishedSamplesAreValidWithAndWithoutHost) {
  testing::expectSamplesValid(verifier_, "Steuernummer", &host_);
  testing::expectSamplesValid(verifier_, "Steuernummer");
}

TEST_F(SteuernummerTest, EachSampleWithItsCheckDigitChangedGives1005) {
  testing::expectLastDigitWrong(verifier_, "Steuernummer", 1005, &host_);
}

class SteuernummerErrorTest : public ::testing::TestWithParam<Case> {
 protected:
  TestDefdaten host_;
  SteuernummerVerifier verifier_;
};

TEST_P(SteuernummerErrorTest, GivesErrorId) {
  EXPECT_EQ(verifier_.pruefe(GetParam().value, &host_), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, SteuernummerErrorTest,
    ::testing::Values(
        Case{"CheckDigitChanged", "9181081508154", 1005},
        Case{"NrwCheckDigitChanged", "5133081508158", 1005},
        Case{"TwoMethodDigitChanged", "2893081508162", 1005},
        Case{"TaxOfficeChanged", "9182081508155", 1002},
        Case{"PositionFourNotZero", "9181181508155", 1001},
        Case{"DistrictZero", "9181000008155", 1003}, Case{"Empty", "", 1001},
        Case{"Blank", " 9181081508155", 1001},
        Case{"TooShort", "918108150815", 1001},
        Case{"TooLong", "91810815081555", 1001},
        Case{"Letter", "918108150815X", 1001},
        Case{"InvalidUtf8", "918108150815\xff", 1001},
        // S mod 11 = 1 under the Bavarian factors: no digit is right.
        Case{"RemainderOne0", "9181010408150", 1005},
        Case{"RemainderOne9", "9181010408159", 1005}),
    caseName);

TEST_F(SteuernummerTest, WithoutHostOnlyThePatternCounts) {
  EXPECT_EQ(verifier_.pruefe("9999012345678", nullptr), 0);
  EXPECT_EQ(verifier_.pruefe("12345", nullptr), 1001);
}

TEST_F(SteuernummerTest, MethodIsAskedForLandTaxOfficeAndDistrict) {
  ASSERT_EQ(verifier_.pruefe("5133081508159", &host_), 0);
  EXPECT_EQ(host_.lastCall, (std::vector<int32_t>{51, 5133, 8150}));
}

TEST_F(SteuernummerTest, ExcludedPatternGives1004AndBadSyntaxRaises) {
  host_.negativmuster[91] = {"9181081508156", "91810815.*"};
  EXPECT_EQ(verifier_.pruefe("9181081508155", &host_), 1004);
  // The compiled patterns serve later values as the first.
  EXPECT_EQ(verifier_.pruefe("9181081508155", &host_), 1004);
  host_.negativmuster[91] = {"9181081508156"};
  EXPECT_EQ(verifier_.pruefe("9181081508155", &host_), 0);
  host_.negativmuster[91] = {"(91"};
  for (int round = 0; round < 2; ++round) {
    EXPECT_THAT([&] { verifier_.pruefe("9181081508155", &host_); },
                ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                    "Das Negativmuster \"(91\" hat eine ungueltige Syntax.")));
  }
}

TEST_F(SteuernummerTest, MethodNameMustMatchExactly) {
  for (const char* name : {"11er-Verfahren ", "11ER-Verfahren", "", "x"}) {
    host_.verfahren[91] =
        TestVerfahren(name, {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2});
    EXPECT_EQ(verifier_.pruefe("9181081508155", &host_), 1005) << name;
  }
}

TEST_F(SteuernummerTest, ModifiedElevenReducesProductsAboveNine) {
  // 9 * 3 = 27 counts as 7 + 1 = 8, so the check digit is 10 - 8 = 2.
  host_.verfahren[91] = TestVerfahren("modifiziertes 11er-Verfahren",
                                      {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(verifier_.pruefe("9181081508152", &host_), 0);
  EXPECT_EQ(verifier_.pruefe("9181081508151", &host_), 1005);
}

TEST_F(SteuernummerTest, HostValuesThatDoNotFitGiveErrorIds) {
  const std::string value = "9181081508155";
  for (int32_t n : {0, -1, 8, 100}) {
    host_.formate[91] = TestFormatierung(3, n, 4, "", "/", "/", "");
    EXPECT_EQ(verifier_.pruefe(value, &host_), 1003) << n;
  }
  host_.formate[91] = TestFormatierung(3, 3, 4, "", "/", "/", "");
  const std::vector<std::vector<int32_t>> faktoren = {
      {}, {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3}, std::vector<int32_t>(13, 1)};
  for (const auto& f : faktoren) {
    host_.verfahren[91] = TestVerfahren("11er-Verfahren", f);
    EXPECT_EQ(verifier_.pruefe(value, &host_), 1005) << f.size();
  }
  const std::vector<int32_t> twelveOnes(12, 1);
  host_.verfahren[91] =
      TestVerfahren("2er-Verfahren", twelveOnes, std::vector<int32_t>(13, 1));
  EXPECT_EQ(verifier_.pruefe(value, &host_), 1005);
  host_.verfahren[91] = TestVerfahren("2er-Verfahren", twelveOnes, {-20});
  EXPECT_EQ(verifier_.pruefe(value, &host_), 1005);
  host_.verfahren[91] = TestVerfahren(
      "2er-Verfahren", {-1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1});
  EXPECT_EQ(verifier_.pruefe(value, &host_), 1005);
  host_.verfahren[91] =
      TestVerfahren("11er-Verfahren", std::vector<int32_t>(12, 2147483647));
  EXPECT_NO_THROW(verifier_.pruefe(value, &host_));
}

struct DisplayCase {
  std::string name;
  std::string transfer;
  std::string display;
};

class SteuernummerDisplayTest : public ::testing::TestWithParam<DisplayCase> {
 protected:
  TestDefdaten host_;
  SteuernummerVerifier verifier_;
};

TEST_P(SteuernummerDisplayTest, ConvertsBothWays) {
  const Konvertierung display =
      verifier_.zuOberflaechenform(GetParam().transfer, &host_);
  EXPECT_EQ(display.wert, GetParam().display);
  EXPECT_EQ(display.fehlertext, "");
  const Konvertierung transfer =
      verifier_.zuTransferform(GetParam().display, &host_);
  EXPECT_EQ(transfer.wert, GetParam().transfer);
  EXPECT_EQ(transfer.fehlertext, "");
}

INSTANTIATE_TEST_SUITE_P(
    Laender, SteuernummerDisplayTest,
    ::testing::Values(
        DisplayCase{"Bayern", "9181081508155", "181/815/08155@91"},
        DisplayCase{"Nrw", "5133081508159", "133/8150/8159@51"},
        DisplayCase{"BadenWuerttemberg", "2893081508152", "93815/08152@28"},
        DisplayCase{"Hamburg", "2202081508156", "02/815/08156@22"},
        DisplayCase{"HessenWithPrefix", "2613081508153", "013 815 08153@26"}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) {
      return info.param.name;
    });

TEST_F(SteuernummerTest, DisplayTextsThatDoNotFitGiveTextT) {
  for (const char* text :
       {"181/815/08155", "181/815/08155@", "181/815/08155@92",
        "181/815/08155@9x", "181/815/08155@091", "181-815-08155@91",
        "181/815/0815@91", "", "@", "181/815/08155@9999999999999999999999"}) {
    const Konvertierung k = verifier_.zuTransferform(text, &host_);
    EXPECT_EQ(k.wert, text);
    EXPECT_EQ(k.fehlertext, kT) << text;
  }
}

TEST_F(SteuernummerTest, HostSeparatorsMatchOnlyThemselves) {
  host_.formate[92] = TestFormatierung(3, 3, 4, "(", ".", "*", "");
  EXPECT_EQ(verifier_.zuTransferform("(201.815*08155@92", &host_).wert,
            "9201081508155");
  const Konvertierung falsch =
      verifier_.zuTransferform("(201x815*08155@92", &host_);
  EXPECT_EQ(falsch.fehlertext, kT);
}

TEST_F(SteuernummerTest, LayoutThatDoesNotFitIsAConversionError) {
  constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
  const struct {
    const char* name;
    int32_t k, n, c;
  } layouts[] = {
      {"SevenTaxOfficeDigits", 7, 3, 4},
      {"HugeDistinguishingCount", 3, 3, kMaxInt},
      {"HugeDistrictCount", 3, kMaxInt, 1},
      {"BothCountsHuge", 3, kMaxInt, kMaxInt},
      {"NegativeDistinguishingCount", 3, 3, -1},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    host_.formate[91] = TestFormatierung(l.k, l.n, l.c, "", "/", "/", "");
    const Konvertierung transfer =
        verifier_.zuTransferform("181/815/08155@91", &host_);
    EXPECT_EQ(transfer.wert, "181/815/08155@91");
    EXPECT_EQ(transfer.fehlertext, kT);
    const Konvertierung display =
        verifier_.zuOberflaechenform("9181081508155", &host_);
    EXPECT_EQ(display.wert, "9181081508155");
    EXPECT_EQ(display.fehlertext, "Konvertiere nur gültige Steuernummmern.");
  }
  // District and distinguishing parts must leave exactly the check digit,
  // or the transfer form would not have 13 digits.
  host_.formate[91] = TestFormatierung(3, 3, 3, "", "/", "/", "/");
  const Konvertierung kurz =
      verifier_.zuTransferform("181/815/081/5@91", &host_);
  EXPECT_EQ(kurz.wert, "181/815/081/5@91");
  EXPECT_EQ(kurz.fehlertext, kT);
}

TEST_F(SteuernummerTest, HostRuntimeErrorDuringDisplayToTransferGivesT) {
  struct ThrowingHost : TestDefdaten {
    const IFormatierung& getFormatierung(int32_t) override {
      throw std::runtime_error("Host");
    }
  } host;
  EXPECT_EQ(verifier_.zuTransferform("181/815/08155@91", &host).fehlertext, kT);
}

TEST_F(SteuernummerTest, InvalidNumberIsNotShown) {
  const Konvertierung k = verifier_.zuOberflaechenform("9181081508154", &host_);
  EXPECT_EQ(k.wert, "9181081508154");
  EXPECT_EQ(k.fehlertext, "Konvertiere nur gültige Steuernummmern.");
}

TEST_F(SteuernummerTest, ConversionsNeedDefinitions) {
  EXPECT_THAT([&] { verifier_.zuTransferform("181/815/08155@91", nullptr); },
              ::testing::Throws<std::runtime_error>());
  EXPECT_THAT([&] { verifier_.zuOberflaechenform("9181081508155", nullptr); },
              ::testing::Throws<std::runtime_error>());
}

TEST(SteuernummerConcurrencyTest, DisplayPatternCacheIsSharedSafely) {
  const IFeldtypVordefiniert& verifier = getFeldtypVerifier("Steuernummer");
  const std::vector<std::pair<std::string, std::string>> paare = {
      {"181/815/08155@91", "9181081508155"},
      {"133/8150/8159@51", "5133081508159"},
      {"93815/08152@28", "2893081508152"},
      {"013 815 08153@26", "2613081508153"}};
  std::vector<int> error(8, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < error.size(); ++t) {
    threads.emplace_back([&, t] {
      TestDefdaten host;
      for (int i = 0; i < 200; ++i) {
        const auto& [display, transfer] = paare[(t + i) % paare.size()];
        if (verifier.zuTransferform(display, &host).wert != transfer) {
          ++error[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(error, std::vector<int>(8, 0));
}

TEST(BundessteuernummerTest, ChecksTheFederalTaxOffice) {
  TestDefdaten host;
  BundessteuernummerVerifier verifier;
  testing::expectSamplesValid(verifier, "Bundessteuernummer", &host);
  for (const char* value : {"9116081508158", "9181081508155", "", "12",
                            "91160815081570", "9116 81508157"}) {
    EXPECT_EQ(verifier.pruefe(value, &host), 301) << value;
    EXPECT_EQ(verifier.pruefe(value, nullptr), 0) << value;
  }
  EXPECT_EQ(verifier.zuTransferform("x", &host).wert, "x");
}

TEST(BundesfinanzamtsnummerTest, FourDigitsKnownToTheHost) {
  TestDefdaten host;
  BundesfinanzamtsnummerVerifier verifier;
  testing::expectSamplesValid(verifier, "Bundesfinanzamtsnummer", &host);
  const std::vector<Case> cases = {
      {"Unknown", "9182", 202},      {"ThreeDigits", "918", 201},
      {"FiveDigits", "91811", 201},  {"Empty", "", 201},
      {"Blank", "918 ", 201},        {"Letter", "91a1", 201},
      {"InvalidUtf8", "91\xc3", 201}};
  for (const Case& testCase : cases) {
    EXPECT_EQ(verifier.pruefe(testCase.value, &host), testCase.id)
        << testCase.name;
    EXPECT_EQ(verifier.pruefe(testCase.value, nullptr), 0) << testCase.name;
  }
}

TEST(LaenderkuerzelTest, AskedOfTheHost) {
  TestDefdaten host;
  LaenderkuerzelVerifier verifier;
  testing::expectSamplesValid(verifier, "Laenderkuerzel", &host);
  for (const char* value : {"by", "XX", "", " BY", "BYY", "\xff"}) {
    EXPECT_EQ(verifier.pruefe(value, &host), 801) << value;
    EXPECT_EQ(verifier.pruefe(value, nullptr), 0) << value;
  }
}

}  // namespace
}  // namespace velkarrules_46_0

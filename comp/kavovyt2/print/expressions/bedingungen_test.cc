#include "comp/kavovyt2/print/expressions/bedingungen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "comp/kavovyt2/print/testing/print_test_support.h"
#include "platform/api/testing/host_fakes.h"

namespace kavo::print2 {
namespace {

using testing::FakeFormatState;
using ::testing::Contains;
using ::testing::Pair;
using ::testing::ThrowsMessage;
using ::testing::HasSubstr;

struct ModeCase {
  const char* name;
  std::optional<std::string> operatingMode;
  std::optional<int32_t> printMode;
  std::optional<std::string> isSigned;
  std::optional<std::string> documentType;
  bool forFA;
  bool notForFA;
  bool vorschau;
  bool fzdOrKeeu;
};

class ModeConditionTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeConditionTest, Answers) {
  const ModeCase& c = GetParam();
  FakeFormatState state;
  if (c.operatingMode) {
    state.global.setStringVariable("export.kavoprint.betriebsmodus", *c.operatingMode);
  }
  if (c.printMode) {
    state.global.setIntVariable(getKAVOPRINT2_CONTEXT_PRINT_MODE(), *c.printMode);
  }
  if (c.isSigned) state.global.setStringVariable("export.steuerfall.istSigniert", *c.isSigned);
  if (c.documentType)
    state.global.setStringVariable("export.dokument.typ", *c.documentType);
  EXPECT_EQ(Bedingung_fuerFABestimmt().evaluate(state, nullptr), c.forFA);
  EXPECT_EQ(Bedingung_nichtFuerFABestimmt().evaluate(state, nullptr), c.notForFA);
  EXPECT_EQ(Bedingung_istVorschau().evaluate(state, nullptr), c.vorschau);
  EXPECT_EQ(Bedingung_istFZDoderKEeU().evaluate(state, nullptr), c.fzdOrKeeu);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeConditionTest,
    ::testing::Values(
        ModeCase{"Server", "server", 2, "nein", std::nullopt, false, false, false, false},
        ModeCase{"ModeMissingPreview", std::nullopt, 1, "nein", std::nullopt, true, false, true, false},
        ModeCase{"ClientFinalUnsigned", "client", 2, "nein", std::nullopt, true, false, false, false},
        ModeCase{"ClientFinalSigned", "client", 2, "ja", std::nullopt, false, true, false, false},
        ModeCase{"DocumentTypeFzd", "client", 1, "ja", "FZD", false, false, false, true},
        ModeCase{"DocumentTypeKe", "client", 2, "nein", "KE", true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConditionTest, NegatedDocumentTypeIgnoresCase) {
  FakeFormatState state;
  state.global.setStringVariable("export.dokument.typ", "FZD");
  Bedingung_istFZDoderKEeU condition;
  condition.setParameters({{"negiert", "JA"}});
  EXPECT_FALSE(condition.evaluate(state, nullptr));
}

TEST(ConditionTest, SachbereichChange) {
  FakeFormatState state;
  state.currentField().sachbereich = "1";
  auto& field = static_cast<testing::FakeDataField&>(*state.service->current);
  field.kennzahl = "10";
  EXPECT_TRUE(Bedingung_hatKennzahl_istSachbereichswechsel().evaluate(state, nullptr));
  state.global.setStringVariable(getContext_KEY_LETZTER_SB(), "1");
  EXPECT_FALSE(Bedingung_hatKennzahl_istSachbereichswechsel().evaluate(state, nullptr));
  EXPECT_TRUE(Bedingung_hatKennzahl_keinSachbereichswechsel().evaluate(state, nullptr));
}

TEST(ConditionTest, UntersachbereichByDocumentType) {
  for (const char* documentType : {"KE", "FZD"}) {
    FakeFormatState state;
    state.currentField().untersachbereich = true;
    state.global.setStringVariable("export.dokument.typ", documentType);
    EXPECT_EQ(Bedingung_hatUSB().evaluate(state, nullptr), std::string(documentType) == "KE")
        << documentType;
  }
}

// The MZI-1 conditions at a change of Sachbereich, with and without the
// Untersachbereich column.
TEST(ConditionTest, FirstMziAtAChangeOfSachbereich) {
  const struct {
    const char* name;
    int32_t mzi;
    std::string sachbereich;
    std::optional<std::string> lastSachbereich;
    bool untersachbereich;
    std::optional<std::string> documentType;
    bool mzi1Change;
    bool usbMzi1Change;
  } cases[] = {
      {"FirstFieldOfThePrint", 1, "20", std::nullopt, true, "KE", true, true},
      {"OtherSachbereich", 1, "20", "10", true, "KE", true, true},
      {"SameSachbereich", 1, "20", "20", true, "KE", false, false},
      {"SecondMzi", 2, "20", "10", true, "KE", false, false},
      {"NoMzi", 0, "20", "10", true, "KE", false, false},
      {"NoSachbereich", 1, "", "10", true, "KE", false, false},
      {"NoUntersachbereich", 1, "20", "10", false, "KE", true, false},
      {"DocumentWithoutUsbColumn", 1, "20", "10", true, "FZD", true, false},
      {"DocumentTypeUnset", 1, "20", "10", true, std::nullopt, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFormatState state;
    testing::FakeDataField& field = state.currentField();
    field.mzi = c.mzi;
    field.sachbereich = c.sachbereich;
    field.untersachbereich = c.untersachbereich;
    if (c.lastSachbereich) {
      state.global.setStringVariable(getContext_KEY_LETZTER_SB(),
                                     *c.lastSachbereich);
    }
    if (c.documentType)
      state.global.setStringVariable("export.dokument.typ", *c.documentType);
    EXPECT_EQ(Bedingung_hatMZI_1_istSachbereichswechsel().evaluate(state, nullptr),
              c.mzi1Change);
    EXPECT_EQ(Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel().evaluate(
                  state, nullptr),
              c.usbMzi1Change);
  }
  FakeFormatState empty;
  EXPECT_FALSE(Bedingung_hatMZI_1_istSachbereichswechsel().evaluate(empty, nullptr))
      << "no current field";
  EXPECT_FALSE(
      Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel().evaluate(empty, nullptr));
}

TEST(ConditionTest, SentWithAuthentication) {
  const struct {
    const char* name;
    std::optional<std::string> transferDate;
    std::optional<std::string> isSigned;
    bool hasService;
    bool expected;
  } cases[] = {
      {"TransmittedAndSigned", "20190315", "ja", true, true},
      {"NotTransmitted", std::nullopt, "ja", true, false},
      {"TransmittedUnsigned", "20190315", "nein", true, false},
      {"SignatureUnknown", "20190315", std::nullopt, true, false},
      {"EmptyDateCounts", "", "ja", true, true},
      {"NoDataSetService", "20190315", "ja", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFormatState state;
    state.hasService = c.hasService;
    if (c.transferDate) {
      state.global.setStringVariable("export.meta.datenuebermittlung.datum",
                                     *c.transferDate);
    }
    if (c.isSigned) {
      state.global.setStringVariable("export.steuerfall.istSigniert",
                                     *c.isSigned);
    }
    EXPECT_EQ(Bedingung_mitSendAuthVersendet().evaluate(state, nullptr),
              c.expected);
  }
  FakeFormatState withoutGlobals;
  withoutGlobals.hasGlobal = false;
  EXPECT_FALSE(Bedingung_mitSendAuthVersendet().evaluate(withoutGlobals, nullptr));
}

TEST(ConditionTest, FieldOfTheWrongKindThrows) {
  FakeFormatState state;
  state.service->current = new testing::PlainDataField();
  EXPECT_THAT([&] { Bedingung_hatUSB_hatKennzahl().evaluate(state, nullptr); },
              ThrowsMessage<IllegalStateException>(
                  HasSubstr("nicht vom Typ DataItemDataField")));
  EXPECT_THAT(
      [&] {
        Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel().evaluate(state,
                                                                    nullptr);
      },
      ThrowsMessage<IllegalStateException>(
          HasSubstr("nicht vom Typ DataItemDataField")));
}

TEST(ConditionTest, MissingServiceIsFalseAndLogged) {
  plugin2::testing::fakeHost().lines.clear();
  FakeFormatState state;
  state.hasService = false;
  EXPECT_FALSE(Bedingung_hatMZI_1().evaluate(state, nullptr));
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              Contains(Pair(4, HasSubstr("zum Zugriff auf KavoData nicht auffinden"))));
}

}  // namespace
}  // namespace kavo::print2

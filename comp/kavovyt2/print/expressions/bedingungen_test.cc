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
  std::optional<std::string> betriebsmodus;
  std::optional<int32_t> druckmodus;
  std::optional<std::string> signiert;
  std::optional<std::string> typ;
  bool fuerFA;
  bool nichtFuerFA;
  bool vorschau;
  bool fzdOderKeeu;
};

class ModeConditionTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeConditionTest, Answers) {
  const ModeCase& c = GetParam();
  FakeFormatState state;
  if (c.betriebsmodus) {
    state.global.setStringVariable("export.kavoprint.betriebsmodus", *c.betriebsmodus);
  }
  if (c.druckmodus) {
    state.global.setIntVariable(getKAVOPRINT2_CONTEXT_PRINT_MODE(), *c.druckmodus);
  }
  if (c.signiert) state.global.setStringVariable("export.steuerfall.istSigniert", *c.signiert);
  if (c.typ) state.global.setStringVariable("export.dokument.typ", *c.typ);
  EXPECT_EQ(Bedingung_fuerFABestimmt().evaluate(state, nullptr), c.fuerFA);
  EXPECT_EQ(Bedingung_nichtFuerFABestimmt().evaluate(state, nullptr), c.nichtFuerFA);
  EXPECT_EQ(Bedingung_istVorschau().evaluate(state, nullptr), c.vorschau);
  EXPECT_EQ(Bedingung_istFZDoderKEeU().evaluate(state, nullptr), c.fzdOderKeeu);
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
  for (const char* typ : {"KE", "FZD"}) {
    FakeFormatState state;
    state.currentField().untersachbereich = true;
    state.global.setStringVariable("export.dokument.typ", typ);
    EXPECT_EQ(Bedingung_hatUSB().evaluate(state, nullptr), std::string(typ) == "KE")
        << typ;
  }
}

TEST(ConditionTest, FieldOfTheWrongKindThrows) {
  FakeFormatState state;
  state.service->current = new testing::PlainDataField();
  EXPECT_THAT([&] { Bedingung_hatUSB_hatKennzahl().evaluate(state, nullptr); },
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

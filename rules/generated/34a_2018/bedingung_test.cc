#include "rules/generated/34a_2018/bedingung.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kavo_34a_2018 {
namespace {

using ::testing::ElementsAre;
using ::testing::Throws;
using velkarrules_46_0::FALSCH;
using velkarrules_46_0::IterationState;
using velkarrules_46_0::UNBESTIMMT;
using velkarrules_46_0::ValidType;
using velkarrules_46_0::WAHR;

// Operands that answer fixed values and note their evaluation.
class BedingungTest : public ::testing::Test {
 protected:
  Bedingung op(const std::string& name, ValidType wert) {
    return Bedingung([this, name, wert](const Auswertung&) {
      ausgewertet.push_back(name);
      return wert;
    });
  }
  bool kurz(const Bedingung& b) {
    return b.kannGelten(Auswertung{nullptr, zustand});
  }
  ValidType voll(const Bedingung& b) {
    return b.werte(Auswertung{nullptr, zustand});
  }

  IterationState zustand;
  std::vector<std::string> ausgewertet;
};

TEST_F(BedingungTest, ShortPassStopsAnAndAtItsFirstFalsePart) {
  EXPECT_FALSE(
      kurz(und({op("a", UNBESTIMMT), op("b", FALSCH), op("c", WAHR)})));
  EXPECT_THAT(ausgewertet, ElementsAre("a", "b"));
}

TEST_F(BedingungTest, ShortPassEvaluatesAnOrOnlyWhileItsPartsAreFalse) {
  EXPECT_TRUE(
      kurz(oder({op("a", FALSCH), op("b", UNBESTIMMT), op("c", WAHR)})));
  EXPECT_THAT(ausgewertet, ElementsAre("a", "b"));
  ausgewertet.clear();
  EXPECT_FALSE(kurz(oder({op("a", FALSCH), op("b", FALSCH)})));
  EXPECT_THAT(ausgewertet, ElementsAre("a", "b"));
}

TEST_F(BedingungTest,
       FullPassEvaluatesEveryOperandInOrderAndCombinesThreeValued) {
  // a AND (b OR (c AND d)), as in the rule on transferees.
  const Bedingung b =
      und({op("a", WAHR),
           oder({op("b", UNBESTIMMT), und({op("c", WAHR), op("d", FALSCH)})})});
  EXPECT_EQ(voll(b), UNBESTIMMT);
  EXPECT_THAT(ausgewertet, ElementsAre("a", "b", "c", "d"));
}

struct Verknuepfung {
  ValidType links;
  ValidType rechts;
  ValidType und;
  ValidType oder;
};

class WahrheitstafelTest : public BedingungTest,
                           public ::testing::WithParamInterface<Verknuepfung> {
};

TEST_P(WahrheitstafelTest, BothPassesAgree) {
  const Verknuepfung& v = GetParam();
  const Bedingung u = und({op("l", v.links), op("r", v.rechts)});
  const Bedingung o = oder({op("l", v.links), op("r", v.rechts)});
  EXPECT_EQ(voll(u), v.und);
  EXPECT_EQ(voll(o), v.oder);
  EXPECT_EQ(kurz(u), v.und != FALSCH);
  EXPECT_EQ(kurz(o), v.oder != FALSCH);
}

INSTANTIATE_TEST_SUITE_P(
    Kleene, WahrheitstafelTest,
    ::testing::Values(Verknuepfung{WAHR, WAHR, WAHR, WAHR},
                      Verknuepfung{WAHR, UNBESTIMMT, UNBESTIMMT, WAHR},
                      Verknuepfung{UNBESTIMMT, FALSCH, FALSCH, UNBESTIMMT},
                      Verknuepfung{FALSCH, UNBESTIMMT, FALSCH, UNBESTIMMT},
                      Verknuepfung{UNBESTIMMT, UNBESTIMMT, UNBESTIMMT,
                                   UNBESTIMMT},
                      Verknuepfung{FALSCH, FALSCH, FALSCH, FALSCH}));

TEST_F(BedingungTest, OperandExceptionsPass) {
  const Bedingung wirft([](const Auswertung&) -> ValidType {
    throw std::runtime_error("kaputt");
  });
  EXPECT_THAT([&] { kurz(und({op("a", WAHR), wirft})); },
              Throws<std::runtime_error>());
  EXPECT_THAT([&] { voll(oder({wirft})); }, Throws<std::runtime_error>());
  EXPECT_THAT([&] { und({}); }, Throws<std::invalid_argument>());
}

}  // namespace
}  // namespace kavo_34a_2018

/*
 * Builds conditions from operands with fixed answers and checks the short and the full pass of the
 * evaluation. Each operand appends its name to ausgewertet when it is called, so a test can
 * compare the calls made as well as the result. That list belongs to the fixture and grows over
 * successive evaluations until it is cleared.
 */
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
  Bedingung op(const std::string& name, ValidType value) {
    // The operand captures this, so a condition built here must not be evaluated after the fixture
    // is gone.
    return Bedingung([this, name, value](const Auswertung&) {
      ausgewertet.push_back(name);
      return value;
    });
  }
  // The controller may be null because the operands used here ignore their argument.
  bool shortText(const Bedingung& b) {
    return b.kannGelten(Auswertung{nullptr, state});
  }
  ValidType full(const Bedingung& b) {
    return b.werte(Auswertung{nullptr, state});
  }

  IterationState state;
  std::vector<std::string> ausgewertet;
};

TEST_F(BedingungTest, ShortPassStopsAnAndAtItsFirstFalsePart) {
  EXPECT_FALSE(
      shortText(und({op("a", UNBESTIMMT), op("b", FALSCH), op("c", WAHR)})));
  EXPECT_THAT(ausgewertet, ElementsAre("a", "b"));
}

TEST_F(BedingungTest, ShortPassEvaluatesAnOrOnlyWhileItsPartsAreFalse) {
  EXPECT_TRUE(
      shortText(oder({op("a", FALSCH), op("b", UNBESTIMMT), op("c", WAHR)})));
  EXPECT_THAT(ausgewertet, ElementsAre("a", "b"));
  // Without this, the names of the first evaluation would still stand before those of the second.
  ausgewertet.clear();
  EXPECT_FALSE(shortText(oder({op("a", FALSCH), op("b", FALSCH)})));
  EXPECT_THAT(ausgewertet, ElementsAre("a", "b"));
}

TEST_F(BedingungTest,
       FullPassEvaluatesEveryOperandInOrderAndCombinesThreeValued) {
  // a AND (b OR (c AND d)), as in the rule on transferees.
  const Bedingung b =
      und({op("a", WAHR),
           oder({op("b", UNBESTIMMT), und({op("c", WAHR), op("d", FALSCH)})})});
  // WAHR AND FALSCH gives FALSCH, UNBESTIMMT OR FALSCH gives UNBESTIMMT, and WAHR AND UNBESTIMMT
  // stays UNBESTIMMT.
  EXPECT_EQ(full(b), UNBESTIMMT);
  EXPECT_THAT(ausgewertet, ElementsAre("a", "b", "c", "d"));
}

struct Link {
  ValidType links;
  ValidType rechts;
  ValidType und;
  ValidType oder;
};

class TruthTableTest : public BedingungTest,
                           public ::testing::WithParamInterface<Link> {
};

TEST_P(TruthTableTest, BothPassesAgree) {
  const Link& v = GetParam();
  const Bedingung u = und({op("l", v.links), op("r", v.rechts)});
  const Bedingung o = oder({op("l", v.links), op("r", v.rechts)});
  EXPECT_EQ(full(u), v.und);
  EXPECT_EQ(full(o), v.oder);
  // The short pass answers only a bool, so UNBESTIMMT and WAHR both count as true here.
  EXPECT_EQ(shortText(u), v.und != FALSCH);
  EXPECT_EQ(shortText(o), v.oder != FALSCH);
}

INSTANTIATE_TEST_SUITE_P(
    Kleene, TruthTableTest,
    ::testing::Values(Link{WAHR, WAHR, WAHR, WAHR},
                      Link{WAHR, UNBESTIMMT, UNBESTIMMT, WAHR},
                      Link{UNBESTIMMT, FALSCH, FALSCH, UNBESTIMMT},
                      Link{FALSCH, UNBESTIMMT, FALSCH, UNBESTIMMT},
                      Link{UNBESTIMMT, UNBESTIMMT, UNBESTIMMT,
                                   UNBESTIMMT},
                      Link{FALSCH, FALSCH, FALSCH, FALSCH}));

TEST_F(BedingungTest, OperandExceptionsPass) {
  const Bedingung wirft([](const Auswertung&) -> ValidType {
    throw std::runtime_error("kaputt");
  });
  // The first operand has to be WAHR: a FALSCH would end the AND before the throwing operand is
  // reached.
  EXPECT_THAT([&] { shortText(und({op("a", WAHR), wirft})); },
              Throws<std::runtime_error>());
  EXPECT_THAT([&] { full(oder({wirft})); }, Throws<std::runtime_error>());
  // Here the exception comes from building the condition; nothing is evaluated.
  EXPECT_THAT([&] { und({}); }, Throws<std::invalid_argument>());
}

}  // namespace
}  // namespace kavo_34a_2018

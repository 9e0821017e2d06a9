/*
 * Checks the bounds arithmetic of IterationRange, the order in which its iterator yields states,
 * and the position checks of IterationState. Most iteration tests go through visitId, which drains
 * an iterator and renders each state as a string, so an expected list fixes both content and
 * order. The bounds tests change one range step by step, so their expectations depend on the calls
 * before them. One test combines the range with a real IndexPathTable to cover the skipping of
 * paths that do not exist.
 */
#include "rules/runtime/engine/iteration_state.h"

#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/runtime/engine/index_path_table.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Throws;
using ::testing::ThrowsMessage;
using ::testing::HasSubstr;

// Every state of the range as "i,j,...[:text]".
std::vector<std::string> visitId(const IterationRange& range) {
  std::vector<std::string> visited;
  IterationStateIterator it(range);
  IterationState state;
  // hasNext() is asked before each next(), because next() throws once the range is exhausted.
  while (it.hasNext()) {
    it.next(state);
    std::string s;
    for (int32_t i : state.getIndices()) s += (s.empty() ? "" : ",") + std::to_string(i);
    if (!state.getText().empty()) s += ":" + state.getText();
    visited.push_back(s);
  }
  return visited;
}

struct RangeCase {
  const char* name;
  std::vector<int32_t> lower;
  std::vector<int32_t> upper;
  // Stands in for a store: these ranges have none, so this text is the only possible candidate at
  // a -6 position.
  std::string fixedTextValue;
  std::vector<std::string> expected;
};

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, VisitsCombinationsInOdometerOrder) {
  IterationRange range(GetParam().lower, GetParam().upper);
  range.setFesterSchluesselText(GetParam().fixedTextValue);
  EXPECT_THAT(visitId(range), ElementsAreArray(GetParam().expected));
}

// In the empty inner case, bounds 3..1 leave no value under either outer value, so nothing is
// visited at all. In the key text case the index stays -6 in the state and only the text tells the
// key; the text is collected again when the outer index moves from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeTest,
    ::testing::Values(
        RangeCase{"LastPositionFastest", {1, 1}, {2, 2}, "",
                    {"1,1", "1,2", "2,1", "2,2"}},
        RangeCase{"EmptyPosition", {1}, {0}, "", {}},
        RangeCase{"EmptyInnerPosition", {1, 3}, {2, 1}, "", {}},
        RangeCase{"NoUntersachbereich", {-2, 1}, {-2, 3}, "",
                    {"-2,1", "-2,2", "-2,3"}},
        RangeCase{"NoPositions", {}, {}, "", {""}},
        RangeCase{"KeyTextPosition", {1, -6}, {2, -6}, "K",
                    {"1,-6:K", "2,-6:K"}},
        RangeCase{"KeyTextPositionWithoutTexts", {1, -6}, {2, -6}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IterationRangeTest, FirstStateOfAnEmptyRange) {
  EXPECT_THAT(IterationRange({1}, {0}).firstState().getIndices(),
              ElementsAre(1));
  // With neither a store nor a fixed text the iterator yields nothing, and the fallback puts 1
  // where the lower bound has -6.
  const IterationState withoutText = IterationRange({1, -6}, {2, -6}).firstState();
  EXPECT_THAT(withoutText.getIndices(), ElementsAre(1, 1));
  EXPECT_EQ(withoutText.getText(), "");
  EXPECT_THAT(IterationRange({2, 3}, {4, 5}).firstState().getIndices(),
              ElementsAre(2, 3));
}

TEST(IterationRangeTest, CombinationCountIsZeroForAnyEmptyPosition) {
  EXPECT_EQ(IterationRange({}, {}).getAnzahlKombinationen(), 1);
  EXPECT_EQ(IterationRange({1, 1}, {3, 5}).getAnzahlKombinationen(), 15);
  // The factors are 5 and -1; the second one ends the count with 0.
  EXPECT_EQ(IterationRange({1, 3}, {5, 1}).getAnzahlKombinationen(), 0);
  // Two negative factors must not multiply into a positive count.
  EXPECT_EQ(IterationRange({5, 3}, {1, 1}).getAnzahlKombinationen(), 0);
  EXPECT_EQ(IterationRange({1, 4}, {5, 4}).getAnzahlKombinationen(), 5);
  // Two factors of 2000000000 give 4e18, which still fits into 64 bits; the third would exceed the
  // maximum of about 9.2e18, so the count saturates.
  const int32_t big = 2000000000;
  EXPECT_EQ(IterationRange({1, 1, 1}, {big, big, big})
                .getAnzahlKombinationen(),
            std::numeric_limits<int64_t>::max());
}

TEST(IterationRangeTest, CheckerOnlyAboveOneHundredCombinations) {
  IndexPathTable table;
  // 10 times 11 gives 110, above the limit of 100. The range of 10 times 10 further down meets the
  // limit exactly and gets no checker.
  IterationRange big({1, 1}, {10, 11});
  EXPECT_TRUE(big.setExistenzPruefer(&table));
  EXPECT_EQ(big.getExistenzPruefer(), &table);
  IterationRange small({1, 1}, {10, 10});
  EXPECT_FALSE(small.setExistenzPruefer(&table));
  EXPECT_EQ(small.getExistenzPruefer(), nullptr);
  // An empty position contributes no factor to this count.
  IterationRange leer({1, 1, 5}, {10, 11, 1});
  EXPECT_TRUE(leer.setExistenzPruefer(&table));
}

TEST(IterationRangeTest, CappingAndFixingBounds) {
  IterationRange range({1, 2, 3}, {1, 10, 8});
  EXPECT_FALSE(range.begrenzeObergrenze(0, 0)) << "equal bounds";
  EXPECT_FALSE(range.begrenzeObergrenze(1, 10)) << "not below the bound";
  EXPECT_FALSE(range.begrenzeObergrenze(7, 1)) << "no such position";
  // Position 1 spans 2..10, so a cap of 1 is raised to the lower bound and leaves 2..2.
  EXPECT_TRUE(range.begrenzeObergrenze(1, 1));
  EXPECT_THAT(range.getUpperBounds(), ElementsAre(1, 2, 8)) << "not below lower";
  EXPECT_TRUE(range.setzePosition(2, 0)) << "0 changes nothing";
  // Position 2 spans 3..8 here, so 9 is refused and the bounds stay as they are for the call with
  // 5.
  EXPECT_FALSE(range.setzePosition(2, 9));
  EXPECT_FALSE(range.setzePosition(9, 4));
  EXPECT_TRUE(range.setzePosition(2, 5));
  EXPECT_THAT(range.getLowerBounds(), ElementsAre(1, 2, 5));
  EXPECT_THAT(range.getUpperBounds(), ElementsAre(1, 2, 5));

  IterationRange list({1, 1, 1}, {1, 4, 4});
  // The list starts at position 1: 3 lies within 1..4 and is fixed there, then 7 exceeds the upper
  // bound 4 of position 2 and ends the call. The 2 has no position left and is not reached.
  EXPECT_FALSE(list.setzePosition(std::vector<int32_t>{3, 7, 2}));
  EXPECT_THAT(list.getLowerBounds(), ElementsAre(1, 3, 1)) << "stops at 7";
}

TEST(IterationStateIteratorTest, NextPastTheEndFails) {
  IterationRange range({1}, {1});
  IterationStateIterator it(range);
  IterationState state;
  // The only combination is used up here, so hasNext() turns false and the next call must throw.
  it.next(state);
  EXPECT_FALSE(it.hasNext());
  EXPECT_THAT([&] { it.next(state); },
              ThrowsMessage<std::runtime_error>(HasSubstr("NoSuchElement")));
}

// Accepts states whose last index is even and remembers the outer state of the latest call. The
// member is mutable because pruefe is const.
class EvenRowsOnly : public IIterationFilter {
 public:
  bool pruefe(const IterationState& state) const override {
    outer = state.getOuter();
    return state.getLetzterIndex() % 2 == 0;
  }
  mutable const IterationState* outer = nullptr;
};

TEST(IterationStateIteratorTest, FilterSeesEveryCombinationWithOuterState) {
  EvenRowsOnly filter;
  const IterationState outer({1}, "");
  // The range passes the outer state to the filter only; the states handed out by next() carry
  // none. That is why the test reads it back from the filter.
  EXPECT_THAT(visitId(IterationRange({1, 1}, {2, 4}, &filter, &outer)),
              ElementsAre("1,2", "1,4", "2,2", "2,4"));
  EXPECT_EQ(filter.outer, &outer);
}

// Three Untersachbereiche with 40 rows each exceed the blind limit, so the
// range walks the table: a value reached by advancing is skipped when its
// path does not exist, the first value of a position is taken as it is.
TEST(IterationStateIteratorTest, LargeRangeWalksTheExistingPaths) {
  IndexPathTable table;
  for (const auto& [usb, row] :
       std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {1, 17}, {3, 2}}) {
    table.registerIdentifier(RtInternalIdentifier("F", {1, row}, usb));
  }
  // 3 times 1 times 40 gives 120 combinations, enough for the checker to be attached.
  IterationRange range({1, 1, 1}, {3, 1, 40});
  ASSERT_TRUE(range.setExistenzPruefer(&table));
  // {1,1,1} was not registered but starts the descent unchecked. Advancing the last position then
  // finds rows 5 and 17. Usb 2 has no path and is skipped whole; Usb 3 exists, so its rows restart
  // at an unchecked 1 before row 2 is found.
  EXPECT_THAT(visitId(range),
              ElementsAre("1,1,1", "1,1,5", "1,1,17", "3,1,1", "3,1,2"));
}

TEST(IterationStateTest, AccessorsCheckPositions) {
  const IterationState leer;
  EXPECT_TRUE(leer.isLeer());
  // A text alone is enough for a state not to count as empty.
  EXPECT_FALSE(IterationState({}, "K").isLeer());
  EXPECT_THAT([&] { leer.getLetzterIndex(); }, Throws<std::out_of_range>());
  const IterationState state({3, 1, 7}, "");
  EXPECT_EQ(state.getIndex(2), 7);
  EXPECT_EQ(state.getLetzterIndex(), 7);
  EXPECT_THAT([&] { state.getIndex(3); }, Throws<std::out_of_range>());
}

}  // namespace
}  // namespace velkarrules_46_0

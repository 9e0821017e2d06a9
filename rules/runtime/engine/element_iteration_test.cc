/*
 * Checks the masks, index windows and iteration ranges that the built-ins walk, and the cache of
 * repeated rows. The cases build small values by hand and use no data store, so they pin down
 * bounds and edge positions alone. No state is shared between the cases.
 */
#include "rules/runtime/engine/element_iteration.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/runtime/engine/repetition_cache.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Throws;
using ::testing::UnorderedElementsAre;

TEST(RelevanceMaskTest, TestsPositions) {
  EXPECT_TRUE(RelevanceMask().test(0));
  EXPECT_TRUE(RelevanceMask().lastBit());
  // Position 2 is the last of three bits and tests true although its bit is false; lastBit() reads
  // the bit itself.
  const RelevanceMask mask({false, true, false});
  EXPECT_FALSE(mask.test(0));
  EXPECT_TRUE(mask.test(1));
  EXPECT_TRUE(mask.test(2)) << "at the last bit";
  EXPECT_TRUE(mask.test(7)) << "beyond the bits";
  EXPECT_FALSE(mask.lastBit());
}

TEST(LayerSpecTest, ResolveAndConvert) {
  // Only the -1 pair takes an index from the state, so the single index 4 is enough for two
  // levels; without any index the same pair throws.
  EXPECT_THAT(resolveLayerSpec({{-1, -1}, {1, 5}}, {4}),
              ElementsAre(IndexRange(4, 4), IndexRange(1, 5)));
  EXPECT_THAT([&] { resolveLayerSpec({{-1, -1}}, {}); },
              Throws<std::invalid_argument>());
  EXPECT_THAT([&] { startEndIndicesToLayerSpecs({1, 2}, {3}); },
              Throws<std::invalid_argument>());
  const auto [start, ende] =
      layerSpecToStartEnd(startEndIndicesToLayerSpecs({1, 2}, {3, 4}));
  EXPECT_THAT(start, ElementsAre(1, 2));
  EXPECT_THAT(ende, ElementsAre(3, 4));
}

TEST(ElementIterationTest, RestrictAndFixAreDifferent) {
  ElementIteration iteration(
      SemanticIndexElement("F", {-2, -2}, {{2, 10}}, nullptr, true, "", 0,
                           false));
  EXPECT_FALSE(iteration.restrictPosition(0, 1)) << "equal bounds";
  // The limit 1 lies below the lower bound 2, so the upper bound becomes max(1, 2) = 2 and one
  // value remains instead of an empty range.
  EXPECT_TRUE(iteration.restrictPosition(1, 1));
  EXPECT_THAT(iteration.getRange().getUpperBounds(), ElementsAre(-2, 2));
  EXPECT_FALSE(iteration.restrictPosition(5, 1));
  // Fixing sets both bounds, inside the range or not.
  iteration.fixPosition(1, 7);
  EXPECT_THAT(iteration.getRange().getLowerBounds(), ElementsAre(-2, 7));
  EXPECT_THAT([&] { iteration.fixPosition(2, 1); },
              Throws<std::out_of_range>());
  // Both windows start above their end, which makes the range empty, not negative.
  ElementIteration leer(
      SemanticIndexElement("F", {1, 1}, {{5, 1}, {3, 1}}, nullptr, true, "", 0,
                           false));
  EXPECT_EQ(leer.count(), 0);
}

TEST(RepetitionCacheTest, RemembersPairsBothWays) {
  RepetitionNotUniqueErrorCache cache;
  cache.merkeGleich({1}, {3});
  cache.merkeUnbestimmt({2}, {4});
  EXPECT_TRUE(cache.istGleich({3}));
  EXPECT_FALSE(cache.istGleich({2}));
  EXPECT_TRUE(cache.istUnbestimmt({2}));
  // The set returned for a row contains the row itself beside its partner.
  EXPECT_THAT(cache.getGleich({1}),
              UnorderedElementsAre(std::vector<int32_t>{1},
                                   std::vector<int32_t>{3}));
  EXPECT_THAT(cache.getUnbestimmt({9}), IsEmpty());
  // The built-in's tables key a pair by its earlier row only.
  cache.rememberEqualUnderEarlier({5}, {6});
  cache.rememberUndeterminedUnderEarlier({7}, {8});
  EXPECT_TRUE(cache.isEarlierEqual({5}));
  EXPECT_FALSE(cache.isEarlierEqual({6}));
  // Row 1 was stored by merkeGleich, which the earlier-row tables do not see.
  EXPECT_FALSE(cache.isEarlierEqual({1}));
  EXPECT_TRUE(cache.isEarlierUndetermined({7}));
  EXPECT_FALSE(cache.isEarlierUndetermined({8}));
  cache.setBerechnet();
  // Clearing has to reset the computed flag too, or an emptied cache would still pass as computed.
  cache.leere();
  EXPECT_FALSE(cache.isBerechnet());
  EXPECT_FALSE(cache.istGleich({1}));
  EXPECT_FALSE(cache.isEarlierEqual({5}));
}

}  // namespace
}  // namespace velkarrules_46_0

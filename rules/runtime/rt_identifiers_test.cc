/*
 * Pins down the value semantics of the runtime's identifiers: what counts as equal, how they sort
 * and hash, how zeros act as wildcards, and how pattern texts are parsed and filled in. The inputs
 * are literals and the tests share no state, so they can run in any order. Many expectations sit
 * next to a case that differs in a single level or usb, which shows the rule that decides. The
 * error cases name the exception type that callers have to expect.
 */
#include "rules/runtime/rt_identifiers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace velkarrules_46_0 {
namespace {

using testing::ElementsAre;

TEST(RtInternalIdentifierTest, PathTakesNoPartInEqualityOrHash) {
  const RtInternalIdentifier a("F", {1, 2}, 3, "/A/F", SemanticIndexSpec());
  const RtInternalIdentifier b("F", {1, 2}, 3, "/B/F", SemanticIndexSpec());
  EXPECT_TRUE(a == b);
  // Equal identifiers must hash alike, or a hash container would miss one when looking up the
  // other.
  EXPECT_EQ(a.hashValue(), b.hashValue());
  EXPECT_FALSE(a < b || b < a);
  const RtInternalIdentifier c("F", {1, 2}, 3, "", SemanticIndexSpec("k"));
  EXPECT_FALSE(a == c);
  // Unequal identifiers may share a hash in general; this holds for these fixed values, so a
  // changed hash function may need another example.
  EXPECT_NE(a.hashValue(), c.hashValue());
}

// Each neighbouring pair is decided by an earlier criterion while a later one points the other
// way: index 2 before 3 although "b" follows "a", one index before two although usb 1 exceeds 0,
// and name length 1 before 2 although the longer name has fewer indices.
TEST(RtInternalIdentifierTest, OrderingByLengthCountUsbIndicesName) {
  const std::vector<RtInternalIdentifier> sorted = {
      RtInternalIdentifier("b", {2}, 1), RtInternalIdentifier("a", {3}, 1),
      RtInternalIdentifier("b", {1, 1}, 0), RtInternalIdentifier("aa", {1}, 1)};
  // Each sorts before the next, and the order is strict.
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    EXPECT_TRUE(sorted[i] < sorted[i + 1]) << i;
    EXPECT_FALSE(sorted[i + 1] < sorted[i]) << i;
  }
  EXPECT_TRUE(RtInternalIdentifier("F", {1}, 1) <
              RtInternalIdentifier("F", {1, 1}, 1));
}

TEST(RtInternalIdentifierTest, SpecIsDeepCopied) {
  RtInternalIdentifier inner("K", {4}, 1);
  SemanticIndexSpec spec(inner);
  SemanticIndexSpec copy = spec;
  // Replacing the source after the copy shows that the copy owns its identifier; a shared one
  // would change or vanish here.
  spec = SemanticIndexSpec("x");
  ASSERT_TRUE(copy.isIdentifier());
  EXPECT_TRUE(*copy.getIdentifier() == inner);
  EXPECT_TRUE(spec.isText());
  const RtInternalIdentifier withSpec("F", {1}, 1, "", copy);
  EXPECT_TRUE(withSpec.clone()->getSpec() == copy);
  EXPECT_EQ(withSpec.withIndex(0, 9).getIndices(), std::vector<int32_t>{9});
  EXPECT_TRUE(withSpec.withIndex(0, 9).getSpec().isNone());
  // Levels count from 0, so with a single index level 1 is the first that does not exist.
  EXPECT_THAT([&] { (void)withSpec.withIndex(1, 9); },
              ::testing::Throws<std::out_of_range>());
}

TEST(RtInternalIdentifierTest, Concretise) {
  const RtInternalIdentifier pattern("F", {0, 5}, 0);
  const auto r = pattern.concretise(RtInternalIdentifier("F", {2, 5}, 3));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->getUsb(), 3);
  EXPECT_THAT(r->getIndices(), ElementsAre(2, 5));
  // Index 6 contradicts the fixed 5, and in the next case the second level is absent.
  EXPECT_FALSE(pattern.concretise(RtInternalIdentifier("F", {2, 6}, 3)));
  EXPECT_FALSE(pattern.concretise(RtInternalIdentifier("F", {2}, 3)));
  // A zero in the argument contradicts nothing, so the fixed 5 stays and the open levels remain 0.
  const auto gleich = pattern.concretise(RtInternalIdentifier("F", {0, 0}, 0));
  ASSERT_TRUE(gleich.has_value());
  EXPECT_TRUE(*gleich == pattern);
}

TEST(RtInternalIdentifierTest, ContainerIdentifierAndUsbVector) {
  const RtInternalIdentifier feld("F", {1, 2}, 3);
  const auto c = feld.getContainerIdentifier("/A/B/F");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->getName(), "/A/B");
  EXPECT_THAT(c->getIndices(), ElementsAre(1));
  EXPECT_EQ(c->getUsb(), 3);
  // A lone index is kept, not dropped, so the container still has one level.
  const auto single =
      RtInternalIdentifier("F", {7}, 3).getContainerIdentifier("/A/F");
  ASSERT_TRUE(single.has_value());
  EXPECT_THAT(single->getIndices(), ElementsAre(7));
  // Up to its last '/' this path is empty, which leaves no container to name.
  EXPECT_FALSE(feld.getContainerIdentifier("/F").has_value());
  EXPECT_THAT(feld.getUsbAndIndices(), ElementsAre(3, 1, 2));
  const RtInternalIdentifier fromVector("F", std::vector<int32_t>{3, 1, 2}, "",
                                       SemanticIndexSpec());
  EXPECT_TRUE(fromVector == feld);
}

TEST(RtInternalIdentifierTest, UsableInHashSets) {
  std::unordered_set<RtInternalIdentifier> set;
  set.insert(RtInternalIdentifier("F", {1}, 1, "/p", SemanticIndexSpec()));
  // Differs from the first entry only in its path, so the set rejects it and ends with two
  // elements.
  set.insert(RtInternalIdentifier("F", {1}, 1));
  set.insert(RtInternalIdentifier("F", {2}, 1));
  EXPECT_EQ(set.size(), 2u);
}

TEST(RtExternalIdentifierTest, OrderAndMatching) {
  // Both "a" entries show that usb is compared before the indices: usb 1 with index 9 precedes usb
  // 2 with index 2.
  std::set<RtExternalIdentifier> ids = {RtExternalIdentifier("b", {1}, 1),
                                        RtExternalIdentifier("a", {2}, 2),
                                        RtExternalIdentifier("a", {9}, 1)};
  std::vector<std::string> order;
  for (const auto& id : ids) {
    order.push_back(id.getName() + std::to_string(id.getUsb()));
  }
  EXPECT_THAT(order, ElementsAre("a1", "a2", "b1"));

  const RtExternalIdentifier pattern("F", {0, 1}, 0);
  EXPECT_TRUE(pattern.matches(RtInternalIdentifier("F", {4, 1}, 2)));
  EXPECT_FALSE(pattern.matches(RtInternalIdentifier("F", {4, 2}, 2)));
  EXPECT_FALSE(pattern.matches(RtInternalIdentifier("F", {4}, 2)));
  EXPECT_FALSE(RtExternalIdentifier("F", {1}, 3)
                   .matches(RtInternalIdentifier("F", {1}, 2)));
  // Index 1 also matches 0 where the level holds a single instance.
  EXPECT_FALSE(pattern.matches(RtInternalIdentifier("F", {4, 0}, 2)));
  EXPECT_TRUE(pattern.matches(RtInternalIdentifier("F", {4, 0}, 2), {5, 1}));
  EXPECT_FALSE(pattern.matches(RtInternalIdentifier("F", {4, 0}, 2), {5, 3}));
  // The list has no entry for the second level, so the exception for a maximum of 1 cannot apply
  // there.
  EXPECT_FALSE(pattern.matches(RtInternalIdentifier("F", {4, 0}, 2), {5}));
}

TEST(IdentifierPatternTest, ParseAndFill) {
  const IdentifierPattern p = parseIdentifierPattern("F[2][1,-1]");
  EXPECT_EQ(p.name, "F");
  EXPECT_EQ(p.usb, 2);
  EXPECT_THAT(p.indices, ElementsAre(1, -1));
  const IdentifierPattern withoutUsb = parseIdentifierPattern("F[1,3]");
  EXPECT_EQ(withoutUsb.usb, 1);
  EXPECT_THAT(withoutUsb.indices, ElementsAre(1, 3));

  const IdentifierPattern wild{"F", {1, -1}, -1};
  const RtInternalIdentifier a = wild.toRtInternalIdentifier({1, 7}, 4);
  EXPECT_THAT(a.getIndices(), ElementsAre(1, 7));
  EXPECT_EQ(a.getUsb(), 4);
  // A usb of 0 cannot fill the open usb, so the result falls back to -2, the value of kKeinUsb.
  EXPECT_EQ(wild.toRtInternalIdentifier({1, 7}, 0).getUsb(), -2);
  // The given indices end before the second level, so its -1 stays in the result.
  EXPECT_THAT(wild.toRtInternalIdentifier({1}, 4).getIndices(),
              ElementsAre(1, -1));
}

TEST(IdentifierPatternTest, MalformedTextsThrowBadLexicalCast) {
  for (const char* text : {"F[x]", "F[a][1]", "F", "", "5]", "F[1,]"}) {
    EXPECT_THAT([&] { (void)parseIdentifierPattern(text); },
                ::testing::Throws<boost::bad_lexical_cast>())
        << text;
  }
  // An explicit sign, plus included, is part of a valid number.
  EXPECT_THAT(parseIndexList("-1,+2,3"), ElementsAre(-1, 2, 3));
}

TEST(SubVectorTest, PadsAndChecks) {
  const std::vector<int32_t> v{4, 5, 6};
  // The old content must not survive: the call replaces the 9 with two source values and two
  // zeros, as 5 - 1 asks for four.
  std::vector<int32_t> out{9};
  subVector(v, 1, 5, out);
  EXPECT_THAT(out, ElementsAre(5, 6, 0, 0));
  // Starting exactly at the end gives an empty result instead of two padding zeros; starting one
  // further throws.
  subVector(v, 3, 5, out);
  EXPECT_TRUE(out.empty());
  subVector(v, 1, 1, out);
  EXPECT_TRUE(out.empty());
  EXPECT_THAT([&] { subVector(v, 4, 5, out); },
              testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(
                  "Value for params i_from (4), i_to (5) and the size of input "
                  "vector i_source (3) are incompatible.")));
  EXPECT_THAT([&] { subVector(v, 2, 1, out); },
              ::testing::Throws<std::invalid_argument>());
  // The returning overload neither pads nor throws: it cuts at the end of the source and yields
  // nothing for an inverted or distant range.
  EXPECT_THAT(subVector(v, 1, 10), ElementsAre(5, 6));
  EXPECT_TRUE(subVector(v, 2, 1).empty());
  EXPECT_TRUE(subVector(v, 5, 9).empty());
}

}  // namespace
}  // namespace velkarrules_46_0

/*
 * Exercises the text form of index templates and what becomes of them at run time. A template is
 * parsed or built into an element, and an element combined with an iteration state becomes either
 * one concrete identifier or a range to iterate over. The state supplies its positions wherever
 * the element holds the wildcard, and its key text where a level asks for it. The tests pin down
 * the numeric codes used on the way, so a change to parser, builder or resolver shows up as a
 * different number here.
 */
#include "rules/runtime/engine/semantic_index.h"

#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::Throws;
using ::testing::ThrowsMessage;

TEST(ParseTemplateTest, FieldReferences) {
  const SemanticIndexTemplate t = parseTemplate("Feld@-2@1@1-3");
  ASSERT_EQ(t.getArt(), SemanticIndexTemplate::REFERENZ);
  const SemanticIndexElement& e = t.getElement();
  EXPECT_EQ(e.getName(), "Feld");
  // The first piece after the name is the usb, held as a range whose two bounds are equal.
  EXPECT_EQ(e.getUsbRange(), IndexRange(-2, -2));
  // The pieces after the usb are index ranges: "1" becomes (1, 1) and "1-3" becomes (1, 3). The
  // wider second range is what makes isAlleInstanzen() true.
  EXPECT_THAT(e.getIndexRanges(), ElementsAre(Pair(1, 1), Pair(1, 3)));
  EXPECT_TRUE(e.isAlleInstanzen());
  EXPECT_EQ(e.getModus(), 1);

  // "e" is the wildcard and is stored as -1, for the usb as well as for an index level.
  const SemanticIndexElement any = parseTemplate("A@e@2").getElement();
  EXPECT_EQ(any.getUsbRange(), IndexRange(-1, -1));
  EXPECT_THAT(any.getIndexRanges(), ElementsAre(Pair(2, 2)));
  EXPECT_FALSE(any.isAlleInstanzen());

  EXPECT_THAT(parseTemplate("A@-4@-6@").getElement().getAllRanges(),
              ElementsAre(Pair(-4, -4), Pair(-6, -6)))
      << "nothing follows a trailing @";
  // The slash in front of the name turns mode 1 into mode 2, and the blank before it does not hide
  // it.
  EXPECT_EQ(parseTemplate(" /A/F@-2@1 ").getElement().getModus(), 2);
}

TEST(ParseTemplateTest, KeyTextsAndNestedReferences) {
  // Text after "->" is kept as the key text, while "#" starts a second complete template that the
  // element holds as its key.
  EXPECT_EQ(parseTemplate("A@-2@1->X").getElement().getText(), "X");
  const SemanticIndexElement e = parseTemplate("A@-2@1#B@-2@1").getElement();
  ASSERT_NE(e.getVorlage(), nullptr);
  EXPECT_EQ(e.getVorlage()->getElement().getName(), "B");

  const SemanticIndexTemplate literal = parseTemplate("\"abc\"");
  EXPECT_EQ(literal.getArt(), SemanticIndexTemplate::LITERAL);
  EXPECT_EQ(literal.getSpec().getText(), "abc");
  EXPECT_EQ(parseTemplate("").getArt(), SemanticIndexTemplate::LITERAL);
}

TEST(ParseTemplateTest, MalformedPiecesFail) {
  // The wildcard has to be written "e"; its stored value -1 is refused as input.
  EXPECT_THAT([&] { parseTemplate("A@-1@1"); },
              Throws<boost::bad_lexical_cast>());
  EXPECT_THAT([&] { parseTemplate("A@-2@x"); },
              Throws<boost::bad_lexical_cast>());
  // An empty piece between two separators is an error, unlike the empty piece after a trailing
  // one.
  EXPECT_THAT([&] { parseTemplate("A@-2@@1"); },
              Throws<boost::bad_lexical_cast>());
  // A name without positions is reported with a different exception type than an unreadable
  // number.
  EXPECT_THAT([&] { parseTemplate("A"); }, Throws<std::invalid_argument>());
}

TEST(SemanticIndexElementBuilderTest, BuildsTheGeneratedChain) {
  SemanticIndexElementBuilder builder;
  const SemanticIndexElement e = builder.setName("2910121")
                                     .setModus(true)
                                     .setUsb(-1)
                                     .addIndex(1)
                                     .addIndex(1)
                                     .setOption(3)
                                     .build();
  EXPECT_THAT(e.getAllRanges(),
              ElementsAre(Pair(-1, -1), Pair(1, 1), Pair(1, 1)));
  EXPECT_FALSE(e.isAlleInstanzen());
  EXPECT_EQ(e.getModus(), 1);
  EXPECT_EQ(e.getOption(), 3);
  EXPECT_EQ(e.getVorlage(), nullptr);
  // The builder keeps its contents after build(), so this adds a fourth level to the chain above.
  // The element e was built earlier and keeps its three ranges.
  EXPECT_TRUE(builder.addIndexRange(1, 5).build().isAlleInstanzen());
  EXPECT_EQ(builder.setModus(false).build().getModus(), 2);
  EXPECT_EQ(SemanticIndexElement().getModus(), 0);

  SemanticIndexElement copy;
  SemanticIndexElementBuilder().fromElement(e).setTemplate("B@-2@1").build(copy);
  EXPECT_EQ(copy.getName(), "2910121");
  ASSERT_NE(copy.getVorlage(), nullptr);
  EXPECT_EQ(copy.getVorlage()->getElement().getName(), "B");
  // The copied element has two index ranges, and the usb is not counted among the levels, so level
  // 2 lies past the end.
  EXPECT_THAT([&] { copy.getLevelRange(2); },
              ThrowsMessage<std::out_of_range>(HasSubstr("invalid vector subscript")));
}

TEST(SemanticIndexElementTest, OrderIgnoresConditionAndOrdersModeFirst) {
  class Always : public IIterationFilter {
    bool pruefe(const IterationState&) const override { return true; }
  } immer;
  const SemanticIndexElement ohne("A", {1, 1}, {{1, 1}}, nullptr, true, "", 0,
                                  false);
  const SemanticIndexElement mit("A", {1, 1}, {{1, 1}}, nullptr, true, "", 0,
                                 false, &immer);
  // The two elements differ in the filter alone, so the filter takes no part in the comparison.
  EXPECT_TRUE(ohne == mit);
  const SemanticIndexElement relativeOuter("A", {1, 1}, {{1, 1}}, nullptr,
                                           true, "", 0, true);
  const SemanticIndexElement absolut("A", {1, 1}, {{1, 1}}, nullptr, false,
                                     "", 0, false);
  // The operands differ in mode and in the final flag. Relative sorts first although its flag is
  // true, so the mode is compared before the flag.
  EXPECT_TRUE(relativeOuter < absolut);
  EXPECT_FALSE(absolut < relativeOuter);
  // A copy is deep and compares equal.
  const SemanticIndexElement verschachtelt =
      parseTemplate("A@-2@1#B@-2@1").getElement();
  const SemanticIndexElement copy = verschachtelt;
  EXPECT_NE(copy.getVorlage(), verschachtelt.getVorlage());
  EXPECT_TRUE(copy == verschachtelt);
  // Just one of the two directions has to hold: different elements must be ordered, but the test
  // leaves open which comes first.
  EXPECT_TRUE(ohne < verschachtelt || verschachtelt < ohne);
}

TEST(ToRtInternalIdentifierTest, FromStateTurnsTheTextPositionIntoAKey) {
  // The first position becomes the usb and the rest become indices. The -6 in the state marks the
  // place of the key text, so {3, 1, -6} gives usb 3 and indices 1 and -4, with "K" as the key.
  const RtInternalIdentifier id =
      toRtInternalIdentifier("F", IterationState({3, 1, -6}, "K"));
  EXPECT_EQ(id.getUsb(), 3);
  EXPECT_THAT(id.getIndices(), ElementsAre(1, -4));
  EXPECT_TRUE(id.getSpec().isText());
  EXPECT_EQ(id.getSpec().getText(), "K");

  // Without positions there is no usb to take, and -2 is used instead of failing.
  const RtInternalIdentifier leer = toRtInternalIdentifier("F", IterationState());
  EXPECT_EQ(leer.getUsb(), -2);
  EXPECT_TRUE(leer.getIndices().empty());
}

TEST(ToRtInternalIdentifierTest, FromElementTakesTheStateWhereAsked) {
  const IterationState outer({9, 8}, "");
  const IterationState state({4, 2}, "T", &outer);
  // Both wildcards read the state at their own position, giving 4 and 2, and the -6 level becomes
  // -4 with the state's text as key.
  const SemanticIndexElement e = parseTemplate("F@e@e@-6").getElement();
  const RtInternalIdentifier id = toRtInternalIdentifier(e, state);
  EXPECT_EQ(id.getUsb(), 4);
  EXPECT_THAT(id.getIndices(), ElementsAre(2, -4));
  EXPECT_EQ(id.getSpec().getText(), "T") << "a -4 level gets the state's key";

  // The final flag redirects the wildcard to the enclosing state, so the usb is 9 and not 4.
  const SemanticIndexElement outerReference("F", {-1, -1}, {{-1, -1}}, nullptr,
                                         true, "", 0, true);
  EXPECT_EQ(toRtInternalIdentifier(outerReference, state).getUsb(), 9);

  // The key template is resolved against the same state as the outer one. Its usb is fixed at -2,
  // and its "e" stands at position 1, where the state holds 2.
  const SemanticIndexElement nested =
      parseTemplate("F@e@1#K@-2@e").getElement();
  const RtInternalIdentifier withKey = toRtInternalIdentifier(nested, state);
  ASSERT_TRUE(withKey.getSpec().isIdentifier());
  EXPECT_EQ(withKey.getSpec().getIdentifier()->getName(), "K");
  EXPECT_THAT(withKey.getSpec().getIdentifier()->getIndices(),
              ElementsAre(2)) << "-1 takes the state's index after its usb";
}

TEST(ToRtInternalIdentifierTest, FromElementRefusesWhatItCannotResolve) {
  EXPECT_THAT(
      [] {
        // The range 1-3 stands for several instances, so no single identifier can be formed from
        // it.
        toRtInternalIdentifier(parseTemplate("F@1@1-3").getElement(),
                               IterationState({1, 1}, ""));
      },
      ThrowsMessage<std::invalid_argument>(
          HasSubstr("must not be called for repeatable templates")));
  EXPECT_THAT(
      [&] {
        // The second "e" asks for position 1, but the state has position 0 alone.
        toRtInternalIdentifier(parseTemplate("F@e@e").getElement(),
                               IterationState({1}, ""));
      },
      Throws<std::invalid_argument>());
}

TEST(SemanticIndexTemplateTest, SpecUnderAState) {
  const IterationState state({2, 5}, "");
  EXPECT_TRUE(SemanticIndexTemplate().getSpec(state).isNone());
  EXPECT_EQ(parseTemplate("\"L\"").getSpec(state).getText(), "L");
  const SemanticIndexTemplate reference = parseTemplate("K@e@e");
  // With nothing to resolve the wildcards, getSpec() answers none, whereas
  // toRtInternalIdentifier() throws for a state that is too short.
  EXPECT_TRUE(reference.getSpec(IterationState()).isNone());
  const SemanticIndexSpec spec = reference.getSpec(state);
  ASSERT_TRUE(spec.isIdentifier());
  EXPECT_EQ(spec.getIdentifier()->getUsb(), 2);
  EXPECT_THAT(spec.getIdentifier()->getIndices(), ElementsAre(5));

  // A template made from an identifier spec designates that identifier.
  const SemanticIndexTemplate back(spec);
  EXPECT_EQ(back.getArt(), SemanticIndexTemplate::REFERENZ);
  // An empty state is enough here, because the identifier's numbers 2 and 5 are already fixed in
  // the element.
  EXPECT_EQ(toRtInternalIdentifier(back.getElement(), IterationState()),
            *spec.getIdentifier());
}

TEST(RangeForElementTest, ResolvesAgainstTheState) {
  const IterationState state({3, 2}, "K");
  const IterationRange range =
      rangeForElement(parseTemplate("F@e@e@1-20").getElement(), state);
  // Resolved wildcards give equal bounds (3 and 3, 2 and 2), so just the last level, 1 to 20, is
  // left to iterate.
  EXPECT_THAT(range.getLowerBounds(), ElementsAre(3, 2, 1));
  EXPECT_THAT(range.getUpperBounds(), ElementsAre(3, 2, 20));
  EXPECT_EQ(range.getFesterSchluesselText(), "K");
  // The range refers to the state by address, so the state must stay alive while getOuter() is in
  // use.
  EXPECT_EQ(range.getOuter(), &state);
  EXPECT_THAT(
      [&] {
        rangeForElement(parseTemplate("F@e@1").getElement(),
                           IterationState());
      },
      Throws<std::invalid_argument>());
}

}  // namespace
}  // namespace velkarrules_46_0

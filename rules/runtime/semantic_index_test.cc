#include "rules/runtime/semantic_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(SemanticIndexElementBuilderTest, BuildsTheReferencesOfGeneratedRules) {
  SemanticIndexElement element;
  EXPECT_EQ(element.getModus(), SemanticIndexElement::kKeinModus);

  SemanticIndexElementBuilder builder;
  builder.setName("2910121").setModus(true).setUsb(-1).addIndex(1).addIndex(1);
  builder.build(element);
  EXPECT_EQ(element.getName(), "2910121");
  EXPECT_EQ(element.getModus(), SemanticIndexElement::kRelativ);
  EXPECT_THAT(element.getUsb(), Pair(-1, -1));
  EXPECT_THAT(element.getIndices(), ElementsAre(Pair(1, 1), Pair(1, 1)));
  EXPECT_FALSE(element.isMehrere());

  SemanticIndexElement zeilen;
  builder.addIndexRange(1, 5).setModus(false).build(zeilen);
  EXPECT_TRUE(zeilen.isMehrere());
  EXPECT_EQ(zeilen.getModus(), SemanticIndexElement::kAbsolut);
  EXPECT_TRUE(SemanticIndexElement("x", {1, 3}, {}, {}, true, "", 0, false)
                  .isMehrere());

  // A template holding the first element, copied deep into a third one that
  // takes its other parts from the second.
  SemanticIndexElement verschachtelt;
  SemanticIndexElementBuilder()
      .fromElement(zeilen)
      .setTemplate(SemanticIndexTemplate{{element}})
      .setUseOuterState(true)
      .build(verschachtelt);
  EXPECT_EQ(verschachtelt.getIndices(), zeilen.getIndices());
  EXPECT_EQ(verschachtelt.getModus(), SemanticIndexElement::kAbsolut);
  EXPECT_TRUE(verschachtelt.isUseOuterState());
  ASSERT_EQ(verschachtelt.getTemplate().elemente.size(), 1u);
  EXPECT_EQ(verschachtelt.getTemplate().elemente[0].getName(), "2910121");
}

}  // namespace
}  // namespace velkarrules_46_0

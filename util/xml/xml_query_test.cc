/*
 * Checks query trees and the path notation, mostly through tables of cases. Patterns are written
 * as text and parsed, while the paths they are matched against are pushed step by step with
 * concrete positions. Printing a parsed path back with toString makes its step kinds visible.
 */
#include "util/xml/xml_query.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

namespace kavo::util::xml {
namespace {

// Leaves nameId at 0, so matching compares the names as texts.
XmlPath elements(std::initializer_list<std::pair<const char*, int32_t>> steps) {
  XmlPath path;
  for (const auto& [name, index] : steps) {
    path.push(name, index, XmlPathStep::kElement);
  }
  return path;
}

TEST(XmlQueryNodeTest, IndicesAndDeepCopies) {
  XmlQueryNode root;
  EXPECT_EQ(root.getPath(), "/");
  EXPECT_EQ(root.getNumber(), -1);
  XmlQueryNode child("a", 2);
  EXPECT_EQ(child.addChild(XmlQueryNode("x", -1)), 0u);
  EXPECT_EQ(root.addQuery(child), 0u);
  EXPECT_EQ(root.addQuery(XmlQueryNode("b", 1)), 1u);
  // child was copied into root before this line, so root's copy keeps one child; rootWith below
  // copies child afterwards and sees two.
  child.addChild(XmlQueryNode("late", -1));
  ASSERT_EQ(root.getChildren().size(), 2u);
  EXPECT_EQ(root.getChildren()[0].getChildren().size(), 1u);
  EXPECT_EQ(root.getChildren()[0].getNumber(), 2);

  const XmlQueryNode fromText("/a/b");
  ASSERT_EQ(fromText.getChildren().size(), 1u);
  EXPECT_EQ(fromText.getChildren()[0].getPath(), "/a/b");
  EXPECT_EQ(fromText.getChildren()[0].getNumber(), -1);
  EXPECT_EQ(XmlQueryNode::rootWith(child).getChildren()[0].getChildren().size(),
            2u);
}

TEST(XmlPathTest, Parse) {
  // "//Feld" splits into two empty tokens and "Feld"; the leading slash drops the first, the
  // second becomes the descendant step, printed "//" and followed by "/Feld". In "x[+3]tail" the
  // text after the bracket is dropped. The -1 in "x[-1]" equals the value for any position, so
  // none is printed.
  const struct {
    const char* text;
    const char* printed;
  } cases[] = {
      {"/", ""},
      {"a/b", "/a/b"},
      {"/a/b", "/a/b"},
      {"a//", "/a//"},
      {"//Feld", "///Feld"},
      {"/KavoBearbeiteVorgang[1]/FehlerRegelpruefung",
       "/KavoBearbeiteVorgang[1]/FehlerRegelpruefung"},
      {"SemantischerIndex/@name", "/SemantischerIndex/@name"},
      {"x[1", "/x[1"},
      {"x[-1]", "/x"},
      {"x[+3]tail", "/x[3]"},
      {"a/", "/a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(XmlPath::parsePath(c.text).toString(), c.printed);
  }
  const XmlPath attribute = XmlPath::parsePath("a/@n");
  ASSERT_EQ(attribute.size(), 2u);
  EXPECT_EQ(attribute.steps()[1].kind, XmlPathStep::kAttribute);
  EXPECT_EQ(attribute.steps()[1].name, "n");
  EXPECT_EQ(XmlPath::parsePath("x[1").steps()[0].name, "x[1");
  // boost::bad_lexical_cast derives from std::bad_cast; an empty position fails like a non-numeric
  // one.
  EXPECT_THAT([&] { XmlPath::parsePath("x[abc]"); },
              ::testing::Throws<std::bad_cast>());
  EXPECT_THAT([&] { XmlPath::parsePath("x[]"); },
              ::testing::Throws<std::bad_cast>());
}

TEST(XmlPathTest, Match) {
  XmlPath attributeOfA = elements({{"a", 1}});
  attributeOfA.push("a", -1, XmlPathStep::kAttribute);
  XmlPath elementNamedLikeAttribute = elements({{"a", 1}, {"n", 1}});
  XmlPath attributeN = elements({{"a", 1}});
  attributeN.push("n", -1, XmlPathStep::kAttribute);

  // "//" may stand for no level before a step but not at the end: "//b" fully matches the path b,
  // yet "a//" needs something below a. "a" against attributeOfA gives kInside because the
  // attribute is a step below the element, whatever its name. "/" has no steps, so it fully
  // matches only the empty path.
  const struct {
    const char* pattern;
    XmlPath path;
    int expected;
  } cases[] = {
      {"/a/b", elements({{"a", 1}, {"b", 2}}), XmlPath::kFull},
      {"/a/b", elements({{"a", 1}, {"b", 2}, {"c", 1}}), XmlPath::kInside},
      {"/a/b", elements({{"a", 1}}), XmlPath::kNoMatch},
      {"a[2]/b", elements({{"a", 1}, {"b", 1}}), XmlPath::kNoMatch},
      {"a[2]/b", elements({{"a", 2}, {"b", 1}}), XmlPath::kFull},
      {"B", elements({{"b", 1}}), XmlPath::kNoMatch},
      {"a", attributeOfA, XmlPath::kInside},
      {"a/@n", elementNamedLikeAttribute, XmlPath::kNoMatch},
      {"a/n", attributeN, XmlPath::kNoMatch},
      {"a/@n", attributeN, XmlPath::kFull},
      {"//b", elements({{"a", 1}, {"x", 1}, {"b", 1}}), XmlPath::kFull},
      {"//b", elements({{"b", 1}}), XmlPath::kFull},
      {"//b", elements({{"a", 1}, {"b", 1}, {"c", 1}}), XmlPath::kInside},
      {"a//", elements({{"a", 1}}), XmlPath::kNoMatch},
      {"a//", elements({{"a", 1}, {"b", 1}}), XmlPath::kFull},
      {"a//c//e", elements({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}}),
       XmlPath::kFull},
      {"/", elements({{"a", 1}}), XmlPath::kInside},
      {"/", XmlPath(), XmlPath::kFull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " vs " + c.path.toString());
    EXPECT_EQ(XmlPath::match(XmlPath::parsePath(c.pattern), c.path),
              c.expected);
  }
  EXPECT_TRUE(
      XmlPath::matchesFully(XmlPath::parsePath("a"), elements({{"a", 3}})));
}

TEST(XmlPathTest, ManyDescendantStepsStayFast) {
  std::string pattern;
  XmlPath path;
  // The pattern gets 80 steps and the path 81, so the table takes 6480 cells, where trying the
  // ways to place 40 x steps among 80 would explode. The final y rules out kFull.
  for (int i = 0; i < 40; ++i) {
    pattern += "//x";
    path.push("x", 1, XmlPathStep::kElement);
  }
  for (int i = 0; i < 40; ++i) path.push("x", 1, XmlPathStep::kElement);
  path.push("y", 1, XmlPathStep::kElement);
  EXPECT_EQ(XmlPath::match(XmlPath::parsePath(pattern), path),
            XmlPath::kInside);
}

TEST(XmlPathTest, DescendantMatchOverAVeryDeepPath) {
  XmlPath path;
  // A match that recursed once per step could exhaust the stack here. For "//a" the deepest a is
  // the parent of the final x, hence kInside.
  for (int i = 0; i < 1000000; ++i) path.push("a", 1, XmlPathStep::kElement);
  path.push("x", 1, XmlPathStep::kElement);
  EXPECT_EQ(XmlPath::match(XmlPath::parsePath("//x"), path), XmlPath::kFull);
  EXPECT_EQ(XmlPath::match(XmlPath::parsePath("a//y"), path),
            XmlPath::kNoMatch);
  EXPECT_EQ(XmlPath::match(XmlPath::parsePath("//a"), path), XmlPath::kInside);
}

TEST(XmlPathTest, AppendPushPop) {
  XmlPath joined =
      XmlPath::append(XmlPath::parsePath("/a"), XmlPath::parsePath("b/@c"));
  EXPECT_EQ(joined.toString(), "/a/b/@c");
  joined.pop();
  joined.pop();
  joined.pop();
  EXPECT_TRUE(joined.empty());
  // The fourth pop meets an empty path and must do nothing, since the unsigned size would
  // otherwise wrap.
  joined.pop();
  EXPECT_TRUE(joined.empty());
}

}  // namespace
}  // namespace kavo::util::xml

/*
 * Exercises XmlResultSet on records built by hand: first the static decode, which turns character
 * and entity references into text, then the getters that return decoded values or nested results.
 * The getters take a record by index or by path and answer a query without a match with empty
 * text, an empty list or a status, while a reference without digits throws. The last test covers
 * construction with an unknown encoding and with a given error status.
 */
#include "util/xml/xml_result_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kavo::util::xml {
namespace {

// One bad reference empties the whole result, so "x&foo;y" gives "" and not "xy". Named references
// also match in other letter cases, but the hexadecimal marker has to be a small x. U+1F600 lies
// above U+FFFF and comes back as U+FFFD, the bytes EF BF BD.
TEST(XmlResultSetTest, DecodesReferences) {
  const struct {
    const char* slice;
    const char* text;
  } cases[] = {
      {"a&amp;b&#x41;&#66;", "a&bAB"},
      {"&AMP;&Lt;&gt;&apos;&quot;", "&<>'\""},
      {"&#228;", "\xC3\xA4"},
      {"&#x20AC;", "\xE2\x82\xAC"},
      {"&#xE4;&#Xe4;", ""},
      {"x&#X41;y", ""},
      {"x&#1a;y", ""},
      {"x&foo;y", ""},
      {"x&am", ""},
      {"x&#12", ""},
      {"x&", ""},
      {"&#x1F600;", "\xEF\xBF\xBD"},
      {"<![CDATA[a]]>\r\n<b/>", "<![CDATA[a]]>\r\n<b/>"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slice);
    EXPECT_EQ(XmlResultSet::decode(c.slice), c.text);
  }
  // Decoded alone, the first reference of the "&#xE4;&#Xe4;" case succeeds, so the empty result
  // there comes from "&#X".
  EXPECT_EQ(XmlResultSet::decode("&#xE4;"), "\xC3\xA4");
}

TEST(XmlResultSetTest, ReferenceWithoutDigitsThrowsWithPath) {
  for (const char* slice : {"&#;", "&#x;"}) {
    SCOPED_TRACE(slice);
    EXPECT_THAT([&] { XmlResultSet::decode(slice); },
                ::testing::Throws<XmlResultSet::ParseException>());
  }
  std::vector<XmlResultNode> records(1);
  records[0].path = "/a/b";
  records[0].values = {"&#;"};
  const XmlResultSet result(records, "UTF-8");
  using ParseException = XmlResultSet::ParseException;
  const auto withPath = [](const std::string& expectedPath) {
    return ::testing::Property(&ParseException::getPath, expectedPath);
  };
  EXPECT_THAT(
      [&] { result.getValue(0); },
      ::testing::Throws<ParseException>(::testing::AllOf(
          withPath("/a/b"),
          ::testing::Property(&ParseException::what,
                              ::testing::StrEq("Fehler beim Aufloesen einer "
                                               "XML-Entitaet: Zeichen #0 nicht "
                                               "zulaessig bei ")))));
  EXPECT_THAT([&] { result.getValue(std::string_view("/a/b")); },
              ::testing::Throws<ParseException>(withPath("/a/b")));
  // getValues reports an empty path where getValue reports the record's own, so a handler can't
  // count on the path to find the record.
  EXPECT_THAT([&] { result.getValues(0); },
              ::testing::Throws<ParseException>(withPath("")));
}

TEST(XmlResultSetTest, QueriesWithoutMatches) {
  std::vector<XmlResultNode> records(1);
  records[0].path = "a";
  const XmlResultSet result(records, "UTF-8");
  EXPECT_FALSE(result.hasError());
  // Index 0 hits a record without values and index 5 lies past the single record; both have to
  // look the same to the caller.
  for (std::size_t index : {std::size_t{0}, std::size_t{5}}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(result.hasValue(index));
    EXPECT_EQ(result.getValue(index), "");
    EXPECT_TRUE(result.getValues(index).empty());
    EXPECT_TRUE(result.getResults(index).empty());
    EXPECT_EQ(result.getResult(index).getStatus(), 5);
    EXPECT_EQ(result.getResult(index).getMessage(), "No results");
    EXPECT_EQ(result.getCount(index), 0u);
  }
  EXPECT_EQ(result.getValue("missing"), "");
  EXPECT_EQ(result.getResult("missing").getStatus(), 5);
}

TEST(XmlResultSetTest, SubResultsAndPaths) {
  XmlResultNode child;
  child.path = "b";
  child.values = {"1"};
  XmlResultNode top;
  top.path = "/a";
  top.values = {"x", "y&lt;"};
  // Two match lists give two sub-results in the same order, and getResult on this record returns
  // the first of them.
  top.matchLists = {{child}, {XmlResultNode{"b", {"2"}, {}}}};
  const XmlResultSet result({top}, "UTF-8");
  EXPECT_EQ(result.getCount(0), 2u);
  EXPECT_EQ(result.getValues("/a"), (std::vector<std::string>{"x", "y<"}));
  const std::vector<XmlResultSet> subs = result.getResults(0);
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0].getValue(0), "1");
  EXPECT_EQ(subs[1].getValue("b"), "2");
  EXPECT_EQ(result.getResult("/a").getValue(0), "1");
}

TEST(XmlResultSetTest, UnknownEncodingAndErrorForms) {
  const XmlResultSet unknown({XmlResultNode{"a", {"v"}, {}}}, "NO-SUCH-CODE");
  EXPECT_EQ(unknown.getStatus(), 1);
  EXPECT_EQ(unknown.getMessage(),
            "Konnte Transcoder fuer \"NO-SUCH-CODE\" nicht initialisieren");
  EXPECT_EQ(unknown.getValue(0), "v");
  const XmlResultSet error(2, "kaputt");
  EXPECT_TRUE(error.hasError());
  EXPECT_EQ(error.getValue(0), "");
  // A status passed in wins over the 1 for an unknown encoding, so 3 stays, and the value remains
  // readable either way.
  const XmlResultSet partial(3, "m", {XmlResultNode{"a", {"v"}, {}}},
                             "NO-SUCH-CODE");
  EXPECT_EQ(partial.getStatus(), 3);
  EXPECT_EQ(partial.getValue(0), "v");
}

}  // namespace
}  // namespace kavo::util::xml

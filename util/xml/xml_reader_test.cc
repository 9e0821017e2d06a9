/*
 * Runs readXml and readXmlValue on small in-memory documents and checks the status, message and
 * decoded values that come back. Queries are numbered in the order they are added, and the tests
 * use that number as the index into the XmlResultSet. Result sets hold slices of the XML text, so
 * each document must outlive the result read from it: the fixture stores the texts it is given,
 * and tests that call readXml directly keep theirs in a local string. Those direct calls are
 * needed wherever an XmlReaderContext takes part, since the fixture passes a null one.
 */
#include "util/xml/xml_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavo::util::xml {
namespace {

class ReadXmlTest : public testing::Test {
 protected:
  // Keeps every document alive for the test, as result sets point into it.
  XmlResultSet read(std::string xml, const XmlQueryNode& queries,
                    const std::string& expectedEncoding = "UTF-8") {
    // A deque leaves its existing elements in place when it grows at the end, so slices from an
    // earlier read stay valid after a later one. A vector would move its strings, and a short
    // string keeps its characters inside the object itself.
    const std::string& kept = buffers_.emplace_back(std::move(xml));
    return readXml(kept.data(), kept.size(), queries, "", nullptr,
                   expectedEncoding);
  }

 private:
  std::deque<std::string> buffers_;
};

// The position in the list becomes the result index. An empty list gives a root without queries,
// for tests that look at nothing but the status.
XmlQueryNode queries(std::initializer_list<XmlQueryNode> list) {
  XmlQueryNode root;
  for (const XmlQueryNode& q : list) root.addQuery(q);
  return root;
}

TEST_F(ReadXmlTest, NoMatchesGiveEmptyValues) {
  const XmlResultSet result =
      read("<r><a>1</a></r>", queries({XmlQueryNode("/r/b", -1)}));
  EXPECT_EQ(result.getStatus(), 0);
  EXPECT_EQ(result.getMessage(), "");
  EXPECT_EQ(result.getValue(0), "");
  // getValue gives an empty string both for no match and for an empty match, so hasValue is what
  // tells the two apart.
  EXPECT_FALSE(result.hasValue(0));
}

// Reading a value resolves references and nothing else: child tags, comments and CDATA delimiters
// come back as they were written.
TEST_F(ReadXmlTest, ValuesAreRawSlicesDecodedOnRead) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<r><a>x &amp; <b>y</b><!--c--></a><e/><e></e>"
      "<t><![CDATA[<x>]]></t><u>\xC3\xA4&#228;</u></r>";
  const XmlResultSet result =
      read(xml, queries({XmlQueryNode("/r/a", -1), XmlQueryNode("r/e", -1),
                         XmlQueryNode("/r/t", -1), XmlQueryNode("/r/u", -1),
                         XmlQueryNode("/r/a/b", -1)}));
  ASSERT_EQ(result.getStatus(), 0) << result.getMessage();
  EXPECT_EQ(result.getValue(0), "x & <b>y</b><!--c-->");
  // Both spellings of an empty element count as a match with an empty slice, hence two entries.
  // The path "r/e" also shows that the leading slash may be left out.
  EXPECT_EQ(result.getValues(1), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(result.getValue(2), "<![CDATA[<x>]]>");
  // The first two bytes are copied as they are. The reference &#228; is code point 0xE4, which is
  // written as the same two UTF-8 bytes, so the character appears twice.
  EXPECT_EQ(result.getValue(3), "\xC3\xA4\xC3\xA4");
  EXPECT_EQ(result.getValue(4), "y");
}

// Each matched element gets its own sub-result, with one record per child query. Index 0 is "b"
// and index 1 is "@id" in every sub-result.
TEST_F(ReadXmlTest, ChildQueriesGetOneMatchListPerMatch) {
  XmlQueryNode a("/r/a", -1);
  a.addChild(XmlQueryNode("b", -1));
  a.addChild(XmlQueryNode("@id", -1));
  const XmlResultSet result = read(
      "<r><a id='1'><b>one</b></a><a id=\"2\"/><a><b>three</b><b>3b</b></a>"
      "</r>",
      queries({a}));
  ASSERT_EQ(result.getStatus(), 0) << result.getMessage();
  EXPECT_EQ(result.getCount(0), 3u);
  const std::vector<XmlResultSet> matches = result.getResults(0);
  ASSERT_EQ(matches.size(), 3u);
  EXPECT_EQ(matches[0].getValues(0), (std::vector<std::string>{"one"}));
  EXPECT_EQ(matches[0].getValue("@id"), "1");
  EXPECT_FALSE(matches[1].hasValue(0)) << "an a without b keeps its list";
  // The second element has no b, yet "@id" is still found at index 1, because the record for b is
  // present and merely empty.
  EXPECT_EQ(matches[1].getValue(1), "2");
  // Looks the record up by the text of the child query instead of its index.
  EXPECT_EQ(matches[2].getValues("b"),
            (std::vector<std::string>{"three", "3b"}));
}

// Child queries may reach deeper than one step. Their matches are collected per enclosing F, not
// per S, so both names and both values of the first F share one sub-result.
TEST_F(ReadXmlTest, NestedChildQueriesLandInTheEnclosingMatch) {
  XmlQueryNode errorQuery("/K[1]/F", -1);
  XmlQueryNode index("S", -1);
  errorQuery.addChild(XmlQueryNode("T", -1));
  errorQuery.addChild(XmlQueryNode("S/@name", -1));
  errorQuery.addChild(XmlQueryNode("S", -1));
  const XmlResultSet result = read(
      "<K><F><T>t1</T><S name='n1'>v1</S><S name='n2'>v2</S></F>"
      "<F><T>t2</T></F></K>",
      queries({errorQuery}));
  ASSERT_EQ(result.getStatus(), 0) << result.getMessage();
  const std::vector<XmlResultSet> matches = result.getResults(0);
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].getValue("T"), "t1");
  // "S/@name" and "S" are separate records at indexes 1 and 2. Entry k of one belongs to entry k
  // of the other here because each S has a name.
  EXPECT_EQ(matches[0].getValues(1), (std::vector<std::string>{"n1", "n2"}));
  EXPECT_EQ(matches[0].getValues(2), (std::vector<std::string>{"v1", "v2"}));
  EXPECT_EQ(matches[1].getValue("T"), "t2");
  // The second F has no S. Its record is empty and does not carry over n1 and n2 from the first.
  EXPECT_EQ(matches[1].getCount(2), 0u);
}

// The y between the first two x elements must not advance the position of x. If all siblings were
// counted, x[2] would miss, as the second x is the third child.
TEST_F(ReadXmlTest, SiblingPositionsCountSameNameOnly) {
  const XmlResultSet result =
      read("<r><x>1</x><y/><x>2</x><x>3</x></r>",
           queries({XmlQueryNode("/r/x[2]", -1), XmlQueryNode("//x", -1)}));
  EXPECT_EQ(result.getValues(0), (std::vector<std::string>{"2"}));
  EXPECT_EQ(result.getValues(1), (std::vector<std::string>{"1", "2", "3"}));
}

// Counts positions for 50 names that take turns under one parent. The text of each element is its
// round number, so the value read equals the position that was matched.
TEST_F(ReadXmlTest, SiblingPositionsAmongManyDistinctNames) {
  std::string xml = "<r>";
  for (int round = 1; round <= 3; ++round) {
    for (int name = 0; name < 50; ++name) {
      xml += "<n" + std::to_string(name) + ">" + std::to_string(round) + "</n" +
             std::to_string(name) + ">";
    }
  }
  xml += "</r>";
  const XmlResultSet result = read(
      xml,
      queries({XmlQueryNode("/r/n7[3]", -1), XmlQueryNode("/r/n45[2]", -1)}));
  // The third n7 comes after 2 * 50 + 7 = 107 siblings, and still has position 3 among its own
  // name.
  EXPECT_EQ(result.getValues(0), (std::vector<std::string>{"3"}));
  EXPECT_EQ(result.getValues(1), (std::vector<std::string>{"2"}));
}

// Covers white space and line ends around the equals sign, both kinds of quotes, and the other
// kind of quote inside a value.
TEST_F(ReadXmlTest, AttributeValuesAreRawBetweenTheirQuotes) {
  const XmlResultSet result =
      read("<r\t\n  a = \"x&amp;'y\"\r\n b='\t\"z\"'><c k=\"\"/></r>",
           queries({XmlQueryNode("/r/@a", -1), XmlQueryNode("/r/@b", -1),
                    XmlQueryNode("/r/c/@k", -1)}));
  ASSERT_EQ(result.getStatus(), 0) << result.getMessage();
  EXPECT_EQ(result.getValue(0), "x&'y");
  // The tab survives because the value is cut from the source text. An XML parser reports white
  // space in attribute values as plain spaces.
  EXPECT_EQ(result.getValue(1), "\t\"z\"");
  // An empty attribute is a match with an empty slice, unlike an attribute that is absent.
  EXPECT_TRUE(result.hasValue(2));
  EXPECT_EQ(result.getValue(2), "");
}

// The attributes u and w and the element y stand before queried ones, so skipping them must still
// leave the scan at the right place for a, b and z.
TEST_F(ReadXmlTest, UnqueriedNamesAreScannedPastButNotRecorded) {
  const std::string xml =
      "<r u='0' a=\"1\"><x w='2' b='3'/><y>4</y><z>5</z></r>";
  const XmlResultSet named =
      read(xml, queries({XmlQueryNode("/r/@a", -1), XmlQueryNode("/r/x/@b", -1),
                         XmlQueryNode("/r/z", -1)}));
  ASSERT_EQ(named.getStatus(), 0) << named.getMessage();
  EXPECT_EQ(named.getValues(0), std::vector<std::string>{"1"});
  EXPECT_EQ(named.getValues(1), std::vector<std::string>{"3"});
  EXPECT_EQ(named.getValues(2), std::vector<std::string>{"5"});
  // A path ending in a descendant step reaches every attribute and element
  // below r, whatever its name.
  const XmlResultSet below = read(xml, queries({XmlQueryNode("/r//", -1)}));
  ASSERT_EQ(below.getStatus(), 0) << below.getMessage();
  // The attributes of r come first, then those of x, then the empty text of x itself, then y and
  // z. The element r is not among its own descendants.
  EXPECT_EQ(below.getValues(0),
            (std::vector<std::string>{"0", "1", "2", "3", "", "4", "5"}));
}

// The attribute d exists only through its ATTLIST default, so the tag holds no text for it. The
// element's content contains a quoted "q", which a search running past the end of the tag would
// take for the value.
TEST_F(ReadXmlTest, DefaultedAttributeDoesNotReadBeyondItsTag) {
  const XmlResultSet result = read(
      "<!DOCTYPE r [<!ATTLIST r d CDATA \"dflt\">]><r k='1'>text \"q\"</r>",
      queries({XmlQueryNode("/r/@d", -1), XmlQueryNode("/r/@k", -1)}));
  ASSERT_EQ(result.getStatus(), 0) << result.getMessage();
  EXPECT_EQ(result.getValue(0), "");
  EXPECT_EQ(result.getValue(1), "1");
}

TEST_F(ReadXmlTest, LimitsAndEarlyStop) {
  // The syntax error after the first match is never reached.
  const std::string xml = "<r><a>1</a><a>2</a><b>3</b><oops></r>";
  // Both limits are met once b has ended, so reading stops before the unclosed oops element and
  // the status stays 0. The second a is passed over because its limit is used up.
  const XmlResultSet stopped =
      read(xml, queries({XmlQueryNode("/r/a", 1), XmlQueryNode("/r/b", 1)}));
  EXPECT_EQ(stopped.getStatus(), 0) << stopped.getMessage();
  EXPECT_EQ(stopped.getValues(0), (std::vector<std::string>{"1"}));
  EXPECT_EQ(stopped.getValue(1), "3");

  // A limit of 0 counts as met from the start. It does not hold up the early stop, which again
  // happens after b.
  const XmlResultSet zero =
      read(xml, queries({XmlQueryNode("/r/a", 0), XmlQueryNode("/r/b", 1)}));
  EXPECT_EQ(zero.getStatus(), 0) << zero.getMessage();
  EXPECT_FALSE(zero.hasValue(0)) << "a limit of 0 never records";
  EXPECT_EQ(zero.getValue(1), "3");

  // The limit is 1 as before, but the child query rules out the early stop, so the syntax error is
  // reached and reported as status 3.
  XmlQueryNode withChild("/r/a", 1);
  withChild.addChild(XmlQueryNode("x", 1));
  EXPECT_EQ(read(xml, queries({withChild})).getStatus(), 3)
      << "trees with child queries are read to the end";
}

// A syntax error does not discard what was matched before it. Element a has ended and keeps its
// value, while b has no end tag and so records nothing.
TEST_F(ReadXmlTest, TruncatedDocumentKeepsEarlierMatches) {
  const XmlResultSet result =
      read("<r>\n<a>1</a>\n<b>2",
           queries({XmlQueryNode("/r/a", -1), XmlQueryNode("/r/b", -1)}));
  EXPECT_EQ(result.getStatus(), 3);
  // rfind with start position 0 can only match at the very beginning, so a result of 0 means the
  // message starts with this text. The line number 3 is checked, the column is left open.
  EXPECT_EQ(result.getMessage().rfind(
                "Fehler beim Einlesen der XML-Daten in Zeile 3 Spalte ", 0),
            0u)
      << result.getMessage();
  EXPECT_NE(result.getMessage().find(". Nachricht: \""), std::string::npos);
  EXPECT_EQ(result.getMessage().back(), '"');
  EXPECT_EQ(result.getValue(0), "1");
  EXPECT_FALSE(result.hasValue(1));
}

// The declared encoding is compared with the expected one, ignoring case and surrounding blanks. A
// document that declares none passes, and an empty expectation accepts any of the declarations
// used here.
TEST_F(ReadXmlTest, EncodingCheck) {
  const struct {
    const char* name;
    std::string xml;
    std::string expected;
    int status;
  } cases[] = {
      {"LowerCaseDeclaration", "<?xml version='1.0' encoding='utf-8'?><r/>",
       "UTF-8", 0},
      {"BlanksAroundExpected", "<?xml version='1.0' encoding='UTF-8'?><r/>",
       " UTF-8\t", 0},
      {"NoDeclaration", "<r/>", "UTF-8", 0},
      {"DeclarationWithoutEncoding", "<?xml version='1.0'?><r/>", "UTF-8", 0},
      {"Mismatch", "<?xml version='1.0' encoding='ISO-8859-1'?><r/>", "UTF-8",
       1},
      {"Utf16Declared", "<?xml version='1.0' encoding='UTF-16'?><r/>", "UTF-8",
       1},
      {"NoExpectation", "<?xml version='1.0' encoding='ISO-8859-1'?><r/>", "",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const XmlResultSet result = read(c.xml, queries({}), c.expected);
    EXPECT_EQ(result.getStatus(), c.status) << result.getMessage();
  }
  const XmlResultSet mismatch =
      read("<?xml version='1.0' encoding='ISO-8859-1'?><r><a>x</a></r>",
           queries({XmlQueryNode("/r/a", -1)}));
  EXPECT_EQ(mismatch.getMessage(),
            "Falsches Encoding der XML-Daten: \"ISO-8859-1\". Erwartetes "
            "Encoding ist \"UTF-8\"");
  // A mismatch yields no values, even though the document itself is well formed and contains /r/a.
  EXPECT_FALSE(mismatch.hasValue(0));
}

TEST_F(ReadXmlTest, DeclaredEncodingIsUsedWithoutExpectation) {
  const XmlResultSet result =
      read("<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE4</r>",
           queries({XmlQueryNode("/r", -1)}), "");
  ASSERT_EQ(result.getStatus(), 0) << result.getMessage();
  // The single byte 0xE4 comes back unchanged and is not converted to UTF-8, so the caller has to
  // know the encoding of its own buffer.
  EXPECT_EQ(result.getValue(0), "\xE4") << "values stay in the buffer's bytes";
  // In UTF-8, 0xE4 starts a three-byte sequence, and the "<" after it cannot continue one.
  EXPECT_EQ(read("<r>\xE4</r>", queries({}), "UTF-8").getStatus(), 3)
      << "forced UTF-8 rejects the byte";
}

// With a context path, each call returns the values of one stretch of the document, and the next
// call goes on where the last one stopped. The same buffer, query and context must be passed every
// time.
TEST_F(ReadXmlTest, ContextPathReadsPieceByPiece) {
  const std::string xml =
      "<r><h>head</h><i><v>1</v></i><i><v>2</v></i><t>tail</t></r>";
  const XmlQueryNode query =
      queries({XmlQueryNode("/r/h", -1), XmlQueryNode("//v", -1),
               XmlQueryNode("/r/t", -1)});
  XmlReaderContext context;
  const XmlResultSet first =
      readXml(xml.data(), xml.size(), query, "/r/i", &context, "UTF-8");
  EXPECT_EQ(first.getValue(0), "head");
  // The first call stops at the first i, so it has the head but no v yet.
  EXPECT_FALSE(first.hasValue(1));
  EXPECT_TRUE(context.hasMore());

  const XmlResultSet second =
      readXml(xml.data(), xml.size(), query, "/r/i", &context, "UTF-8");
  EXPECT_FALSE(second.hasValue(0));
  // The second call delivers the content of the first i alone. Values from earlier calls are not
  // repeated, which is why the head is missing here.
  EXPECT_EQ(second.getValues(1), (std::vector<std::string>{"1"}));

  const XmlResultSet third =
      readXml(xml.data(), xml.size(), query, "/r/i", &context, "UTF-8");
  // No further i follows, so the last stretch holds the second i together with the rest of the
  // document, and hasMore turns false.
  EXPECT_EQ(third.getValues(1), (std::vector<std::string>{"2"}));
  EXPECT_EQ(third.getValue(2), "tail");
  EXPECT_EQ(third.getStatus(), 0);
  EXPECT_FALSE(context.hasMore());

  // A call after the end is allowed. It reports status 0 without values and does not start over.
  const XmlResultSet after =
      readXml(xml.data(), xml.size(), query, "/r/i", &context, "UTF-8");
  EXPECT_EQ(after.getStatus(), 0);
  EXPECT_FALSE(after.hasValue(2));
}

TEST_F(ReadXmlTest, ContextAbandonedMidParseIsReleased) {
  const std::string xml = "<r><i/><i/></r>";
  // Held by pointer so that the test decides when the context is destroyed, namely while its parse
  // is still unfinished. Nothing is checked afterwards, as the point is that the destructor copes
  // with that state.
  auto context = std::make_unique<XmlReaderContext>();
  readXml(xml.data(), xml.size(), queries({}), "/r/i", context.get(), "");
  EXPECT_TRUE(context->hasMore());
  context.reset();
}

// Each bad input must come back as a status with a message, not as an exception or a crash. Which
// error status it is stays open.
TEST_F(ReadXmlTest, MalformedInputEndsInAStatus) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "<d>";
  // The two NUL cases pass their length explicitly, 10 and 5 bytes, because a string built from a
  // plain literal would end at the NUL. In InvalidUtf8, 0xC3 needs a continuation byte from 0x80
  // to 0xBF, and 0x28 is not one.
  const struct {
    const char* name;
    std::string xml;
  } cases[] = {
      {"Empty", ""},
      {"NotXml", "hello"},
      {"NulByte", std::string("<r>a\0b</r>", 10)},
      {"NulInTag", std::string("<r\0/>", 5)},
      {"InvalidUtf8", "<r>\xC3\x28</r>"},
      {"UnknownEncodingDeclared",
       "<?xml version='1.0' encoding='X-BOGUS'?><r/>"},
      {"UnclosedAttribute", "<r a='x></r>"},
      {"DeepUnclosed", deep},
      {"TwoRoots", "<r/><r/>"},
      {"MismatchedEnd", "<r><a></b></r>"},
      {"UndeclaredEntity", "<r>&nope;</r>"},
      {"BadCharRef", "<r>&#0;</r>"},
  };
  XmlQueryNode a("//a", -1);
  a.addChild(XmlQueryNode("@x", -1));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs each case with a required encoding and again with none, since an encoding mismatch can
    // end a read before the syntax is looked at.
    for (const char* expected : {"UTF-8", ""}) {
      SCOPED_TRACE(expected);
      const XmlResultSet result = read(c.xml, queries({a}), expected);
      EXPECT_NE(result.getStatus(), 0);
      EXPECT_FALSE(result.getMessage().empty());
    }
  }
}

TEST_F(ReadXmlTest, HugeAttributeAndDeepWellFormedNesting) {
  // One attribute value of 1,048,576 bytes, which must come back whole.
  const std::string big(1 << 20, 'v');
  const XmlResultSet attribute =
      read("<r a='" + big + "'/>", queries({XmlQueryNode("/r/@a", -1)}));
  EXPECT_EQ(attribute.getValue(0), big);

  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<d>";
  deep += "x";
  for (int i = 0; i < 5000; ++i) deep += "</d>";
  const XmlResultSet nested = read(deep, queries({XmlQueryNode("//d", 1)}));
  EXPECT_EQ(nested.getStatus(), 0) << nested.getMessage();
  // The innermost d contains just "x", while the outer ones contain further tags. A match is
  // recorded when its element ends, so the limit of 1 goes to the innermost element.
  EXPECT_EQ(nested.getValue(0), "x");
}

// Fixes the exact boundary of maxDepth: with a limit of 4, four open levels pass and the fifth is
// refused. An empty element counts as a level too, so four open tags plus one empty tag are one
// too many.
TEST(ReadXmlDepthTest, ContextMaxDepthRefusesDeeperNesting) {
  const auto repeat = [](const char* part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
  };
  const struct {
    const char* name;
    std::string xml;
    int32_t status;
  } cases[] = {
      {"AtTheLimit", repeat("<d>", 4) + repeat("</d>", 4),
       XmlResultSet::kStatusOk},
      {"OneDeeper", repeat("<d>", 5) + repeat("</d>", 5),
       XmlResultSet::kStatusSyntaxError},
      // The empty element's end leaves its parent open.
      {"EmptyOneDeeper", repeat("<d>", 4) + "<d/>" + repeat("</d>", 4),
       XmlResultSet::kStatusSyntaxError},
      // Refused at the first level past the limit, long before the end.
      {"HugeUnclosed", repeat("<a>", 100000),
       XmlResultSet::kStatusSyntaxError},
  };
  XmlQueryNode root;
  root.addQuery(XmlQueryNode("//d", -1));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XmlReaderContext context;
    context.maxDepth = 4;
    const XmlResultSet result =
        readXml(c.xml.data(), c.xml.size(), root, "", &context, "");
    EXPECT_EQ(result.getStatus(), c.status) << result.getMessage();
    // Neither a finished nor a refused parse leaves anything to continue.
    EXPECT_FALSE(context.hasMore());
    if (c.status != XmlResultSet::kStatusOk) {
      EXPECT_THAT(result.getMessage(), testing::HasSubstr("tiefer als 4"));
      // The refusal comes while going down, before any d has ended, so no match has been recorded
      // yet.
      EXPECT_EQ(result.getCount(0), 0u);
    }
  }
}

// Each entity from e1 to e9 refers ten times to the one before it. Fully expanded, e9 would be
// 10^9 copies of "lol", about 3 billion characters, so the parse has to be cut off early.
TEST_F(ReadXmlTest, EntityExpansionIsBounded) {
  std::string xml = "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e0 'lol'>";
  for (int i = 1; i < 10; ++i) {
    xml += "<!ENTITY e" + std::to_string(i) + " '";
    for (int k = 0; k < 10; ++k) xml += "&e" + std::to_string(i - 1) + ";";
    xml += "'>";
  }
  xml += "]><r>&e9;</r>";
  const auto start = std::chrono::steady_clock::now();
  const XmlResultSet result = read(xml, queries({XmlQueryNode("/r", -1)}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(result.getStatus(), 3);
  EXPECT_NE(result.getMessage().find("entity expansions"), std::string::npos)
      << result.getMessage();
  // Element r had not ended when the parse was cut off, so it has no value.
  EXPECT_FALSE(result.hasValue(0));
}

// The limit on entity expansion must not count predefined entities and character references. The
// body has 5000 pairs, each decoding to "&A", which gives 10000 bytes.
TEST_F(ReadXmlTest, PredefinedEntitiesAreNotLimited) {
  std::string body;
  for (int i = 0; i < 5000; ++i) body += "&amp;&#65;";
  const XmlResultSet result =
      read("<r>" + body + "</r>", queries({XmlQueryNode("/r", -1)}));
  ASSERT_EQ(result.getStatus(), 0) << result.getMessage();
  EXPECT_EQ(result.getValue(0).size(), 10000u);
}

// Values are slices located by the parser's source offsets, which must stay
// byte offsets of the buffer whatever precedes the value: multi-byte
// characters, line ends the parser normalises, a byte order mark, another
// declared encoding, namespace declarations, entity references, long texts
// across the parser's reading blocks. Elements from an entity's replacement
// text have no place in the buffer and read as empty.
TEST_F(ReadXmlTest, SlicesStayExactWhateverPrecedesThem) {
  // 70000 characters in 140000 bytes: an offset counted in characters would be 70000 too small for
  // everything after this text.
  const std::string longUmlauts = [] {
    std::string s;
    for (int i = 0; i < 70000; ++i) s += "\xC3\xA4";
    return s;
  }();
  // 40000 line ends of two bytes each. Counting them as the single line feed that the parser
  // reports would put later offsets 40000 bytes too low.
  const std::string longCrlf = [] {
    std::string s;
    for (int i = 0; i < 40000; ++i) s += "x\r\n";
    return s;
  }();
  // Paths are given in UTF-8 even for the Latin-1 document, while its values keep their single
  // bytes. Steps compare names without prefix, so in the Namespaces case p:c is the first c and
  // the plain c is the second.
  const struct {
    const char* name;
    std::string xml;
    std::string encoding;
    std::vector<std::string> paths;
    std::vector<std::string> values;  // first value of each path
  } cases[] = {
      {"MultiByteNames",
       "<r><\xC3\xA4 k='\xC3\xBC'>\xC3\xB6</\xC3\xA4><a x=\"\xE2\x82\xAC\">"
       "\xC3\x9F&#x20AC;</a></r>",
       "UTF-8",
       {"/r/\xC3\xA4", "/r/\xC3\xA4/@k", "/r/a", "/r/a/@x"},
       {"\xC3\xB6", "\xC3\xBC", "\xC3\x9F\xE2\x82\xAC", "\xE2\x82\xAC"}},
      {"CrLfLineEnds",
       "<?xml version='1.0'?>\r\n<r>\r\n<a>1\r\n2</a>\r\n<b\r\nk='x\r\ny'\r\n"
       "m='z'/>\r\n</r>\r\n",
       "UTF-8",
       {"/r/a", "/r/b/@k", "/r/b/@m"},
       {"1\r\n2", "x\r\ny", "z"}},
      {"ByteOrderMark",
       "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>"
       "<r a='1'><b>2</b></r>",
       "UTF-8",
       {"/r/@a", "/r/b"},
       {"1", "2"}},
      {"ByteOrderMarkNoDeclaration", "\xEF\xBB\xBF<r a='1'><b>2</b></r>", "",
       {"/r/@a", "/r/b"},
       {"1", "2"}},
      {"ByteOrderMarkBlanksAroundExpected",
       "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>"
       "<r a='1'><b>2</b></r>",
       " UTF-8\t",
       {"/r/@a", "/r/b"},
       {"1", "2"}},
      {"Latin1Declared",
       "<?xml version='1.0' encoding='ISO-8859-1'?><r\xE4 k='\xF6'>"
       "<a>\xE4\xFC</a><b k='\xDF'>x</b></r\xE4>",
       "",
       {"/r\xC3\xA4/@k", "/r\xC3\xA4/a", "/r\xC3\xA4/b/@k", "/r\xC3\xA4/b"},
       {"\xF6", "\xE4\xFC", "\xDF", "x"}},
      {"PrologBeforeRoot",
       "<?xml version='1.0'?>\n<!-- c -->\n<?pi data?>\n<!DOCTYPE r>\n"
       "<r a='1'/>",
       "UTF-8",
       {"/r/@a", "/r"},
       {"1", ""}},
      {"Namespaces",
       "<p:r xmlns:p='urn:p' xmlns='urn:d' p:a='1' b='2'><p:c>v</p:c>"
       "<c q:z='3' xmlns:q='urn:q'>w</c></p:r>",
       "UTF-8",
       {"/r/@a", "/r/@b", "/r/c", "/r/c[2]", "/r/c[2]/@z"},
       {"1", "2", "v", "w", "3"}},
      {"ReferencesAndCdata",
       "<r a='&lt;&#x41;&quot;'><t>&lt;<![CDATA[&amp;]]>&#228;</t>"
       "<u><![CDATA[</u>]]></u></r>",
       "UTF-8",
       {"/r/@a", "/r/t", "/r/u"},
       {"<A\"", "<<![CDATA[&]]>\xC3\xA4", "<![CDATA[</u>]]>"}},
      {"WhiteSpaceAroundChildren",
       "<r><a>\r\n\t<b k='>'/> \r\n</a><c> x </c></r>", "UTF-8",
       {"/r/a", "/r/a/b/@k", "/r/c"},
       {"\r\n\t<b k='>'/> \r\n", ">", " x "}},
      {"InternalEntities",
       "<!DOCTYPE r [<!ENTITY e \"<x k='q'>1</x>\"><!ENTITY f 'tx'>]>"
       "<r>&e;<a k='v'>2</a><c>&f;</c><d m='6'>4</d><w>&e;&f;<v n='7'/></w>"
       "</r>",
       "UTF-8",
       {"/r/x", "/r/x/@k", "/r/a/@k", "/r/a", "/r/d/@m", "/r/w/v/@n"},
       {"", "", "v", "2", "6", "7"}},
      {"AfterLongMultiByteText",
       "<r><p>" + longUmlauts + "</p><a k='\xC3\xA9'>\xC3\xBC</a></r>",
       "UTF-8",
       {"/r/a", "/r/a/@k"},
       {"\xC3\xBC", "\xC3\xA9"}},
      {"AfterLongCrLfText",
       "<r><p>" + longCrlf + "</p><a k='v'>\r\n1</a></r>",
       "UTF-8",
       {"/r/a", "/r/a/@k"},
       {"\r\n1", "v"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XmlQueryNode root;
    for (const std::string& path : c.paths) {
      root.addQuery(XmlQueryNode(path, -1));
    }
    const XmlResultSet result = read(c.xml, root, c.encoding);
    // An ASSERT leaves the whole test function, so the cases after a failing one are not run.
    ASSERT_EQ(result.getStatus(), 0) << result.getMessage();
    for (std::size_t i = 0; i < c.paths.size(); ++i) {
      // getValue resolves references inside CDATA as well, which is why the ReferencesAndCdata
      // case expects a plain "&" between the CDATA delimiters.
      EXPECT_EQ(result.getValue(i), c.values[i]) << c.paths[i];
    }
  }
}

// The shortcut returns the first of several matches and an empty string for none. Errors are
// thrown with the path in the message instead of being returned as a status.
TEST(ReadXmlValueTest, FirstValueOrError) {
  const std::string xml = "<r><a>1</a><a>2</a><c><![CDATA[&#;]]></c></r>";
  EXPECT_EQ(readXmlValue(xml.data(), xml.size(), "/r/a"), "1");
  EXPECT_EQ(readXmlValue(xml.data(), xml.size(), "/r/b"), "");
  // Inside CDATA the text "&#;" is legal XML, so the parse succeeds. The failure comes later from
  // decoding, which does not treat CDATA specially and finds a reference without digits.
  EXPECT_THAT(
      [&] { readXmlValue(xml.data(), xml.size(), "/r/c"); },
      ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
          "Fehler beim Lesen der XML-Daten (XPath: /r/c): Fehler beim "
          "Aufloesen einer XML-Entitaet: Zeichen #0 nicht zulaessig bei ")));
  // Here the parse itself fails, and the same prefix is followed by the syntax error with its
  // line.
  const std::string broken = "<r><a>";
  EXPECT_THAT(
      [&] { readXmlValue(broken.data(), broken.size(), "/r/a"); },
      ::testing::ThrowsMessage<std::runtime_error>(::testing::StartsWith(
          "Fehler beim Lesen der XML-Daten (XPath: /r/a): Fehler beim "
          "Einlesen der XML-Daten in Zeile 1")));
}

}  // namespace
}  // namespace kavo::util::xml

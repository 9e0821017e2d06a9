/*
 * Exercises the merging of result codes, the collecting of errors, hints and ticket values, and
 * the result XML in both directions. The XML tests fill a ProcessingResult, write it under the
 * flags of a TestControlData and look for fragments in the text; the round trip then reads the
 * text back and compares the entries. The writing calls pass a null host context, so the default
 * limits apply. The reading test uses hand-made texts and a recording host that catches log lines.
 */
#include "comp/kavovyt2/pipeline/processing_result.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"
#include "util/xml/xml_reader.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::ThrowsMessage;
using testing::TestControlData;

// Fills every field and puts markup characters and line ends into the text and an index value, so
// that a lost field or a missed escape shows up in the comparison.
RuleMessage fullMessage(const std::string& ticket, const std::string& id) {
  return RuleMessage(ticket, "2910001", "2", "1", "12",
                     {{"Einkunftsart", "2"}, {"Betrieb", "A & B\r<x>"}}, "3",
                     "PK-1", "/ESt1A/Regel", id,
                     "Text mit \"Zeichen\" & <>\rZeile\r\nZeile");
}

// The search resumes one character after each hit, so overlapping hits count too. A part without
// its closing bracket, such as "<Erfolg", also matches the empty element and one with attributes.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

TEST(CombineResultTest, HardErrorWinsOverFindingsOverHints) {
  // Precedence is not numeric: 610001002 beats the larger 610001003 in either order, and of two
  // hard errors the earlier stays, so 610001017 followed by 610001032 gives 610001017.
  const struct {
    int32_t a, b, expected;
  } cases[] = {
      {0, 0, 0},
      {0, 610001003, 610001003},
      {610001003, 0, 610001003},
      {610001003, 610001002, 610001002},
      {610001002, 610001003, 610001002},
      {610001002, 0, 610001002},
      {610001002, 610001017, 610001017},
      {610001017, 610001002, 610001017},
      {610001017, 610001032, 610001017},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(combineResult(c.a, c.b), c.expected) << c.a << ", " << c.b;
  }
  EXPECT_TRUE(isResultWritten(0));
  EXPECT_TRUE(isResultWritten(610001002));
  EXPECT_TRUE(isResultWritten(610001003));
  EXPECT_FALSE(isResultWritten(610001017));
}

TEST(ProcessingResultTest, EntriesByCodeTicketValuesAndBounds) {
  testing::TestCall call;
  ProcessingResult& result = call.result;
  result.addFehler("T1", 10422, call.context);
  result.setTelenummer("ABC", "T1");
  // The ticket already has a value, so XYZ is dropped. An empty string counts as a value as well,
  // which is why 9198 does not replace it below.
  result.setTelenummer("XYZ", "T1");
  result.setOrdnungsbegriff("", "T1");
  result.setOrdnungsbegriff("9198", "T1");
  EXPECT_EQ(result.getFehler(0),
            RuleMessage("T1", "", "", "", "", {}, "", "", "", "10422",
                        "Meldung 10422"));
  EXPECT_THAT(result.getTelenummern(), ElementsAre(Pair("T1", "ABC")));
  EXPECT_THAT(result.getOrdnungsbegriffe(), ElementsAre(Pair("T1", "")));
  EXPECT_THAT([&] { result.getFehler(1); },
              ThrowsMessage<std::out_of_range>("invalid vector subscript"));
  EXPECT_THAT([&] { result.getHinweis(0); },
              ThrowsMessage<std::out_of_range>("invalid vector subscript"));
}

TEST(ResultXmlTest, RoundTripKeepsEveryField) {
  ProcessingResult result;
  result.addFehler(fullMessage("T1", "E1"));
  result.addFehler(RuleMessage("", "", "", "", "", {}, "", "", "", "E2", ""));
  result.addHinweis(fullMessage("T2", "H1"));
  result.addHinweis(RuleMessage("", "F", "", "", "", {}, "", "", "", "H2", "x"));
  TestControlData controlData;
  const std::string xml = writeResultXml(nullptr, controlData, result);
  EXPECT_THAT(xml, HasSubstr("<Nutzdatenticket>-</Nutzdatenticket>"));
  // Four entries give three ticket elements: T1, T2 and the "-" put in for the error without a
  // ticket. The hint without a ticket gets no element.
  EXPECT_EQ(count(xml, "<Nutzdatenticket>"), 3u);
  EXPECT_EQ(count(xml, "<Erfolg"), 0u);
  // A CR is a character reference, which end-of-line handling leaves a CR.
  EXPECT_THAT(xml, HasSubstr("&lt;&gt;&#13;Zeile&#13;\nZeile</Text>"));
  EXPECT_THAT(xml, HasSubstr("\">A &amp; B&#13;&lt;x&gt;</SemantischerIndex>"));
  // Well-formed and UTF-8: the reader takes it with that encoding.
  EXPECT_FALSE(util::xml::readXml(xml.data(), xml.size(),
                                  util::xml::XmlQueryNode("/KavoBearbeiteVorgang"),
                                  "", nullptr, "UTF-8")
                   .hasError());

  const ProcessingResult back = readResultXml(xml);
  ASSERT_EQ(back.getAnzahlFehler(), 2u);
  ASSERT_EQ(back.getAnzahlHinweise(), 2u);
  EXPECT_EQ(back.getFehler(0), result.getFehler(0));
  // Reading does not turn the "-" back into an empty ticket, so the expected error has to carry
  // it.
  RuleMessage ohneTicket = result.getFehler(1);
  ohneTicket.nutzdatenticket = "-";
  EXPECT_EQ(back.getFehler(1), ohneTicket);
  EXPECT_EQ(back.getHinweis(0), result.getHinweis(0));
  EXPECT_EQ(back.getHinweis(1), result.getHinweis(1));
}

TEST(ResultXmlTest, LimitsAndFlagsDecideWhatIsWritten) {
  ProcessingResult result;
  // Ids E0 to E24 exceed the limit of 20 by five: E19 is the last one written, E20 the first left
  // out.
  for (int i = 0; i < 25; ++i) {
    result.addFehler(RuleMessage("T", "", "", "", "", {}, "", "", "", "E" + std::to_string(i), ""));
  }
  result.setTelenummer("ABC", "T");
  TestControlData controlData;
  std::string xml = writeResultXml(nullptr, controlData, result);
  EXPECT_EQ(count(xml, "<FehlerRegelpruefung>"), 20u);
  EXPECT_THAT(xml, HasSubstr("<FachlicheFehlerId>E19<"));
  EXPECT_THAT(xml, ::testing::Not(HasSubstr("<FachlicheFehlerId>E20<")));
  // Errors not wanted: success is written although errors exist.
  controlData.errors = false;
  xml = writeResultXml(nullptr, controlData, result);
  EXPECT_EQ(count(xml, "<FehlerRegelpruefung>"), 0u);
  EXPECT_THAT(xml, HasSubstr("<Erfolg>"));
  EXPECT_THAT(xml, HasSubstr("<Telenummer>ABC</Telenummer>"));
  // Without this flag the success element stays but loses its details, even though a TeleNummer is
  // recorded.
  controlData.detailA = false;
  xml = writeResultXml(nullptr, controlData, result);
  EXPECT_THAT(xml, HasSubstr("<Erfolg/>"));
}

// A single ticket needs no attribute; with two, each value names its ticket so that they can be
// told apart. Empty values differ: the empty TeleNummer of T2 is still written, an empty
// Ordnungsbegriff is left out.
TEST(ResultXmlTest, ErfolgWithOneTicketOrSeveral) {
  TestControlData controlData;
  ProcessingResult one;
  one.setTelenummer("ABC", "T1");
  one.setOrdnungsbegriff("", "T1");
  std::string xml = writeResultXml(nullptr, controlData, one);
  EXPECT_THAT(xml, HasSubstr("<Telenummer>ABC</Telenummer>"));
  EXPECT_THAT(xml, ::testing::Not(HasSubstr("Ordnungsbegriff")));

  ProcessingResult two;
  two.setTelenummer("ABC", "T1");
  two.setTelenummer("", "T2");
  two.setOrdnungsbegriff("9198ABCA18ABC", "T1");
  two.setOrdnungsbegriff("", "T2");
  xml = writeResultXml(nullptr, controlData, two);
  EXPECT_THAT(xml, HasSubstr("<Telenummer nutzdatenticket=\"T1\">ABC</Telenummer>"));
  EXPECT_THAT(xml, HasSubstr("<Telenummer nutzdatenticket=\"T2\"></Telenummer>"));
  EXPECT_THAT(xml, HasSubstr("<Ordnungsbegriff nutzdatenticket=\"T1\">"
                             "9198ABCA18ABC</Ordnungsbegriff>"));
  EXPECT_EQ(count(xml, "<Ordnungsbegriff"), 1u);
}

TEST(ResultXmlTest, ReadingEdgeCases) {
  testing::RecordingHost host;
  EXPECT_EQ(readResultXml("").getAnzahlFehler(), 0u);
  // The index entry has no name and is dropped, while the error around it is kept.
  const ProcessingResult ohneNamen = readResultXml(
      "<KavoBearbeiteVorgang><FehlerRegelpruefung><SemantischerIndex>1"
      "</SemantischerIndex><Text>t</Text></FehlerRegelpruefung>"
      "<Erfolg><Telenummer>ABC</Telenummer></Erfolg></KavoBearbeiteVorgang>");
  ASSERT_EQ(ohneNamen.getAnzahlFehler(), 1u);
  EXPECT_TRUE(ohneNamen.getFehler(0).semantischerIndex.empty());
  EXPECT_TRUE(ohneNamen.getTelenummern().empty());

  // Well-formed, but nested far deeper than any result.
  std::string deep = "<KavoBearbeiteVorgang>";
  for (int i = 0; i < 40000; ++i) deep += "<Hinweis>";
  for (int i = 0; i < 40000; ++i) deep += "</Hinweis>";
  deep += "</KavoBearbeiteVorgang>";
  // The first text has balanced tags and fails on depth alone; the second ends with elements open,
  // and the third has a character reference without a number.
  for (const std::string& broken :
       {deep, std::string("<KavoBearbeiteVorgang><Hinweis>"),
        std::string("<KavoBearbeiteVorgang><Hinweis><Text>&#;</Text></Hinweis>"
                    "</KavoBearbeiteVorgang>")}) {
    // The nested text runs to some 760000 characters, so the trace shows just its start.
    SCOPED_TRACE(broken.substr(0, 40));
    // ElementsAre demands exactly one level-4 line per text, so lines from the previous input must
    // go.
    host.clear();
    EXPECT_THAT([&] { readResultXml(broken); },
                ThrowsMessage<XmlError>("Fehler beim Einlesen des XML-Dokuments"));
    EXPECT_THAT(host.at(4), ElementsAre(HasSubstr(
                                "Fehler beim Einlesen des Ergebnis-XML-Dokuments")));
  }
}

}  // namespace
}  // namespace kavo::vyt2

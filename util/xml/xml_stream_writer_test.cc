/*
 * Runs short call sequences against a writer on a fresh string and compares the complete text, so
 * a stray line break or a lost bracket fails a test too. Sequences that succeed go through the
 * helper write, while the tests for exceptions build string and writer themselves, as they check
 * the message or the text left behind. Auto-formatting is on only in the first two tests; the
 * later ones cover namespaces, escaping, attribute placement and text elements on unformatted
 * output.
 */
#include "util/xml/xml_stream_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kavo::util::xml {
namespace {

// Returns what the calls left behind and ends nothing itself, so a sequence that stops at a
// pending tag yields text without the closing ">".
std::string write(bool autoFormatting,
                  const std::function<void(XmlStreamWriter&)>& calls) {
  std::string out;
  XmlStreamWriter writer(out, "UTF-8", autoFormatting);
  calls(writer);
  return out;
}

// Has one child with text and one without, so that both ways of finishing a tag occur. Only a is
// still open when writeEndDocument runs.
void sampleDocument(XmlStreamWriter& w) {
  w.writeStartDocument();
  w.writeStartElement("a");
  w.writeTextElement("b", "x");
  w.writeEmptyElement("c");
  w.writeEndDocument();
}

// Even with auto-formatting on, the declaration gets no line break before it, since nothing has
// been written yet, and none after it, since line breaks are put in front of the next piece.
TEST(XmlStreamWriterTest, DeclarationStartsTheDocument) {
  EXPECT_EQ(write(true, [](XmlStreamWriter& w) { w.writeStartDocument(); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

TEST(XmlStreamWriterTest, AutoFormattingLayout) {
  // The end tag of a gets its own line because children came before it, while b holds only text
  // and keeps its end tag beside it.
  EXPECT_EQ(write(true, sampleDocument),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n\t<b>x</b>"
            "\r\n\t<c/>\r\n</a>");
  EXPECT_EQ(write(false, sampleDocument),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>x</b><c/></a>");
  // With a and b open, c is indented by two tabs. Once c has ended, the end tag of b goes on its
  // own line at one tab. Starting d resets the child flag, so its end tag follows directly.
  EXPECT_EQ(write(true,
                  [](XmlStreamWriter& w) {
                    w.writeStartElement("a");
                    w.writeStartElement("b");
                    w.writeStartElement("c");
                    w.writeCharacters("t");
                    w.writeEndElement();
                    w.writeEndElement();
                    w.writeStartElement("d");
                    w.writeEndElement();
                    w.writeEndElement();
                  }),
            "<a>\r\n\t<b>\r\n\t\t<c>t</c>\r\n\t</b>\r\n\t<d></d>\r\n</a>");
}

// The declaration precedes k because startElement writes it along with the tag name, before a
// writeAttribute call can run. It is used up by a, so b gets none.
TEST(XmlStreamWriterTest, DefaultNamespaceOnFirstElementOnly) {
  EXPECT_EQ(write(false,
                  [](XmlStreamWriter& w) {
                    w.setDefaultNamespace("urn:x");
                    w.writeStartElement("a");
                    w.writeAttribute("k", "v");
                    w.writeStartElement("b");
                    w.writeEndDocument();
                  }),
            "<a xmlns=\"urn:x\" k=\"v\"><b></b></a>");
  EXPECT_EQ(write(false,
                  [](XmlStreamWriter& w) {
                    w.setDefaultNamespace("urn:x");
                    // The default namespace is set but counts as declared already, so the tag
                    // stays bare.
                    w.setDefaultNamespaceWritten(true);
                    w.writeEmptyElement("a");
                    w.writeEndDocument();
                  }),
            "<a/>");
}

TEST(XmlStreamWriterTest, Escaping) {
  // Holds the characters that appendEscaped replaces, plus an apostrophe and a two-byte UTF-8
  // character, which have to pass unchanged in both places.
  const std::string text = "a\"<b>&'\t\n\r\xC3\xA4";
  EXPECT_EQ(write(false,
                  [&](XmlStreamWriter& w) {
                    w.writeEmptyElement("e");
                    w.writeAttribute("v", text);
                    w.writeEndDocument();
                  }),
            "<e v=\"a&quot;&lt;b&gt;&amp;'&#9;&#10;&#13;\xC3\xA4\"/>");
  // In character data the double quote, TAB and LF stay as they are, but CR still becomes a
  // reference.
  EXPECT_EQ(write(false,
                  [&](XmlStreamWriter& w) {
                    w.writeStartElement("e");
                    w.writeCharacters(text);
                    w.writeEndElement();
                  }),
            "<e>a\"&lt;b&gt;&amp;'\t\n&#13;\xC3\xA4</e>");
  // The instruction and the comment have their own end marks replaced inside the text, while the
  // DTD and raw text go out as given. The sequence is no well-formed document, and the writer
  // doesn't object.
  EXPECT_EQ(write(false,
                  [](XmlStreamWriter& w) {
                    w.writeProcessingInstruction("pi", "a?>b");
                    w.writeComment("x-->y");
                    w.writeDTD("a");
                    w.writeRaw("<&>");
                  }),
            "<?pi a?&gt;b?><!--x--&gt;y--><!DOCTYPE a><&>");
}

TEST(XmlStreamWriterTest, AttributePlacementAndErrors) {
  // After writeEmptyElement the attribute belongs to b, not to the enclosing a, whose tag was
  // finished when b began.
  EXPECT_EQ(write(false,
                  [](XmlStreamWriter& w) {
                    w.writeStartElement("a");
                    w.writeEmptyElement("b");
                    w.writeAttribute("k", "v");
                    w.writeEndElement();
                  }),
            "<a><b k=\"v\"/></a>");

  const char* kNoElement =
      "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden "
      "ist";
  // Three ways to have no open tag: nothing was started, text has finished the start tag, or the
  // element has ended.
  const std::function<void(XmlStreamWriter&)> failing[] = {
      [](XmlStreamWriter& w) { w.writeAttribute("k", "v"); },
      [](XmlStreamWriter& w) {
        w.writeStartElement("a");
        w.writeCharacters("t");
        w.writeAttribute("k", "v");
      },
      [](XmlStreamWriter& w) {
        w.writeStartElement("a");
        w.writeEndElement();
        w.writeAttribute("k", "v");
      },
  };
  for (const auto& calls : failing) {
    // calls refers to an array element, so the pointer difference is the index of the case, 0 to
    // 2.
    SCOPED_TRACE(::testing::Message() << "case " << &calls - failing);
    std::string out;
    XmlStreamWriter writer(out, "UTF-8", false);
    EXPECT_THAT([&] { calls(writer); },
                ::testing::ThrowsMessage<XmlStreamWriterException>(
                    ::testing::StrEq(kNoElement)));
  }
}

TEST(XmlStreamWriterTest, EndElementWithoutOpenElementThrows) {
  std::string out;
  XmlStreamWriter writer(out, "UTF-8", false);
  // An empty element is not put on the stack, so there is nothing to end. writeEndElement finishes
  // the pending tag before it checks the stack, which is why "/>" is in the text despite the
  // exception.
  writer.writeEmptyElement("a");
  EXPECT_THAT(
      [&] { writer.writeEndElement(); },
      ::testing::ThrowsMessage<XmlStreamWriterException>(::testing::StrEq(
          "Fehler beim schreiben eines Elementendes: Es gibt kein "
          "offenes Element.")));
  EXPECT_EQ(out, "<a/>") << "output before the exception is kept";
}

TEST(XmlStreamWriterTest, TextElementVariants) {
  // With empty text, a still appears as an empty element, while b leaves no trace.
  EXPECT_EQ(write(false,
                  [](XmlStreamWriter& w) {
                    w.writeStartElement("p");
                    w.writeTextElement("a", "");
                    w.writeTextElementIfNotEmpty("b", "");
                    w.writeTextElementIfNotEmpty("c", "x");
                    w.writeEndElement();
                  }),
            "<p><a/><c>x</c></p>");
  // Nothing written at all: the pending start tag stays open.
  EXPECT_EQ(write(false,
                  [](XmlStreamWriter& w) {
                    w.writeStartElement("p");
                    w.writeTextElementIfNotEmpty("b", "");
                    w.writeAttribute("k", "v");
                  }),
            "<p k=\"v\"");
}

TEST(XmlStreamWriterTest, NamespacePrefixes) {
  // The default URI gives a bare a, and "urn:p" becomes p for both the attribute and the element
  // b. setPrefix alone declares nothing, hence the writeNamespace call. The prefix q was not
  // registered and its URI is not looked up, so it is written as passed.
  EXPECT_EQ(write(false,
                  [](XmlStreamWriter& w) {
                    w.setDefaultNamespace("urn:d");
                    w.setPrefix("p", "urn:p");
                    w.writeStartElement("urn:d", "a");
                    w.writeNamespace("p", "urn:p");
                    w.writeAttribute("urn:p", "k", "1");
                    w.writeTextElement("urn:p", "b", "t");
                    w.writeEmptyElement("q", "urn:ignored", "c");
                    w.writeAttribute("q", "urn:ignored", "k", "2");
                    w.writeEndDocument();
                  }),
            "<a xmlns=\"urn:d\" xmlns:p=\"urn:p\" p:k=\"1\"><p:b>t</p:b>"
            "<q:c q:k=\"2\"/></a>");

  const std::function<void(XmlStreamWriter&)> unknown[] = {
      [](XmlStreamWriter& w) { w.writeStartElement("urn:u", "a"); },
      [](XmlStreamWriter& w) { w.writeEmptyElement("urn:u", "a"); },
      [](XmlStreamWriter& w) {
        w.writeStartElement("a");
        w.writeAttribute("urn:u", "k", "v");
      },
      [](XmlStreamWriter& w) {
        // A URI registered with an empty prefix is rejected just like one that was not registered.
        w.setPrefix("", "urn:u");
        w.writeStartElement("urn:u", "a");
      },
  };
  for (const auto& calls : unknown) {
    SCOPED_TRACE(::testing::Message() << "case " << &calls - unknown);
    std::string out;
    XmlStreamWriter writer(out, "UTF-8", false);
    EXPECT_THAT([&] { calls(writer); },
                ::testing::ThrowsMessage<XmlStreamWriterException>(
                    ::testing::StrEq("Namensraum nicht gefunden")));
  }
}

}  // namespace
}  // namespace kavo::util::xml

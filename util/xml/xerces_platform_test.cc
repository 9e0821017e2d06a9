/*
 * Parses small documents held in memory and checks what text comes out of a SafeSax2Reader. The
 * fixture writes files containing SECRET to a temporary directory, parse() runs one document
 * through a fresh reader, and CollectingHandler gathers the text. If SECRET shows up in that text,
 * the reader has opened a file named by the document.
 */
#include "util/xml/xerces_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLException.hpp>

#include "util/xml/transcoding.h"

namespace kavo::util::xml {
namespace {

// Collects all character data; throws on fatal errors.
class CollectingHandler : public xercesc::DefaultHandler {
 public:
  void characters(const XMLCh* chars, XMLSize_t length) override {
    // Xerces may deliver one run of text in several calls, so the pieces are appended.
    text += transcodeToUtf8(chars, static_cast<int64_t>(length), holder,
                            kTranscodeFallback);
  }
  void fatalError(const xercesc::SAXParseException& e) override { throw e; }

  TranscoderHolder holder;
  std::string text;
};

class SafeSax2ReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kavo_xerces_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ + "/secret.txt") << "SECRET";
    std::ofstream(dir_ + "/ext.dtd") << "<!ENTITY f 'SECRET'>";
  }
  void TearDown() override {
    std::remove((dir_ + "/secret.txt").c_str());
    std::remove((dir_ + "/ext.dtd").c_str());
    rmdir(dir_.c_str());
  }

  // Parses `xml` and returns the character data seen (parse errors are
  // ignored: only what reached the handler counts).
  std::string parse(const std::string& xml) {
    SafeSax2Reader reader;
    CollectingHandler handler;
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    xercesc::MemBufInputSource source(
        reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "test");
    // SAXParseException comes from fatalError above, XMLException from Xerces itself; neither
    // derives from the other.
    try {
      reader->parse(source);
    } catch (const xercesc::SAXParseException&) {
    } catch (const xercesc::XMLException&) {
    }
    return handler.text;
  }

  std::string dir_;
};

TEST_F(SafeSax2ReaderTest, ExternalEntitiesAreNeverOpened) {
  // The first two name secret.txt as a general entity, by URL and by plain path. The last two
  // reach ext.dtd, through a parameter entity and as the external subset; f would expand to SECRET
  // only if that DTD were read.
  const std::string cases[] = {
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + dir_ +
          "/secret.txt\">]><r>[&e;]</r>",
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + dir_ + "/secret.txt\">]><r>&e;</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dir_ +
          "/ext.dtd\"> %p;]>"
          "<r>&f;</r>",
      "<!DOCTYPE r SYSTEM \"" + dir_ + "/ext.dtd\"><r>&f;</r>",
  };
  for (const std::string& xml : cases) {
    SCOPED_TRACE(xml);
    EXPECT_EQ(parse(xml).find("SECRET"), std::string::npos);
  }
  // Without this, a reader that delivered no text at all would pass the loop above.
  EXPECT_EQ(parse("<!DOCTYPE r [<!ENTITY e 'inner'>]><r>&e;</r>"), "inner")
      << "internal entities still expand";
}

TEST_F(SafeSax2ReaderTest, ReaderIsConfiguredSafely) {
  SafeSax2Reader reader;
  using xercesc::XMLUni;
  EXPECT_FALSE(reader->getFeature(XMLUni::fgXercesLoadExternalDTD));
  EXPECT_TRUE(
      reader->getFeature(XMLUni::fgXercesDisableDefaultEntityResolution));
  EXPECT_FALSE(reader->getFeature(XMLUni::fgSAX2CoreValidation));
  EXPECT_NE(reader->getProperty(XMLUni::fgXercesSecurityManager), nullptr);
  EXPECT_TRUE(reader->getFeature(XMLUni::fgXercesCalculateSrcOfs));
}

// The expansion limit counts declared entities only.
TEST_F(SafeSax2ReaderTest, ReferencesToPredefinedEntitiesAreNotCounted) {
  std::string text;
  std::string expected;
  // 50 rounds give 100 references, far above the limit of 20; character 228 is U+00E4, in UTF-8
  // the bytes C3 A4.
  for (int i = 0; i < 50; ++i) {
    text += "&amp;&#228;";
    expected += "&\xC3\xA4";
  }
  EXPECT_EQ(parse("<r>" + text + "</r>"), expected);
}

}  // namespace
}  // namespace kavo::util::xml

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
  std::string parse(const std::string& xml,
                    SafeSax2Reader::Scanner scanner =
                        SafeSax2Reader::Scanner::kConforming) {
    SafeSax2Reader reader(scanner);
    CollectingHandler handler;
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    xercesc::MemBufInputSource source(
        reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "test");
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
    EXPECT_EQ(parse(xml, SafeSax2Reader::Scanner::kWellFormedness)
                  .find("SECRET"),
              std::string::npos);
  }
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

// The well-formedness scanner has no expansion limit: it expands nothing but
// the predefined entities and character references, which it would count.
TEST_F(SafeSax2ReaderTest, WellFormednessScannerReadsReferencesWithoutLimit) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    text += "&amp;&#228;";
    expected += "&\xC3\xA4";
  }
  EXPECT_EQ(parse("<r>" + text + "</r>",
                  SafeSax2Reader::Scanner::kWellFormedness),
            expected);
  EXPECT_EQ(parse("<r>" + text + "</r>"), expected);
  EXPECT_EQ(parse("<!DOCTYPE r [<!ENTITY e 'inner'>]><r>&e;</r>",
                  SafeSax2Reader::Scanner::kWellFormedness),
            "")
      << "declared entities are unknown to it";
}

TEST(MayUseWellFormednessScannerTest, TakesOnlyUtf8LookingTextsWithoutDoctype) {
  using namespace std::string_literals;
  const struct {
    std::string name;
    std::string xml;
    bool expected;
  } cases[] = {
      {"declaration", "<?xml version=\"1.0\"?><r/>", true},
      {"no declaration", "<r>!</r>", true},
      {"byte order mark", "\xEF\xBB\xBF<r/>", true},
      {"comment", "<!-- ! --><r><![CDATA[x]]></r>", true},
      {"doctype", "<!DOCTYPE r><r/>", false},
      {"doctype later", "<r/><!DOCTYPE r>", false},
      {"doctype in comment", "<r><!-- <!DOCTYPE r> --></r>", false},
      {"utf-16 without mark", "<\0r\0/\0>\0"s, false},
      {"utf-16 mark", "\xFF\xFE<\0r\0/\0>\0"s, false},
      {"leading blank", " <r/>", false},
      {"single byte", "<", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mayUseWellFormednessScanner(c.xml), c.expected) << c.name;
  }
}

TEST(IsAsciiCompatibleEncodingTest, KnowsTheCommonSingleByteEncodings) {
  for (const char* name :
       {"UTF-8", " utf-8 ", "US-ASCII", "ISO-8859-1", "iso-8859-15",
        "Windows-1252"}) {
    EXPECT_TRUE(isAsciiCompatibleEncoding(name)) << name;
  }
  for (const char* name : {"UTF-16", "IBM037", "ISO-8859-2", "UTF-32", ""}) {
    EXPECT_FALSE(isAsciiCompatibleEncoding(name)) << name;
  }
}

}  // namespace
}  // namespace kavo::util::xml

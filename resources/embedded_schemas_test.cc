#include "resources/embedded_schemas.h"
#include "resources/embedded_print_template.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kavo::resources {
namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = KAVO_RESOURCES_SOURCE_DIR;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Inflates exactly `compressed` bytes into at most `raw` bytes; fails the test
// unless the stream ends exactly there.
std::string inflateEntry(const unsigned char* data, uint32_t compressed,
                         uint32_t raw) {
  std::string out(raw + 1, '\0');
  z_stream zs{};
  EXPECT_EQ(inflateInit(&zs), Z_OK);
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = compressed;
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(zs.avail_in, 0u) << "stream shorter than its compressed size";
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return out;
}

int findEntry(const std::string& name) {
  for (int i = 0; kSchemaData[i] != nullptr; ++i) {
    if (name == kSchemaNames[i]) return i;
  }
  return -1;
}

std::string inflated(const std::string& name) {
  const int i = findEntry(name);
  if (i < 0) return {};
  return inflateEntry(kSchemaData[i], kSchemaCompressedSizes[i],
                      kSchemaRawSizes[i]);
}

TEST(EmbeddedSchemasTest, TableHoldsBothSchemasAndEndsWithNullEntry) {
  EXPECT_STREQ(kSchemaNames[0], "velkar11_eds_000002_extern.xsd");
  EXPECT_STREQ(kSchemaNames[1], "eds_000002_11.xsd");
  EXPECT_EQ(kSchemaNames[2], nullptr);
  EXPECT_EQ(kSchemaData[2], nullptr);
  EXPECT_EQ(kSchemaCompressedSizes[2], 0u);
  EXPECT_EQ(kSchemaRawSizes[2], 0u);
}

TEST(EmbeddedSchemasTest, EachEntryInflatesToItsSourceFileOfTheRawSize) {
  for (int i = 0; kSchemaData[i] != nullptr; ++i) {
    SCOPED_TRACE(kSchemaNames[i]);
    const std::string text = inflateEntry(
        kSchemaData[i], kSchemaCompressedSizes[i], kSchemaRawSizes[i]);
    EXPECT_EQ(text.size(), kSchemaRawSizes[i]);
    EXPECT_LT(kSchemaCompressedSizes[i], kSchemaRawSizes[i]);
    EXPECT_EQ(text, readFile(fs::path(kSourceDir) / kSchemaNames[i]));
  }
}

TEST(EmbeddedSchemasTest, TextsAreLatin1XsdInTheDeclarationNamespace) {
  for (int i = 0; kSchemaData[i] != nullptr; ++i) {
    SCOPED_TRACE(kSchemaNames[i]);
    const std::string text = inflated(kSchemaNames[i]);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0),
              0u);
    EXPECT_NE(text.find("targetNamespace=\"http://www.kavo.example/velkarxml/"
                        "schema/v11\""),
              std::string::npos);
    EXPECT_NE(text.find("elementFormDefault=\"qualified\""), std::string::npos);
    EXPECT_NE(text.find("attributeFormDefault=\"unqualified\""),
              std::string::npos);
    // German annotations: umlauts as single Latin-1 bytes, no UTF-8 pairs.
    EXPECT_NE(text.find('\xFC'), std::string::npos);  // u umlaut
    EXPECT_EQ(text.find('\xC3'), std::string::npos);
  }
  const std::string envelope = inflated("velkar11_eds_000002_extern.xsd");
  for (const char* location :
       {"../../../VelkarBasisSchema/Schema/th000011_extern.xsd",
        "../../../VelkarBasisSchema/Schema/ndh000011.xsd",
        "./eds_000002_11.xsd"}) {
    EXPECT_NE(envelope.find("<xs:include schemaLocation=\"" +
                            std::string(location) + "\""),
              std::string::npos)
        << location;
  }
}

// Lays the inflated schemas out the way the envelope's include paths expect,
// with test stand-ins for the two base schemas that the library does not
// carry, and validates declarations against them with xmllint.
class SchemaValidationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("xmllint --version > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "xmllint not installed";
    }
    std::string templ =
        (fs::temp_directory_path() / "kavo_schemas_XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root_ = templ;
    schema_dir_ = root_ / "a" / "b" / "c";
    fs::create_directories(schema_dir_);
    fs::create_directories(root_ / "VelkarBasisSchema" / "Schema");
    for (int i = 0; kSchemaData[i] != nullptr; ++i) {
      writeFile(schema_dir_ / kSchemaNames[i], inflated(kSchemaNames[i]));
    }
    const fs::path testdata = fs::path(kSourceDir) / "testdata";
    for (const char* stub : {"th000011_extern.xsd", "ndh000011.xsd"}) {
      fs::copy_file(testdata / stub,
                    root_ / "VelkarBasisSchema" / "Schema" / stub);
    }
    declaration_ = readFile(testdata / "eds_declaration.xml");
    ASSERT_FALSE(declaration_.empty());
  }

  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
  }

  int xmllint(const std::string& arguments) {
    const std::string command =
        "xmllint --nonet --noout " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
  }

  // Exit status of validating `document` against the envelope schema.
  int validate(const std::string& document) {
    const fs::path file = root_ / "declaration.xml";
    writeFile(file, document);
    return xmllint("--schema '" +
                   (schema_dir_ / "velkar11_eds_000002_extern.xsd").string() +
                   "' '" + file.string() + "'");
  }

  fs::path root_;
  fs::path schema_dir_;
  std::string declaration_;
};

TEST_F(SchemaValidationTest, XmllintAcceptsBothInflatedTexts) {
  for (int i = 0; kSchemaData[i] != nullptr; ++i) {
    EXPECT_EQ(xmllint("'" + (schema_dir_ / kSchemaNames[i]).string() + "'"), 0)
        << kSchemaNames[i];
  }
}

TEST_F(SchemaValidationTest, ValidDeclarationIsAccepted) {
  EXPECT_EQ(validate(declaration_), 0);
}

struct InvalidCase {
  const char* name;
  const char* from;
  const char* to;
};

class InvalidDeclarationTest
    : public SchemaValidationTest,
      public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(InvalidDeclarationTest, IsRejected) {
  const InvalidCase& c = GetParam();
  std::string document = declaration_;
  const size_t at = document.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  document.replace(at, std::string(c.from).size(), c.to);
  EXPECT_NE(validate(document), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidDeclarationTest,
    ::testing::Values(
        InvalidCase{"FeldNrTooShort", "nr=\"0100401\"", "nr=\"100401\""},
        InvalidCase{"FeldIndexZero", "index=\"1\"", "index=\"0\""},
        InvalidCase{"FeldIndexAbove99", "index=\"99\"", "index=\"100\""},
        InvalidCase{"FeldWertMissing", " wert=\"5\"", ""},
        InvalidCase{"FeldWertEmpty", "wert=\"5\"", "wert=\"\""},
        InvalidCase{"FeldLfdNrTooLarge", "lfdNr=\"99999\"", "lfdNr=\"100000\""},
        InvalidCase{"UsbWithoutFeld",
                    "<Feld nr=\"-100401\" index=\"99\" lfdNr=\"99999\" "
                    "wert=\"x\" alias=\"a1\"/>",
                    ""},
        InvalidCase{"UnknownUnterfallart", "unterfallart=\"10\"",
                    "unterfallart=\"11\""},
        InvalidCase{"UnknownVorgang", "vorgang=\"01\"", "vorgang=\"02\""},
        InvalidCase{"UnknownOrdNrArt", "ordNrArt=\"S\"", "ordNrArt=\"X\""},
        InvalidCase{"StNrOfTwelveDigits", "9198012345678", "919801234567"},
        InvalidCase{"StNrWithLowerCaseEnd", "9198012345678",
                    "91980123456ab"},
        InvalidCase{"IdOfTenDigits", "<ID>12345678901", "<ID>1234567890"},
        InvalidCase{"ErstelldatumMonth13", "20190131", "20191331"},
        InvalidCase{"ErstellzeitHour24", "235959", "245959"},
        InvalidCase{"AbsPlzOfFourDigits", "12345<", "1234<"},
        InvalidCase{"BescheidMissing", " bescheid=\"ja\"", ""},
        InvalidCase{"VersionZero", "version=\"2\"", "version=\"0\""},
        InvalidCase{"TwoNutzdatenbloecke", "</Nutzdatenblock>",
                    "</Nutzdatenblock><Nutzdatenblock/>"},
        InvalidCase{"FeldInUnqualifiedNamespace", "<Feld nr=\"0100401\"",
                    "<Feld xmlns=\"\" nr=\"0100401\""}),
    [](const ::testing::TestParamInfo<InvalidCase>& info) {
      return std::string(info.param.name);
    });

TEST(EmbeddedPrintTemplate, InflatesToTheSourceWithTheBuildsSizes) {
  ASSERT_STREQ(kPrintTemplateNames[0], "2018_34a.xml");
  EXPECT_EQ(kPrintTemplateNames[1], nullptr);
  const std::string source = readFile(fs::path(kSourceDir) / "2018_34a.xml");
  EXPECT_EQ(kPrintTemplateRawSizes[0], source.size());
  EXPECT_EQ(inflateEntry(kPrintTemplateData[0], kPrintTemplateCompressedSizes[0],
                         kPrintTemplateRawSizes[0]),
            source);
}

}  // namespace
}  // namespace kavo::resources

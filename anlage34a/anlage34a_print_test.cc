#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "anlage34a/anlage34a_data_processing_service.h"
#include "anlage34a/data_type_properties_34a.h"
#include "anlage34a/plugin_info.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "platform/api/testing/host_fakes.h"
#include "platform/print/haru_print_engine.h"
#include "resources/embedded_print_template.h"

namespace kavo::anlage34a {
namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

class Converter : public plugin2::PrintConverter {
 public:
  int32_t formatSteuernummer(const std::string& in, std::string& out) override {
    out = in;
    return 0;
  }
  int32_t getFinanzamtName(const std::string&, std::string& name1,
                           std::string& name2, std::string&, std::string&,
                           std::string&, int32_t) override {
    name1 = "Finanzamt";
    name2 = "Musterstadt";
    return 0;
  }
  int32_t convertToBescheidEWAz(const std::string&, std::string&) override {
    return 1;
  }
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of a PDF as pdftotext gives it.
std::string pdfText(const fs::path& pdf) {
  const fs::path out = pdf.string() + ".txt";
  const std::string command =
      "pdftotext -layout '" + pdf.string() + "' '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) return "";
  return readFile(out);
}

class PrintTest : public ::testing::Test {
 protected:
  PrintTest() : folder_(fs::temp_directory_path() / "kavo34a_print_test") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    plugin2::testing::fakeHost().lines.clear();
  }
  ~PrintTest() override { fs::remove_all(folder_); }

  // A request holding the bundled example, read by the service.
  std::unique_ptr<plugin2::testing::FakeRequest> readExample() {
    auto request = std::make_unique<plugin2::testing::FakeRequest>(
        readFile(fs::path(KAVO_EXAMPLES_DIR) / "anlage34a_2018_eds.xml"));
    EXPECT_EQ(service_.readEds(*request, nullptr), 0);
    return request;
  }

  fs::path folder_;
  bool deleted_ = false;
  Anlage34aDataProcessingService service_{
      new plugin2::testing::FlagContext(&deleted_), kProperties34a,
      *getValidator(),
      {resources::kPrintTemplateData[0],
       resources::kPrintTemplateCompressedSizes[0],
       resources::kPrintTemplateRawSizes[0]}};
  Converter converter_;
};

TEST_F(PrintTest, ExamplePrintsItsHeadingsFieldsAndPageNumbers) {
  auto request = readExample();
  request->printParameters.pdfDateiname = "Erkl.pdf";
  host::print::HaruPrintEngine engine({folder_});
  ASSERT_EQ(service_.print(*request, converter_, engine), 0);
  ASSERT_EQ(engine.writtenFiles().size(), 1u);
  const fs::path pdf = engine.writtenFiles().front();
  EXPECT_EQ(pdf.filename(), "Erkl.pdf");
  const std::string text = pdfText(pdf);
  EXPECT_THAT(text, HasSubstr("Anlage 34a"));
  EXPECT_THAT(text, HasSubstr("Betriebsbezeichnung"));
  EXPECT_THAT(text, HasSubstr("Bäckerei"));
  EXPECT_THAT(text, HasSubstr("Seite 2 von 5"));
  EXPECT_THAT(text, HasSubstr("185.000"));
  EXPECT_THAT(text, HasSubstr("Ende des Ausdrucks"));
}

TEST_F(PrintTest, NoTaxCasesIsAnErrorAndPrintsNothing) {
  plugin2::testing::FakeRequest request("");
  host::print::HaruPrintEngine engine({folder_});
  EXPECT_EQ(service_.print(request, converter_, engine), 610001001);
  EXPECT_TRUE(engine.writtenFiles().empty());
}

}  // namespace
}  // namespace kavo::anlage34a

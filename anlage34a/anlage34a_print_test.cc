#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "anlage34a/anlage34a_data_processing_service.h"
#include "anlage34a/data_type_properties_34a.h"
#include "anlage34a/plugin_info.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "comp/kavovyt2/print/expressions/bedingungen.h"
#include "comp/kavovyt2/print/fixations/erkl_vorbereitung.h"
#include "comp/kavovyt2/print/iterator_attendants.h"
#include "platform/api/testing/host_fakes.h"
#include "platform/print/haru_print_engine.h"
#include "resources/embedded_print_template.h"

namespace kavo::anlage34a {
namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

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
  PrintTest() {
    converter_.finanzamtName = {"Finanzamt", "Musterstadt"};
    std::string pattern =
        (fs::temp_directory_path() / "kavo34a_print_test_XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    folder_ = made == nullptr ? fs::temp_directory_path() : fs::path(made);
    plugin2::testing::fakeHost().lines.clear();
  }
  ~PrintTest() override { fs::remove_all(folder_); }

  // A request holding the bundled example, read by the service; with
  // `rows`, the first person's group of taking-over persons has that many.
  std::unique_ptr<plugin2::testing::FakeRequest> readExample(int rows = 3) {
    std::string xml =
        readFile(fs::path(KAVO_EXAMPLES_DIR) / "anlage34a_2018_eds.xml");
    const std::string last =
        "<Feld nr=\"2910192\" index=\"3\" lfdNr=\"1\" wert=\"86095742719\"/>";
    std::string more;
    for (int row = 4; row <= rows; ++row) {
      const std::string index = std::to_string(row);
      more += "<Feld nr=\"2910182\" index=\"" + index +
              "\" lfdNr=\"1\" wert=\"Person " + index + "\"/>";
    }
    const std::size_t at = xml.find(last);
    EXPECT_NE(at, std::string::npos);
    xml.insert(at + last.size(), more);
    auto request = std::make_unique<plugin2::testing::FakeRequest>(xml);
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
  plugin2::testing::FakePrintConverter converter_;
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

TEST_F(PrintTest, LongestAmountStaysOnOneLineAndDoubleNamesWrapAfterTheHyphen) {
  std::string xml =
      readFile(fs::path(KAVO_EXAMPLES_DIR) / "anlage34a_2018_eds.xml");
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"wert=\"Müller\"",
                                            "wert=\"Weißgerber-Straßmann\""},
        {"wert=\"185000\"", "wert=\"-999999999999\""}}) {
    const std::size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
  }
  plugin2::testing::FakeRequest request(xml);
  ASSERT_EQ(service_.readEds(request, nullptr), 0);
  host::print::HaruPrintEngine engine({folder_});
  ASSERT_EQ(service_.print(request, converter_, engine), 0);
  const std::string text = pdfText(engine.writtenFiles().front());
  // The value column and the Kennzahl box each hold the amount whole.
  EXPECT_THAT(text, HasSubstr(" -999.999.999.999 "));
  EXPECT_THAT(text, HasSubstr(" 20 -999.999.999.999\n"));
  EXPECT_TRUE(std::regex_search(text, std::regex(" Weißgerber-\n +Straßmann\n")))
      << text;
}

TEST_F(PrintTest, TwentyRowsSpanMorePagesWithConsistentTotals) {
  auto request = readExample(20);
  request->printParameters.pdfDateiname = "Erkl.pdf";
  host::print::HaruPrintEngine engine({folder_});
  ASSERT_EQ(service_.print(*request, converter_, engine), 0);
  const std::string text = pdfText(engine.writtenFiles().front());
  EXPECT_THAT(text, HasSubstr("Person 20"));
  // Every page names the same total, and the last page is that total.
  const std::regex pageLine("Seite ([0-9]+) von ([0-9]+)");
  std::size_t total = 0;
  std::size_t pages = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pageLine);
       it != std::sregex_iterator(); ++it) {
    const std::size_t pageTotal = std::stoul((*it)[2]);
    if (total == 0) total = pageTotal;
    EXPECT_EQ(pageTotal, total);
    ++pages;
  }
  EXPECT_GT(total, 5u);
  EXPECT_EQ(pages + 1, total);  // the first page has no page line
  EXPECT_THAT(text, HasSubstr("Seite " + std::to_string(total) + " von " +
                              std::to_string(total)));
}

TEST_F(PrintTest, TwoBlocksWriteTwoFilesNamedByTheirTickets) {
  auto request = readExample();
  auto* list = dynamic_cast<vyt2::VYTNutzdatenListe*>(request->getNutzdaten());
  ASSERT_NE(list, nullptr);
  auto second = std::make_unique<vyt2::VYTErklDaten>(*list->at(0));
  second->setNutzdatenTicket("../../T2");
  list->add(std::move(second));
  list->at(0)->setNutzdatenTicket("T1");
  request->printParameters.pdfDateiname = "Erkl_%t.pdf";
  host::print::HaruPrintEngine engine({folder_});
  ASSERT_EQ(service_.print(*request, converter_, engine), 0);
  ASSERT_EQ(engine.writtenFiles().size(), 2u);
  EXPECT_EQ(engine.writtenFiles()[0], folder_ / "Erkl_T1.pdf");
  EXPECT_EQ(engine.writtenFiles()[1], folder_ / "Erkl_.._.._T2.pdf");
  EXPECT_THAT(pdfText(engine.writtenFiles()[1]), HasSubstr("Seite 5 von 5"));
}

TEST_F(PrintTest, TwoBlocksWithTheSameTicketStopAtTheSecond) {
  auto request = readExample();
  auto* list = dynamic_cast<vyt2::VYTNutzdatenListe*>(request->getNutzdaten());
  ASSERT_NE(list, nullptr);
  list->add(std::make_unique<vyt2::VYTErklDaten>(*list->at(0)));
  request->printParameters.pdfDateiname = "Erkl_%t.pdf";
  host::print::HaruPrintEngine engine({folder_});
  EXPECT_EQ(service_.print(*request, converter_, engine),
            print2::kPrintFileNameRefused);
  EXPECT_EQ(engine.writtenFiles().size(), 1u);
}

TEST_F(PrintTest, TwoThreadsPrintAtOnce) {
  auto first = readExample();
  auto second = readExample();
  for (auto* request : {first.get(), second.get()}) {
    request->printParameters.pdfDateiname = "Erkl.pdf";
  }
  fs::create_directories(folder_ / "a");
  fs::create_directories(folder_ / "b");
  host::print::HaruPrintEngine engineA({folder_ / "a"});
  host::print::HaruPrintEngine engineB({folder_ / "b"});
  int32_t resultA = -1;
  int32_t resultB = -1;
  // The fake host's logger records into one list and is not thread-safe.
  plugin2::testing::fakeHost().yieldLogger = false;
  std::thread a([&] { resultA = service_.print(*first, converter_, engineA); });
  std::thread b([&] { resultB = service_.print(*second, converter_, engineB); });
  a.join();
  b.join();
  plugin2::testing::fakeHost().yieldLogger = true;
  EXPECT_EQ(resultA, 0);
  EXPECT_EQ(resultB, 0);
  EXPECT_EQ(readFile(engineA.writtenFiles().at(0)).size() > 0,
            readFile(engineB.writtenFiles().at(0)).size() > 0);
}

TEST(RegisterPrintClassesTest, FifteenClassesOfTheirKinds) {
  print2::ObjectFactory factory;
  registerPrintClasses(factory);
  const auto is = [&factory](const char* name, auto* kind) {
    const auto object = factory.createObject(name);
    return dynamic_cast<decltype(kind)>(object.get()) != nullptr;
  };
  EXPECT_TRUE(is("PropertyPublisherAttendant",
                 static_cast<print2::PropertyPublisherAttendant*>(nullptr)));
  EXPECT_TRUE(is("ErklIteratorAttendant",
                 static_cast<print2::ErklIteratorAttendant*>(nullptr)));
  EXPECT_TRUE(is("ErklVorbereitung", static_cast<Anlage34aVorbereitung*>(nullptr)));
  for (const char* name :
       {"Bedingung_fuerFABestimmt", "Bedingung_nichtFuerFABestimmt",
        "Bedingung_istVorschau", "Bedingung_hatKennzahl_istSachbereichswechsel",
        "Bedingung_hatKennzahl_keinSachbereichswechsel", "Bedingung_hatMZI_1",
        "Bedingung_hatMZI_1_istSachbereichswechsel",
        "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel", "Bedingung_hatUSB",
        "Bedingung_hatUSB_hatKennzahl", "Bedingung_mitSendAuthVersendet",
        "Bedingung_istFZDoderKEeU"}) {
    EXPECT_TRUE(is(name, static_cast<print2::Basic_Bedingung*>(nullptr))) << name;
  }
}

TEST_F(PrintTest, NoTaxCasesIsAnErrorAndPrintsNothing) {
  plugin2::testing::FakeRequest request("");
  host::print::HaruPrintEngine engine({folder_});
  EXPECT_EQ(service_.print(request, converter_, engine), 610001001);
  EXPECT_TRUE(engine.writtenFiles().empty());
}

}  // namespace
}  // namespace kavo::anlage34a

#include "platform/print/haru_print_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "platform/print/testing/print_fakes.h"

namespace kavo::host::print {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Throws;
using testing::FakePrintDaten;
using testing::FakeRequest;
using testing::printEvents;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a command and returns its standard output; fails the test when it
// does not exit with 0.
std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

const std::map<std::string, std::string> kExports = {
    {"export.meta.veranlagungszeitraum", "2018"},
    {"steuernummer_oder_ordnungsbegriff_seite1", "Steuernummer 21/815/08150"},
    {"steuernummer_oder_ordnungsbegriff_seite2ff", "Steuernummer 21/815/08150"},
    {"export.meta.copyright", "(C) Hersteller"},
    {"kavoprint.output.filename", "2018 34a Ausgabe.pdf"},
};

const std::string kEm = "/34a_EM/";

// The full declaration of one person, or of both with 20 rows of the
// repeated group.
void fillDeclaration(FakePrintDaten& data, bool bothPersons) {
  data.add(kEm + "Allgemeine_Angaben/2910001", {1, 1}, "Mustermann");
  data.add(kEm + "Allgemeine_Angaben/2910002", {1, 1}, "Erika");
  data.add(kEm + "Allgemeine_Angaben/2910041", {1, 1}, "2");
  data.add(kEm + "Allgemeine_Angaben/2910051", {1, 1}, "Bäckerei");
  data.add(kEm + "Beguenstigungsbetrag/2910061", {1, 1}, "50.000");
  data.add(kEm + "Beguenstigungsbetrag/2910121", {1, 1}, "20.000");
  data.kennzahlen[kEm + "Beguenstigungsbetrag/2910061"] = "61";
  if (!bothPersons) return;
  for (const std::string form : {"/34a_EM/", "/34a_EF/"}) {
    for (int row = 1; row <= 20; ++row) {
      const std::string n = std::to_string(row);
      const std::string kz = form == kEm ? "29101" : "29201";
      data.add(form + "Nachversteuerung/" + kz + "82", {1, row}, "Person " + n);
      data.add(form + "Nachversteuerung/" + kz + "92", {1, row}, "0123456789" + n);
    }
  }
  data.add("/34a_EF/Allgemeine_Angaben/2920001", {1, 1}, "Musterfrau");
  data.add("/34a_EF/Beguenstigungsbetrag/2920061", {1, 1}, "7.500");
}

class HaruPrintEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kavoprint-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    templ_ = readText(KAVO_PRINT_TEMPLATE);
    testing::registerFakePrintClasses(factory_, kExports);
    printEvents().clear();
  }
  void TearDown() override { fs::remove_all(dir_); }

  int32_t render(HaruPrintEngine& engine, FakePrintDaten& data,
                 const std::string& templ) {
    return engine.renderPdf(request_, data, factory_, {}, templ, false, 0, 0);
  }

  fs::path dir_;
  std::string templ_;
  print2::ObjectFactory factory_;
  FakeRequest request_;
};

TEST_F(HaruPrintEngineTest, BundledTemplatePrintsHeadingsLabelsValuesAndPageNumbers) {
  FakePrintDaten data;
  fillDeclaration(data, false);
  HaruPrintEngine printer({dir_});
  ASSERT_EQ(render(printer, data, templ_), print2::kPrintOk);
  ASSERT_EQ(printer.writtenFiles().size(), 1u);
  const std::string pdf = printer.writtenFiles()[0].string();
  EXPECT_EQ(printer.writtenFiles()[0], dir_ / "out.pdf");
  const std::string text = run("pdftotext -layout " + pdf + " -");
  EXPECT_THAT(text, HasSubstr("Anlage 34a (Steuerpflichtige Person / Ehemann / Person A)"));
  EXPECT_THAT(text, HasSubstr("Begünstigung des nicht entnommenen Gewinns"));
  EXPECT_THAT(text, HasSubstr("Betriebsbezeichnung"));
  EXPECT_THAT(text, HasSubstr("Bäckerei"));
  EXPECT_THAT(text, HasSubstr("50.000"));
  EXPECT_THAT(text, HasSubstr("2018 Seite 1 von 1"));
  EXPECT_THAT(text, HasSubstr("Steuernummer 21/815/08150"));
  EXPECT_THAT(text, HasSubstr("Ende des Ausdrucks"));
  EXPECT_THAT(text, Not(HasSubstr("Ehefrau"))) << "forms without data are left out";
  run("pdftoppm -r 40 -png " + pdf + " " + (dir_ / "page").string());
}

TEST_F(HaruPrintEngineTest, BothPersonsWithTwentyRowsSpanPagesWithOneTotal) {
  FakePrintDaten data;
  fillDeclaration(data, true);
  HaruPrintEngine printer({dir_});
  ASSERT_EQ(render(printer, data, templ_), print2::kPrintOk);
  const std::string pdf = printer.writtenFiles()[0].string();
  const std::string text = run("pdftotext -layout " + pdf + " -");
  const std::regex pageLine("Seite (\\d+) von (\\d+)");
  std::vector<std::string> numbers, totals;
  for (std::sregex_iterator it(text.begin(), text.end(), pageLine), end; it != end; ++it) {
    numbers.push_back((*it)[1]);
    totals.push_back((*it)[2]);
  }
  ASSERT_GE(numbers.size(), 3u);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(numbers[i], std::to_string(i + 1));
    EXPECT_EQ(totals[i], std::to_string(numbers.size()));
  }
  EXPECT_THAT(text, HasSubstr("Anlage 34a (Ehefrau / Person B)"));
  EXPECT_THAT(text, HasSubstr("Person 20"));
  run("pdftoppm -r 40 -png " + pdf + " " + (dir_ / "page").string());
}

// The pages of a PDF as pdftotext gives them, each as its trimmed lines.
std::vector<std::vector<std::string>> pageLines(const std::string& pdf) {
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream text(run("pdftotext " + pdf + " -"));
  std::string line;
  while (std::getline(text, line)) {
    for (std::size_t page = line.find('\f'); page != std::string::npos;
         page = line.find('\f')) {
      pages.emplace_back();
      line.erase(0, page + 1);
    }
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) pages.back().push_back(line.substr(first));
  }
  return pages;
}

// The page (from 0) whose lines hold `line`; -1 when none does.
int pageOf(const std::vector<std::vector<std::string>>& pages,
           const std::string& line) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (std::find(pages[i].begin(), pages[i].end(), line) != pages[i].end()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

TEST_F(HaruPrintEngineTest, HeadingsAboveHeadingsStayWithTheirFirstField) {
  HaruPrintEngine printer({dir_});
  bool startsPage = false;
  // A business name of more and more lines moves the headings of the
  // Nachversteuerung down to and past a page's foot.
  for (int lines = 24; lines <= 60; lines += 2) {
    SCOPED_TRACE(lines);
    FakePrintDaten data;
    fillDeclaration(data, false);
    std::string name = "Zeile 1";
    for (int i = 2; i <= lines; ++i) name += "\nZeile " + std::to_string(i);
    data.add(kEm + "Allgemeine_Angaben/2910051", {1, 1}, name);
    data.add(kEm + "Nachversteuerung/2910141", {1, 1}, "4.711");
    data.pdfFileName = "out" + std::to_string(lines) + ".pdf";
    ASSERT_EQ(render(printer, data, templ_), print2::kPrintOk);
    const auto pages = pageLines(printer.writtenFiles().back().string());
    const int heading = pageOf(pages, "Nachversteuerung");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(pageOf(pages, "Entnahmen / Buchwerte"), heading);
    EXPECT_EQ(pageOf(pages, "4.711"), heading);
    startsPage = startsPage ||
                 pageOf(pages, "Zeile " + std::to_string(lines)) < heading;
  }
  EXPECT_TRUE(startsPage) << "the headings reach a page's foot";
}

TEST_F(HaruPrintEngineTest, AmountsFitTheirBoxesAndNamesWrapAfterTheirHyphen) {
  FakePrintDaten data;
  fillDeclaration(data, false);
  data.add(kEm + "Allgemeine_Angaben/2910001", {1, 1}, "Anna-Lena Weißgerber-Straßmann");
  data.add(kEm + "Beguenstigungsbetrag/2910061", {1, 1}, "-999.999.999.999");
  data.add(kEm + "Beguenstigungsbetrag/2910121", {1, 1}, "999.999.999.999");
  data.kennzahlen[kEm + "Beguenstigungsbetrag/2910121"] = "26";
  HaruPrintEngine printer({dir_});
  ASSERT_EQ(render(printer, data, templ_), print2::kPrintOk);
  const std::string text =
      run("pdftotext -layout " + printer.writtenFiles()[0].string() + " -");
  EXPECT_THAT(text, HasSubstr(" -999.999.999.999 "));
  EXPECT_THAT(text, HasSubstr(" 61 -999.999.999.999\n")) << "in the Kennzahl box";
  EXPECT_THAT(text, HasSubstr(" 26 999.999.999.999\n"));
  EXPECT_TRUE(std::regex_search(
      text, std::regex("Anna-Lena Weißgerber-\n +Straßmann\n")))
      << text;
}

TEST_F(HaruPrintEngineTest, CallsThePrintClassesPerLevelAndSpacesOnlyTheFirstField) {
  FakePrintDaten data;
  data.add(kEm + "Allgemeine_Angaben/2910001", {1, 1}, "A");
  data.add(kEm + "Allgemeine_Angaben/2910002", {1, 1}, "B");
  data.add(kEm + "Nachversteuerung/2910182", {1, 1}, "P1");
  data.add(kEm + "Nachversteuerung/2910182", {1, 2}, "P2");
  data.add(kEm + "Nachversteuerung/2910192", {1, 2}, "I2");
  HaruPrintEngine printer({dir_});
  ASSERT_EQ(render(printer, data, templ_), print2::kPrintOk);
  EXPECT_THAT(printEvents(),
              ElementsAre("fixiere 12 Steuernummer ",
                          "PropertyPublisherAttendant onStart MAPPING",
                          "MainIteratorAttendant onStart", "usb -2",
                          "vordruck 34a_EM 1",
                          "feld " + kEm + "Allgemeine_Angaben/2910001 A erstes 2",
                          "feld " + kEm + "Allgemeine_Angaben/2910002 B", "mzi 1",
                          "feld " + kEm + "Nachversteuerung/2910182 P1 erstes 2",
                          "mzi 2",
                          "feld " + kEm + "Nachversteuerung/2910182 P2 erstes 2",
                          "feld " + kEm + "Nachversteuerung/2910192 I2",
                          "MainIteratorAttendant onEnd", "finishFixation"));
}

TEST_F(HaruPrintEngineTest, ValuesArePrintedAsGivenNeverExpanded) {
  FakePrintDaten data;
  data.add(kEm + "Allgemeine_Angaben/2910051", {1, 1},
           "Firma ${k_11} \\${haru.seitennummer} \x01k_11\x02");
  HaruPrintEngine printer({dir_});
  ASSERT_EQ(render(printer, data, templ_), print2::kPrintOk);
  const std::string text =
      run("pdftotext " + printer.writtenFiles()[0].string() + " -");
  EXPECT_THAT(text, HasSubstr("Firma ${k_11}"));
  EXPECT_THAT(text, HasSubstr("\\${haru.seitennummer}"));
  EXPECT_THAT(text, HasSubstr("k_11")) << "marker bytes of a value are blanked";
}

TEST_F(HaruPrintEngineTest, FileNamesStayInsideTheFolderAndAreWrittenOnce) {
  struct Case {
    std::string configured;
    int32_t result;
    std::string written;
  };
  const Case cases[] = {
      {"C:\\out\\Erkl_T1.pdf", print2::kPrintOk, "Erkl_T1.pdf"},
      {"../../etc/passwd", print2::kPrintOk, "passwd"},
      {"C:/out/Erkl_T1.pdf", print2::kPrintFileNameRefused, ""},
      {"/tmp/..", print2::kPrintFileNameRefused, ""},
      {"", print2::kPrintOk, "2018_34a_Ausgabe.pdf"},
  };
  HaruPrintEngine printer({dir_});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured);
    FakePrintDaten data;
    data.add(kEm + "Allgemeine_Angaben/2910001", {1, 1}, "A");
    data.pdfFileName = c.configured;
    const std::size_t before = printer.writtenFiles().size();
    EXPECT_EQ(render(printer, data, templ_), c.result);
    if (c.result == print2::kPrintOk) {
      ASSERT_EQ(printer.writtenFiles().size(), before + 1);
      EXPECT_EQ(printer.writtenFiles().back(), dir_ / c.written);
      EXPECT_TRUE(fs::is_regular_file(dir_ / c.written));
    } else {
      EXPECT_EQ(printer.writtenFiles().size(), before);
    }
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 3u) << "no temporary files stay behind";
}

TEST_F(HaruPrintEngineTest, FailuresAreCodesAndWriteNothing) {
  FakePrintDaten data;
  data.add(kEm + "Allgemeine_Angaben/2910001", {1, 1}, "A");
  HaruPrintEngine printer({dir_});
  EXPECT_EQ(render(printer, data, "<kavoprint><laufdaten>"), print2::kPrintTemplateInvalid);
  std::string unknownCondition = templ_;
  const std::string name = "Bedingung_hatUSB_hatKennzahl\"";
  unknownCondition.replace(unknownCondition.find(name), name.size(),
                           "Bedingung_gibtEsNicht\"");
  EXPECT_EQ(render(printer, data, unknownCondition), print2::kPrintClassUnavailable);
  print2::ObjectFactory noClasses;
  EXPECT_EQ(printer.renderPdf(request_, data, noClasses, {}, templ_, false, 0, 0),
            print2::kPrintClassUnavailable);
  EXPECT_TRUE(printer.writtenFiles().empty());
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(HaruPrintEngineTest, ExceptionsOfPrintClassesLeaveTheCallWithoutAFile) {
  class ThrowingFixation : public print2::FormatFixationExternalClass {
   public:
    void fixiere(print2::FormatState&, std::vector<std::string>, print2::SimplyTypedMap&,
                 print2::SimplyTypedMap&) override {
      throw print2::PrintException("Keine globalen Variablen gefunden", "fix.cc", 7);
    }
    void finishFixation(print2::FormatState&) override {}
  };
  factory_.registerAllocator(
      "ErklVorbereitung",
      std::make_unique<print2::ObjectAllocator<ThrowingFixation>>());
  FakePrintDaten data;
  data.add(kEm + "Allgemeine_Angaben/2910001", {1, 1}, "A");
  HaruPrintEngine printer({dir_});
  EXPECT_THAT([&] { render(printer, data, templ_); },
              Throws<print2::PrintException>());
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace kavo::host::print

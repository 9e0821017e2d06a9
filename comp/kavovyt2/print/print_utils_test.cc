/*
 * Checks template choice, code-page conversion and the printing loop without a real host or print
 * engine. A recording engine stands in for the real one, so the names it received, its last flag
 * and the fake host's log show what createPdf did. The template cases combine the real embedded
 * data with stubbed settings and a real temporary file, since the choice depends on file status
 * and size.
 */
#include "comp/kavovyt2/print/print_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "platform/api/setting_names.h"
#include "platform/api/testing/host_fakes.h"
#include "resources/embedded_print_template.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;

TEST(MakeTemplateInfoTest, JoinsNameAndVersionWithStar) {
  EXPECT_EQ(makeTemplateInfo("2018_34a.xml", "3.5"), "2018_34a.xml*3.5");
  // Empty parts are not rejected; the star is always there.
  EXPECT_EQ(makeTemplateInfo("", ""), "*");
}

TEST(ToAnsiCodepageTest, ConvertsToWindows1252) {
  EXPECT_EQ(toAnsiCodepage("T-1"), "T-1");
  // The umlaut shrinks from C3 A4 to E4 and the euro sign from E2 82 AC to 80. The literals are
  // split because a "c" right after a hex escape would be read as another hex digit.
  EXPECT_EQ(toAnsiCodepage("B\xC3\xA4" "ckerei \xE2\x82\xAC"), "B\xE4" "ckerei \x80");
  // The three bytes E4 B8 80 form one character that Windows-1252 lacks, so one underscore is
  // expected and not three.
  EXPECT_EQ(toAnsiCodepage("a\xE4\xB8\x80" "b"), "a_b");
}

// An engine that records the PDF names and fails at one block.
class RecordingEngine : public print2::PrintEngine {
 public:
  int32_t renderPdf(plugin2::DataProcessingRequest&, print2::IPrintDaten& data,
                    print2::ObjectFactory&, const print2::PrintPropertyList&,
                    const std::string&, bool severalBlocks, int32_t,
                    int32_t) override {
    // Recorded before the result is decided, so a failing block is counted among the names too.
    names.push_back(data.getPdfFileName());
    several = severalBlocks;
    // failAt counts calls from 1. Its default 0 never matches, because the list holds at least one
    // name by now.
    return static_cast<int32_t>(names.size()) == failAt ? failCode : 0;
  }
  std::vector<std::string> names;
  bool several = false;
  int32_t failAt = 0;
  int32_t failCode = 5;
};

// Holds a request that has no data until addBlocks is called, which one test uses to check the
// refusal.
class CreatePdfTest : public ::testing::Test {
 protected:
  void addBlocks(std::initializer_list<const char*> tickets) {
    auto list = std::make_unique<VYTNutzdatenListe>();
    for (const char* ticket : tickets) {
      auto block = std::make_unique<VYTErklDaten>();
      block->setNutzdatenTicket(ticket);
      list->add(std::move(block));
    }
    // Replaces the whole list and hands its ownership to the request.
    request_.setNutzdaten(std::move(list));
  }
  int32_t run(bool onlyFirst = false) {
    // The context may be null because createPdf does not use it. A null validator gives views
    // without meta data, which suffices as the engine here reads only the PDF name.
    return createPdf(nullptr, request_, engine_, factory_, converter_, {}, "",
                     nullptr, onlyFirst, 0);
  }

  plugin2::testing::FakeRequest request_{""};
  RecordingEngine engine_;
  print2::ObjectFactory factory_;
  plugin2::testing::FakePrintConverter converter_;
};

TEST_F(CreatePdfTest, TwoBlocksAreNamedByTheirTickets) {
  addBlocks({"T1", "T2"});
  // "%t" marks the place of the ticket, which keeps the PDFs of several blocks apart.
  request_.printParameters.pdfDateiname = "out/Erkl_%t.pdf";
  EXPECT_EQ(run(), 0);
  EXPECT_THAT(engine_.names, ElementsAre("out/Erkl_T1.pdf", "out/Erkl_T2.pdf"));
}

TEST_F(CreatePdfTest, TicketsBecomeSafeFileNames) {
  addBlocks({"../../etc/x", ".."});
  request_.printParameters.pdfDateiname = "out/Erkl_%t.pdf";
  EXPECT_EQ(run(), 0);
  // Slashes turn into underscores while dots stay, so the first name remains inside "out/". The
  // ticket ".." yields an empty name, which is passed to the engine and does not fail the run.
  EXPECT_THAT(engine_.names, ElementsAre("out/Erkl_.._.._etc_x.pdf", ""));
  EXPECT_TRUE(engine_.several);
}

TEST_F(CreatePdfTest, FailureOfTheSecondBlockEndsTheRunWithItsCode) {
  addBlocks({"T1", "T2", "T3"});
  // The second of three calls fails, so there is one block before it and one after it to observe.
  engine_.failAt = 2;
  plugin2::testing::fakeHost().lines.clear();
  EXPECT_EQ(run(), 5);
  // Two names mean that the third block never reached the engine.
  EXPECT_EQ(engine_.names.size(), 2u);
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              ::testing::Contains(::testing::Pair(
                  4, "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = 5")));
  EXPECT_EQ(plugin2::testing::fakeHost().lines.back().second,
            "Beende PDF-Erstellung: Fehler sind aufgetreten");
}

TEST_F(CreatePdfTest, TheEnginesOwnFailureIsNamedWhateverItsCode) {
  addBlocks({"T1"});
  engine_.failAt = 1;
  // The engine returns the very code createPdf uses for its own failures. The line with the code
  // must still appear, as it tells an engine result from a caught exception.
  engine_.failCode = kPdfErstellungFehler;
  plugin2::testing::fakeHost().lines.clear();
  EXPECT_EQ(run(), kPdfErstellungFehler);
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              ::testing::Contains(::testing::Pair(
                  4, "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = "
                     "610001001")));
}

TEST_F(CreatePdfTest, OnlyFirstBlockPrintsOneWithoutTicket) {
  addBlocks({"T1", "T2", "T3"});
  request_.printParameters.pdfDateiname = "Erkl_%t.pdf";
  EXPECT_EQ(run(true), 0);
  // The flag limits the run to one block, and for a single block the placeholder is left as it is.
  EXPECT_THAT(engine_.names, ElementsAre("Erkl_%t.pdf"));
  EXPECT_FALSE(engine_.several);
}

TEST_F(CreatePdfTest, WithoutTaxCasesNothingIsPrinted) {
  EXPECT_EQ(run(), kPdfErstellungFehler);
  EXPECT_TRUE(engine_.names.empty());
}

TEST(GetPageDescriptionTest, EmbeddedTemplateInflatesToItsSize) {
  std::string text;
  // Null settings are allowed and lead straight to the embedded template.
  ASSERT_TRUE(PrintUtils::getPageDescription(
      nullptr, nullptr, resources::kPrintTemplateData[0],
      resources::kPrintTemplateCompressedSizes[0],
      resources::kPrintTemplateRawSizes[0], text));
  EXPECT_EQ(text.size(), resources::kPrintTemplateRawSizes[0]);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  // Half of the compressed bytes cannot inflate to the full size. The text still holds the
  // template from the first call, so finding it empty afterwards proves that it was cleared.
  EXPECT_FALSE(PrintUtils::getPageDescription(
      nullptr, nullptr, resources::kPrintTemplateData[0],
      resources::kPrintTemplateCompressedSizes[0] / 2,
      resources::kPrintTemplateRawSizes[0], text));
  EXPECT_TRUE(text.empty());
}

// Host settings holding at most the external-template setting.
class TemplateSetting : public plugin2::HostSettings {
 public:
  explicit TemplateSetting(std::optional<std::string> value)
      : value_(std::move(value)) {}
  int32_t getTextSetting(const std::string& name, std::string& value) override {
    // No value means the setting is missing, while an empty string is found but empty; the two
    // take different branches in the code under test.
    if (name != plugin2::kSettingDruckvorlage || !value_) return kMissing;
    value = *value_;
    return kFound;
  }
  int32_t getIntSetting(const std::string&, int32_t&) override { return kMissing; }
  int32_t getBoolSetting(const std::string&, bool&) override { return kMissing; }

 private:
  std::optional<std::string> value_;
};

// Reads files of the local file system.
class LocalFile : public plugin2::IFileSystemObject {
 public:
  void setPath(const std::string& path) override { path_ = path; }
  std::string getPath() const override { return path_; }
  bool createFile() override { return false; }
  void removeFile(int32_t) override {}
  bool testAccess(int32_t) override { return true; }
  bool readFile(std::string& text) override {
    std::ifstream in(path_, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    // The buffer iterators leave the stream's state flags alone, so it is a failed open that makes
    // this false.
    return static_cast<bool>(in) || in.eof();
  }

 private:
  std::string path_;
};

TEST(GetPageDescriptionTest, ExternalTemplateOrTheEmbeddedOne) {
  const std::string wellFormed = "<?xml version=\"1.0\"?><kavoprint/>";
  // Builds `depth` elements inside one another. Without closing tags the text is malformed as
  // well, and at 100000 levels it shows that the reader gives up at the limit and does not follow
  // the nesting down.
  const auto nested = [](std::size_t depth, bool closed) {
    std::string text = "<?xml version=\"1.0\"?>";
    for (std::size_t i = 0; i < depth; ++i) text += "<a>";
    for (std::size_t i = 0; closed && i < depth; ++i) text += "</a>";
    return text;
  };
  const std::string atTheLimit = nested(kMaxTemplateDepth, true);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "kavo_print_utils_test.xml";
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before a case reads it.
  std::ofstream(file) << wellFormed;
  // `external`: the text printed with, empty for the embedded template.
  const struct {
    const char* name;
    std::optional<std::string> setting;
    std::string external;
  } cases[] = {
      {"NoSetting", std::nullopt, ""},
      {"EmptySetting", "", ""},
      {"InlineText", wellFormed, wellFormed},
      {"MalformedText", "<?xml version=\"1.0\"?><kavoprint>", ""},
      {"NestedToTheEnginesLimit", atTheLimit, atTheLimit},
      {"NestedOneDeeper", nested(kMaxTemplateDepth + 1, true), ""},
      {"NestedHundredThousandDeep", nested(100000, false), ""},
      {"LocalFile", file.string(), wellFormed},
      {"MissingFile", file.string() + ".fehlt", ""},
      {"Directory", std::filesystem::temp_directory_path().string(), ""},
      {"NetworkPath", "//server/share/vorlage.xml", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateSetting settings(c.setting);
    std::string text;
    // Expected to succeed in every case, since an unusable setting falls back to the embedded
    // template and is no failure.
    EXPECT_TRUE(PrintUtils::getPageDescription(
        &settings, std::make_unique<LocalFile>(),
        resources::kPrintTemplateData[0],
        resources::kPrintTemplateCompressedSizes[0],
        resources::kPrintTemplateRawSizes[0], text));
    if (c.external.empty()) {
      // The embedded template is recognised by its size, which differs from that of the short
      // external texts.
      EXPECT_EQ(text.size(), resources::kPrintTemplateRawSizes[0]);
    } else {
      EXPECT_EQ(text, c.external);
    }
  }
  // Reached even when a case fails, because the EXPECT macros do not leave the test.
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace kavo::vyt2

#include "platform/host/tax_number_definitions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/stand_in_host.h"
#include "platform/host/text_dienst.h"

namespace kavo::host {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Throws;
using ::testing::ThrowsMessage;
using plugin2::IHostFormatierung;
using plugin2::IHostPruefziffernverfahren;

// A complete Land 28 in three lines.
constexpr char kLand28[] =
    "layout|28|2|3|4|||/|\n"
    "method|28|2er-Verfahren|0,0,512,256,0,128,64,32,16,8,4,2|"
    "0,0,9,8,0,7,6,5,4,3,2,1\n"
    "offices|28|2800-2899\n";

TaxNumberDefinitions parse(const std::string& text) {
  std::istringstream in(text);
  return TaxNumberDefinitions::parse(in, "defs.txt");
}

std::string writeFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(TaxNumberDefinitions, ReadsFieldsExactlyAsWritten) {
  const TaxNumberDefinitions defs = parse(
      "# comment\r\n"
      "\r\n"
      "layout|26|2|3|4|0| | |\r\n"
      "method|26|11er-Verfahren|0,5,4,3,0,2,7,6,5,4,3,2|\r\n"
      "offices|26|2601,2610-2612\r\n"
      "offices|26|2699\r\n"
      "abbreviation|HE\r\n");
  const TaxNumberLayout* layout = defs.layout(26);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->finanzamtStellen, 2);
  EXPECT_EQ(layout->bezirkLaenge, 3);
  EXPECT_EQ(layout->unterscheidungLaenge, 4);
  EXPECT_EQ(layout->textVorFinanzamt, "0");
  EXPECT_EQ(layout->textNachFinanzamt, " ");
  EXPECT_EQ(layout->textNachBezirk, " ");
  EXPECT_EQ(layout->textVorPruefziffer, "") << "CR is no part of a field";
  const CheckDigitMethod* method = defs.method(26);
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->name, "11er-Verfahren");
  EXPECT_EQ(method->faktoren,
            (std::vector<int32_t>{0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2}));
  EXPECT_TRUE(method->summanden.empty());
  EXPECT_TRUE(defs.isAbbreviation("HE"));
  EXPECT_FALSE(defs.isAbbreviation("HE\r"));
  EXPECT_EQ(defs.layout(28), nullptr);
  EXPECT_EQ(defs.method(28), nullptr);

  const std::pair<int32_t, bool> offices[] = {
      {2601, true}, {2600, false}, {2602, false}, {2610, true},
      {2612, true}, {2613, false}, {2699, true},  {2801, false},
      {26, false},  {-2601, false}};
  for (const auto& [number, valid] : offices) {
    EXPECT_EQ(defs.isTaxOffice(number), valid) << number;
  }
}

TEST(TaxNumberDefinitions, SkipsAByteOrderMarkAtTheStart) {
  const TaxNumberDefinitions defs =
      parse("\xEF\xBB\xBF" + std::string(kLand28));
  ASSERT_NE(defs.layout(28), nullptr);
  EXPECT_EQ(defs.layout(28)->finanzamtStellen, 2);
}

TEST(TaxNumberDefinitions, ReportsMalformedLinesWithFileAndLine) {
  const std::string factors = "0,0,512,256,0,128,64,32,16,8,4,2";
  const struct {
    const char* name;
    std::string line;
    const char* problem;
  } cases[] = {
      {"UnknownKind", "layuot|28|2|3|4|||/|", "unknown kind"},
      {"LeadingBlank", " abbreviation|BY", "unknown kind"},
      {"ByteOrderMarkAfterTheStart", "\xEF\xBB\xBF" "abbreviation|BY",
       "unknown kind"},
      {"TooFewFields", "layout|28|2|3|4|||/", "9 fields"},
      {"TooManyFields", "offices|28|2800|2801", "3 fields"},
      {"NoLandCode", "abbreviation", "2 fields"},
      {"OneDigitLand", "offices|2|2800", "two-digit Land code"},
      {"LandNoNumber", "offices|2x|2800", "two-digit Land code"},
      {"DigitsNoNumber", "layout|30|x|3|4|||/|", "expected a number"},
      {"NegativeDigits", "layout|30|-2|3|4|||/|", "expected a number"},
      {"TooManyDigits", "layout|30|3|4|4|||/|", "do not fit"},
      {"OneTaxOfficeDigit", "layout|30|1|3|4|||/|", "do not fit"},
      {"DigitSumBeyond32Bits", "layout|30|3|2147483647|2147483647|||/|",
       "do not fit"},
      {"SecondLayout", "layout|28|2|3|4|||/|", "second layout"},
      {"SecondMethod", "method|28|x|" + factors + "|", "second method"},
      {"NoMethodName", "method|30||" + factors + "|", "no name"},
      {"ElevenFactors", "method|30|x|0,5,4,3,0,2,7,6,5,4,3|", "12 factors"},
      {"EmptyFactor", "method|30|x|0,5,,3,0,2,7,6,5,4,3,2|", "a factor"},
      {"HugeFactor", "method|30|x|99999999999,5,4,3,0,2,7,6,5,4,3,2|",
       "a factor"},
      {"ThreeSummands", "method|30|x|" + factors + "|1,2,3", "12 summands"},
      {"OfficeOfOtherLand", "offices|28|2900", "not of Land 28"},
      {"ShortOffice", "offices|28|280", "four-digit"},
      {"EmptyOfficeList", "offices|28|", "four-digit"},
      {"BackwardRange", "offices|28|2899-2800", "empty range"},
      {"OpenRange", "offices|28|2800-", "four-digit"},
      {"EmptyAbbreviation", "abbreviation|", "empty Land abbreviation"},
      {"HugeLine", "#" + std::string(std::size_t{1} << 20, 'x'),
       "longer than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(
        [&] { parse(std::string(kLand28) + "# line 4\n" + c.line + "\n"); },
        ThrowsMessage<std::runtime_error>(
            AllOf(HasSubstr("defs.txt line 5: "), HasSubstr(c.problem))));
  }
}

TEST(TaxNumberDefinitions, RejectsLandsDefinedInPart) {
  const struct {
    const char* name;
    const char* text;
    const char* problem;
  } cases[] = {
      {"OnlyLayout", "abbreviation|BB\nlayout|30|3|3|4||/|/|\n",
       "line 5: Land 30 has no method"},
      {"NoOffices",
       "layout|30|3|3|4||/|/|\nmethod|30|x|0,5,4,3,0,2,7,6,5,4,3,2|\n",
       "line 4: Land 30 has no offices"},
      {"OnlyOffices", "offices|22|2200\n", "line 4: Land 22 has no layout"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT([&] { parse(std::string(kLand28) + c.text); },
                ThrowsMessage<std::runtime_error>(HasSubstr(c.problem)));
  }
}

TEST(TaxNumberDefinitions, ReportsAFileThatCannotBeRead) {
  for (const std::string& path :
       {::testing::TempDir() + "/no-such-defs.txt", ::testing::TempDir()}) {
    SCOPED_TRACE(path);
    EXPECT_THAT([&] { TaxNumberDefinitions::load(path); },
                ThrowsMessage<std::runtime_error>(HasSubstr(
                    "cannot read tax-number definitions file " + path)));
  }
}

TEST(LandTexts, ReadsTwoDigitLandCodes) {
  const LandTexts texts = LandTexts::load(
      writeFile("land-texts.txt", "# Laender\n 91 = BY \n10=SL\n05=\n"));
  const std::pair<int32_t, const char*> cases[] = {
      {91, "BY"}, {10, "SL"}, {5, ""}, {92, ""}, {9181, ""}, {-91, ""}};
  for (const auto& [land, text] : cases) {
    EXPECT_EQ(texts.find(land), text) << land;
  }
}

TEST(LandTexts, RejectsOtherCodesWithFileAndLine) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"OneDigit", "9=BY\n"},
               {"ThreeDigits", "091=BY\n"},
               {"Signed", "+9=BY\n"},
               {"NoNumber", "B9=BY\n"},
               {"NoEqualsSign", "91 BY\n"},
               {"Twice", "91=BY\n91=BE\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = writeFile("land-texts-bad.txt",
                                       std::string("10=SL\n") + c.text);
    const int line = std::string(c.name) == "Twice" ? 3 : 2;
    EXPECT_THAT([&] { LandTexts::load(path); },
                ThrowsMessage<std::runtime_error>(
                    HasSubstr(path + " line " + std::to_string(line))));
  }
}

class ProcessCallServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { StandInHost::instance().reset(); }
  void TearDown() override { StandInHost::instance().reset(); }
  StandInHost& host_ = StandInHost::instance();
};

// The definitions shipped beside the library, as the plug-in sees them.
TEST_F(ProcessCallServicesTest, ServesTheShippedDefinitions) {
  ProcessCallServices services = host_.makeProcessCallServices();
  ASSERT_NE(services.verarbeitungsDienste, nullptr);
  ASSERT_NE(services.textDienst, nullptr);
  plugin2::VerarbeitungsDienste& processingServices =
      *services.verarbeitungsDienste;

  for (int32_t office : {2801, 9181, 9198, 9201, 5133, 1010, 4151, 2129, 1121,
                         2475, 2324, 2722, 3201, 2216, 2171}) {
    EXPECT_TRUE(processingServices.isFinanzamtsnummerValid(office)) << office;
  }
  for (int32_t office : {2501, 2001, 9301, 5401, 0, 28, 99999}) {
    EXPECT_FALSE(processingServices.isFinanzamtsnummerValid(office)) << office;
  }

  // Every Land code a recipient tax office can begin with has its text, a
  // layout and a method.
  const std::pair<int32_t, const char*> laender[] = {
      {10, "SL"}, {11, "BE"}, {21, "SH"}, {22, "HH"}, {23, "NI"},
      {24, "HB"}, {26, "HE"}, {27, "RP"}, {28, "BW"}, {30, "BB"},
      {31, "ST"}, {32, "SN"}, {40, "MV"}, {41, "TH"}, {51, "NW"},
      {52, "NW"}, {53, "NW"}, {91, "BY"}, {92, "BY"}};
  for (const auto& [land, abbreviation] : laender) {
    SCOPED_TRACE(land);
    std::string text = "old";
    EXPECT_EQ(&processingServices.getLandText(text, land), &text);
    EXPECT_EQ(text, abbreviation);
    EXPECT_TRUE(processingServices.isLaenderkuerzelValid(abbreviation));
    EXPECT_NE(processingServices.getFormatierung(land), nullptr);
    EXPECT_NE(
        processingServices.getPruefziffernverfahren(land, land * 100 + 1, 815),
        nullptr);
  }
  std::string text = "old";
  EXPECT_EQ(processingServices.getLandText(text, 25), "");
  EXPECT_EQ(processingServices.getLandText(text, 0), "");

  std::unique_ptr<IHostFormatierung> hessen =
      processingServices.getFormatierung(26);
  ASSERT_NE(hessen, nullptr);
  EXPECT_EQ(hessen->getFinanzamtStellen(), 2);
  EXPECT_EQ(hessen->getBezirkLaenge(), 3);
  EXPECT_EQ(hessen->getDritteZahl(), 0);
  EXPECT_EQ(hessen->getUnterscheidungLaenge(), 4);
  EXPECT_EQ(hessen->getTextVorFinanzamt(), "0");
  EXPECT_EQ(hessen->getTextNachFinanzamt(), " ");
  EXPECT_EQ(hessen->getTextNachBezirk(), " ");
  EXPECT_EQ(hessen->getTextVorPruefziffer(), "");
  std::unique_ptr<IHostFormatierung> nrw =
      processingServices.getFormatierung(53);
  ASSERT_NE(nrw, nullptr);
  EXPECT_EQ(nrw->getBezirkLaenge(), 4);
  EXPECT_EQ(nrw->getUnterscheidungLaenge(), 3);
  std::unique_ptr<IHostFormatierung> rp =
      processingServices.getFormatierung(27);
  ASSERT_NE(rp, nullptr);
  EXPECT_EQ(rp->getTextVorPruefziffer(), "/");
  EXPECT_EQ(processingServices.getFormatierung(25), nullptr) << "no Land";

  std::unique_ptr<IHostPruefziffernverfahren> bw =
      processingServices.getPruefziffernverfahren(28, 2893, 815);
  ASSERT_NE(bw, nullptr);
  EXPECT_EQ(bw->getName(), "2er-Verfahren");
  EXPECT_EQ(bw->getFaktoren().size(), 12u);
  EXPECT_EQ(bw->getSummanden(),
            (std::vector<int32_t>{0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1}));
  std::unique_ptr<IHostPruefziffernverfahren> by =
      processingServices.getPruefziffernverfahren(91, 9181, 815);
  ASSERT_NE(by, nullptr);
  EXPECT_EQ(by->getName(), "11er-Verfahren");
  EXPECT_TRUE(by->getSummanden().empty());
  EXPECT_EQ(processingServices.getPruefziffernverfahren(25, 2501, 1), nullptr);

  std::vector<std::string> masks = {"stale"};
  processingServices.getMasken(masks, 91);
  EXPECT_TRUE(masks.empty());

  EXPECT_TRUE(processingServices.isLaenderkuerzelValid("BY"));
  EXPECT_TRUE(processingServices.isLaenderkuerzelValid("BE"));
  EXPECT_FALSE(processingServices.isLaenderkuerzelValid("by"));
  EXPECT_FALSE(processingServices.isLaenderkuerzelValid(""));
  EXPECT_FALSE(processingServices.isLaenderkuerzelValid("XX"));

  EXPECT_TRUE(processingServices.getUsedTeleNummern().empty());
  std::string value = "kept";
  EXPECT_FALSE(processingServices.getFurtherDefinition("any", value));
  EXPECT_EQ(value, "kept");
  // The message codes of the plug-in's checks all have a text.
  for (int32_t code : {6, 10010, 10150, 10151, 10152, 10153, 10155, 10158,
                       10411, 10412, 10413, 10414, 10421, 10422, 10432}) {
    const std::string message = services.textDienst->getText(code);
    EXPECT_EQ(message.find("Meldung "), std::string::npos) << code;
    EXPECT_FALSE(message.empty()) << code;
  }
  EXPECT_EQ(services.textDienst->getText(610001032), "Meldung 610001032");
}

TEST_F(ProcessCallServicesTest, TakesFilesAndNumbersFromTheSettings) {
  host_.settings().set(kSettingTaxNumberDefinitions,
                       writeFile("defs-a.txt", kLand28));
  host_.settings().set(
      kSettingUsedTeleNummern,
      writeFile("tele.txt", "# vergeben\n X7K \n\nABC\nX7K\n"));
  host_.settings().set(kSettingLandTexts,
                       writeFile("land-a.txt", "28=Stuttgart\n"));
  host_.settings().set(kSettingMessageTexts,
                       writeFile("texts.txt", "# Texte\n 17 = Fehler in ä \n"));
  ProcessCallServices first = host_.makeProcessCallServices();
  EXPECT_TRUE(first.verarbeitungsDienste->isFinanzamtsnummerValid(2801));
  EXPECT_FALSE(first.verarbeitungsDienste->isFinanzamtsnummerValid(9181));
  EXPECT_EQ(first.verarbeitungsDienste->getUsedTeleNummern(),
            (std::set<std::string>{"ABC", "X7K"}));
  EXPECT_EQ(first.textDienst->getText(17), "Fehler in ä");
  EXPECT_EQ(first.textDienst->getText(-3), "Meldung -3");
  std::string text;
  EXPECT_EQ(first.verarbeitungsDienste->getLandText(text, 28), "Stuttgart");
  EXPECT_EQ(first.verarbeitungsDienste->getLandText(text, 91), "");

  // Another path is read anew; objects already made keep their data.
  host_.settings().set(
      kSettingTaxNumberDefinitions,
      writeFile("defs-b.txt",
                "layout|91|3|3|4||/|/|\n"
                "method|91|11er-Verfahren|0,5,4,3,0,2,7,6,5,4,3,2|\n"
                "offices|91|9181\n"));
  host_.settings().set(kSettingMessageTexts, "");
  host_.settings().set(kSettingUsedTeleNummern, "");
  host_.settings().set(kSettingLandTexts, "");
  ProcessCallServices second = host_.makeProcessCallServices();
  EXPECT_TRUE(second.verarbeitungsDienste->isFinanzamtsnummerValid(9181));
  EXPECT_FALSE(second.verarbeitungsDienste->isFinanzamtsnummerValid(2801));
  EXPECT_EQ(second.textDienst->getText(17), "Meldung 17");
  EXPECT_NE(second.textDienst->getText(10422), "Meldung 10422")
      << "the shipped message texts";
  EXPECT_TRUE(second.verarbeitungsDienste->getUsedTeleNummern().empty());
  EXPECT_EQ(second.verarbeitungsDienste->getLandText(text, 91), "BY")
      << "the shipped Land texts";
  EXPECT_TRUE(first.verarbeitungsDienste->isFinanzamtsnummerValid(2801));
  EXPECT_EQ(first.textDienst->getText(17), "Fehler in ä");
}

TEST_F(ProcessCallServicesTest, FailsClearlyOnBadFiles) {
  const std::string defs =
      writeFile("defs-bad.txt", std::string(kLand28) + "offices|28|28O1\n");
  host_.settings().set(kSettingTaxNumberDefinitions, defs);
  EXPECT_THAT([&] { host_.makeProcessCallServices(); },
              ThrowsMessage<std::runtime_error>(HasSubstr(defs + " line 4")));

  host_.settings().set(kSettingTaxNumberDefinitions,
                       writeFile("defs-good.txt", kLand28));
  const std::string texts = writeFile("texts-bad.txt", "1=a\nzwei=b\n");
  host_.settings().set(kSettingMessageTexts, texts);
  EXPECT_THAT([&] { host_.makeProcessCallServices(); },
              ThrowsMessage<std::runtime_error>(HasSubstr(texts + " line 2")));
  host_.settings().set(kSettingMessageTexts, texts + ".missing");
  EXPECT_THAT([&] { host_.makeProcessCallServices(); },
              Throws<std::runtime_error>());
}

}  // namespace
}  // namespace kavo::host

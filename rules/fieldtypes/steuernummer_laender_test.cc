// The tax numbers of all sixteen Laender through the verifier, with the
// layouts, methods and tax offices of the definitions file that the
// stand-in host ships (read here, as the rule runtime uses no host code).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/fieldtypes/steuernummer_verifier.h"
#include "rules/fieldtypes/verifier_test_host.h"

namespace velkarrules_46_0 {
namespace {

using testing::TestDefdaten;
using testing::TestFormatierung;
using testing::TestVerfahren;

std::vector<std::string> felder(const std::string& text, char trenner) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, trenner);)
    parts.push_back(part);
  if (!text.empty() && text.back() == trenner) parts.emplace_back();
  return parts;
}

std::vector<int32_t> numbers(const std::string& text) {
  std::vector<int32_t> values;
  if (text.empty()) return values;
  for (const std::string& z : felder(text, ',')) values.push_back(std::stoi(z));
  return values;
}

// The layouts, methods and tax offices of the stand-in host's definitions
// file, in the test host of the verifiers.
TestDefdaten shippedDefinitions() {
  TestDefdaten defdaten;
  defdaten.formate.clear();
  defdaten.verfahren.clear();
  defdaten.finanzaemter.clear();
  std::ifstream in(KAVO_HOST_DATA "/steuernummer_defs.txt");
  EXPECT_TRUE(in) << "no definitions file";
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = felder(line, '|');
    if (f[0] == "layout") {
      defdaten.formate[std::stoi(f[1])] =
          TestFormatierung(std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]),
                           f[5], f[6], f[7], f[8]);
    } else if (f[0] == "method") {
      defdaten.verfahren[std::stoi(f[1])] =
          TestVerfahren(f[2], numbers(f[3]), numbers(f[4]));
    } else if (f[0] == "offices") {
      for (const std::string& range : felder(f[2], ',')) {
        const auto dash = range.find('-');
        const int32_t von = std::stoi(range.substr(0, dash));
        const int32_t bis = dash == std::string::npos
                                ? von
                                : std::stoi(range.substr(dash + 1));
        for (int32_t fa = von; fa <= bis; ++fa)
          defdaten.finanzaemter.insert(fa);
      }
    }
  }
  return defdaten;
}

struct LandSample {
  const char* land;
  const char* number;     // the published sample, transfer form
  const char* display;    // the same in the Land's display form
  const char* changed;  // one digit of the distinguishing number changed
};

// The Laender's own sample numbers of the unified 13-digit tax number.
const LandSample kLandSamples[] = {
    {"BadenWuerttemberg", "2893081508152", "93815/08152@28", "2893081508162"},
    {"Bayern", "9181081508155", "181/815/08155@91", "9181081508165"},
    {"Berlin", "1121081508150", "21/815/08150@11", "1121081508160"},
    {"Brandenburg", "3048081508155", "048/815/08155@30", "3048081508165"},
    {"Bremen", "2475081508152", "75 815 08152@24", "2475081508162"},
    {"Hamburg", "2202081508156", "02/815/08156@22", "2202081508166"},
    {"Hessen", "2613081508153", "013 815 08153@26", "2613081508163"},
    {"MecklenburgVorpommern", "4079081508151", "079/815/08151@40",
     "4079081508161"},
    {"Niedersachsen", "2324081508151", "24/815/08151@23", "2324081508161"},
    {"NordrheinWestfalen", "5133081508159", "133/8150/8159@51",
     "5133081508169"},
    {"RheinlandPfalz", "2722081508154", "22/815/0815/4@27", "2722081508164"},
    {"Saarland", "1010081508182", "010/815/08182@10", "1010081508192"},
    {"Sachsen", "3201012312340", "201/123/12340@32", "3201012312350"},
    {"SachsenAnhalt", "3101081508154", "101/815/08154@31", "3101081508164"},
    {"SchleswigHolstein", "2129081508158", "29 815 08158@21", "2129081508168"},
    {"Thueringen", "4151081508156", "151/815/08156@41", "4151081508166"},
};

class SteuernummerLaenderTest : public ::testing::TestWithParam<LandSample> {
 protected:
  TestDefdaten defdaten_ = shippedDefinitions();
  TestDefdaten* host_ = &defdaten_;
  SteuernummerVerifier verifier_;
};

TEST_P(SteuernummerLaenderTest, SampleIsValidAndItsCheckDigitCounts) {
  const LandSample& s = GetParam();
  EXPECT_EQ(verifier_.pruefe(s.number, host_), 0);
  EXPECT_EQ(verifier_.pruefe(s.changed, host_), kSteuernummerPruefziffer);
  BundesfinanzamtsnummerVerifier finanzamt;
  EXPECT_EQ(finanzamt.pruefe(std::string(s.number, 4), host_), 0);
}

TEST_P(SteuernummerLaenderTest, ConvertsToAndFromTheLandsDisplayForm) {
  const LandSample& s = GetParam();
  EXPECT_EQ(verifier_.zuOberflaechenform(s.number, host_).wert, s.display);
  const Konvertierung transfer = verifier_.zuTransferform(s.display, host_);
  EXPECT_EQ(transfer.wert, s.number);
  EXPECT_EQ(transfer.fehlertext, "");
}

INSTANTIATE_TEST_SUITE_P(AllLaender, SteuernummerLaenderTest,
                         ::testing::ValuesIn(kLandSamples),
                         [](const ::testing::TestParamInfo<LandSample>& info) {
                           return std::string(info.param.land);
                         });

}  // namespace
}  // namespace velkarrules_46_0

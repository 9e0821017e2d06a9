// The tax numbers of all sixteen Laender through the tax-number definitions
// that the stand-in host ships and the verifier.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/processing_services.h"
#include "platform/stand_in_host.h"
#include "rules/fieldtypes/steuernummer_verifier.h"

namespace velkarrules_46_0 {
namespace {

class HostLayout : public IFormatierung {
 public:
  explicit HostLayout(std::unique_ptr<kavo::plugin2::IHostFormatierung> f)
      : f_(std::move(f)) {}
  int32_t getBezirkStellen() const override { return f_->getBezirkLaenge(); }
  int32_t getFinanzamtStellen() const override {
    return f_->getFinanzamtStellen();
  }
  int32_t getDritteZahl() const override { return f_->getDritteZahl(); }
  int32_t getUnterscheidungStellen() const override {
    return f_->getUnterscheidungLaenge();
  }
  std::string getPraefix() const override { return f_->getTextVorFinanzamt(); }
  std::string getTrenner1() const override {
    return f_->getTextNachFinanzamt();
  }
  std::string getTrenner2() const override { return f_->getTextNachBezirk(); }
  std::string getTrenner3() const override {
    return f_->getTextVorPruefziffer();
  }

 private:
  std::unique_ptr<kavo::plugin2::IHostFormatierung> f_;
};

class HostMethod : public IPruefziffernverfahrenDefinition {
 public:
  explicit HostMethod(
      std::unique_ptr<kavo::plugin2::IHostPruefziffernverfahren> m)
      : m_(std::move(m)) {}
  std::string getName() const override { return m_->getName(); }
  std::vector<int32_t> getFaktoren() const override {
    return m_->getFaktoren();
  }
  std::vector<int32_t> getSummanden() const override {
    return m_->getSummanden();
  }

 private:
  std::unique_ptr<kavo::plugin2::IHostPruefziffernverfahren> m_;
};

// The verifier's view of the host's processing services. A Land the host
// does not know raises std::runtime_error.
class HostDefinitions : public IDefdatenSteuernummer {
 public:
  explicit HostDefinitions(kavo::plugin2::VerarbeitungsDienste& dienste)
      : dienste_(dienste) {}

  const IFormatierung& getFormatierung(int32_t land) override {
    auto f = dienste_.getFormatierung(land);
    if (!f)
      throw std::runtime_error("no layout of Land " + std::to_string(land));
    layout_ = std::make_unique<HostLayout>(std::move(f));
    return *layout_;
  }
  bool istGueltigeFinanzamtsnummer(int32_t finanzamt) override {
    return dienste_.isFinanzamtsnummerValid(finanzamt);
  }
  const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
      int32_t land, int32_t finanzamt, int32_t bezirk) override {
    auto m = dienste_.getPruefziffernverfahren(land, finanzamt, bezirk);
    if (!m)
      throw std::runtime_error("no method of Land " + std::to_string(land));
    method_ = std::make_unique<HostMethod>(std::move(m));
    return *method_;
  }
  std::string getLandText(int32_t land) override {
    std::string text;
    return dienste_.getLandText(text, land);
  }
  const std::vector<std::string>& getNegativmuster(int32_t land) override {
    dienste_.getMasken(masken_, land);
    return masken_;
  }
  bool istGueltigesLaenderkuerzel(const std::string& kuerzel) override {
    return dienste_.isLaenderkuerzelValid(kuerzel);
  }
  bool akzeptiertAktenzeichenFinanzamt(int32_t) override { return false; }

 private:
  kavo::plugin2::VerarbeitungsDienste& dienste_;
  std::unique_ptr<HostLayout> layout_;
  std::unique_ptr<HostMethod> method_;
  std::vector<std::string> masken_;
};

struct LandSample {
  const char* land;
  const char* nummer;     // the published sample, transfer form
  const char* anzeige;    // the same in the Land's display form
  const char* geaendert;  // one digit of the distinguishing number changed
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
  void SetUp() override {
    kavo::host::StandInHost::instance().reset();
    services_ = kavo::host::StandInHost::instance().makeProcessCallServices();
    defdaten_ =
        std::make_unique<HostDefinitions>(*services_.verarbeitungsDienste);
  }
  void TearDown() override { kavo::host::StandInHost::instance().reset(); }

  kavo::host::ProcessCallServices services_;
  std::unique_ptr<HostDefinitions> defdaten_;
  SteuernummerVerifier verifier_;
};

TEST_P(SteuernummerLaenderTest, SampleIsValidAndItsCheckDigitCounts) {
  const LandSample& s = GetParam();
  EXPECT_EQ(verifier_.pruefe(s.nummer, defdaten_.get()), 0);
  EXPECT_EQ(verifier_.pruefe(s.geaendert, defdaten_.get()),
            kSteuernummerPruefziffer);
  BundesfinanzamtsnummerVerifier finanzamt;
  EXPECT_EQ(finanzamt.pruefe(std::string(s.nummer, 4), defdaten_.get()), 0);
}

TEST_P(SteuernummerLaenderTest, ConvertsToAndFromTheLandsDisplayForm) {
  const LandSample& s = GetParam();
  EXPECT_EQ(verifier_.zuOberflaechenform(s.nummer, defdaten_.get()).wert,
            s.anzeige);
  const Konvertierung transfer =
      verifier_.zuTransferform(s.anzeige, defdaten_.get());
  EXPECT_EQ(transfer.wert, s.nummer);
  EXPECT_EQ(transfer.fehlertext, "");
}

INSTANTIATE_TEST_SUITE_P(AlleLaender, SteuernummerLaenderTest,
                         ::testing::ValuesIn(kLandSamples),
                         [](const ::testing::TestParamInfo<LandSample>& info) {
                           return std::string(info.param.land);
                         });

}  // namespace
}  // namespace velkarrules_46_0

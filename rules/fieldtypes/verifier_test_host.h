#ifndef KAVO_RULES_FIELDTYPES_VERIFIER_TEST_HOST_H_
#define KAVO_RULES_FIELDTYPES_VERIFIER_TEST_HOST_H_

// A host of tax-number definitions for tests. It starts with the published
// layouts and check-digit methods of the unified 13-digit tax number of a
// few Laender (Bayern 91/92, Nordrhein-Westfalen 51-53, Baden-Wuerttemberg
// 28, Hamburg 22, Hessen 26); tests change its public members as they need.
// Like the host's adapter, every getter overwrites the object it returned
// last time.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/runtime/defdaten_steuernummer.h"

namespace velkarrules_46_0::testing {

class TestFormatierung : public IFormatierung {
 public:
  TestFormatierung() = default;
  TestFormatierung(int32_t k, int32_t n, int32_t c, std::string praefix,
                   std::string trenner1, std::string trenner2,
                   std::string trenner3)
      : k_(k),
        n_(n),
        c_(c),
        praefix_(std::move(praefix)),
        trenner1_(std::move(trenner1)),
        trenner2_(std::move(trenner2)),
        trenner3_(std::move(trenner3)) {}

  int32_t getBezirkStellen() const override { return n_; }
  int32_t getFinanzamtStellen() const override { return k_; }
  int32_t getDritteZahl() const override { return 0; }
  int32_t getUnterscheidungStellen() const override { return c_; }
  std::string getPraefix() const override { return praefix_; }
  std::string getTrenner1() const override { return trenner1_; }
  std::string getTrenner2() const override { return trenner2_; }
  std::string getTrenner3() const override { return trenner3_; }

 private:
  int32_t k_ = 0;
  int32_t n_ = 0;
  int32_t c_ = 0;
  std::string praefix_, trenner1_, trenner2_, trenner3_;
};

class TestVerfahren : public IPruefziffernverfahrenDefinition {
 public:
  TestVerfahren() = default;
  TestVerfahren(std::string name, std::vector<int32_t> faktoren,
                std::vector<int32_t> summanden = {})
      : name_(std::move(name)),
        faktoren_(std::move(faktoren)),
        summanden_(std::move(summanden)) {}

  std::string getName() const override { return name_; }
  std::vector<int32_t> getFaktoren() const override { return faktoren_; }
  std::vector<int32_t> getSummanden() const override { return summanden_; }

 private:
  std::string name_;
  std::vector<int32_t> faktoren_;
  std::vector<int32_t> summanden_;
};

class TestDefdaten : public IDefdatenSteuernummer {
 public:
  TestDefdaten() {
    const TestVerfahren elevenMethod("11er-Verfahren",
                              {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2});
    const TestVerfahren twoMethod("2er-Verfahren",
                               {0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2},
                               {0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1});
    for (int32_t land : {91, 92}) {
      formate[land] = TestFormatierung(3, 3, 4, "", "/", "/", "");
      verfahren[land] = elevenMethod;
    }
    for (int32_t land : {51, 52, 53}) {
      formate[land] = TestFormatierung(3, 4, 3, "", "/", "/", "");
      verfahren[land] = TestVerfahren("11er-Verfahren-NRW",
                                      {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1});
    }
    formate[28] = TestFormatierung(2, 3, 4, "", "", "/", "");
    verfahren[28] = twoMethod;
    formate[22] = TestFormatierung(2, 3, 4, "", "/", "/", "");
    verfahren[22] =
        TestVerfahren("11er-Verfahren", {0, 0, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2});
    formate[26] = TestFormatierung(2, 3, 4, "0", " ", " ", "");
    verfahren[26] = twoMethod;
    finanzaemter = {9181, 9102, 9116, 5133, 2893, 2202, 2216, 2613};
    laenderkuerzel = {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV",
                      "NI", "NW", "RP", "SL", "SN", "ST", "SH", "TH"};
  }

  const IFormatierung& getFormatierung(int32_t land) override {
    auto it = formate.find(land);
    format_ = it == formate.end() ? TestFormatierung() : it->second;
    return format_;
  }
  bool istGueltigeFinanzamtsnummer(int32_t finanzamt) override {
    return finanzaemter.count(finanzamt) != 0;
  }
  const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
      int32_t land, int32_t finanzamt, int32_t bezirk) override {
    lastCall = {land, finanzamt, bezirk};
    auto it = verfahren.find(land);
    verfahren_ = it == verfahren.end() ? TestVerfahren() : it->second;
    return verfahren_;
  }
  std::string getLandText(int32_t /*land*/) override { return ""; }
  const std::vector<std::string>& getNegativmuster(int32_t land) override {
    auto it = negativmuster.find(land);
    negativ_ =
        it == negativmuster.end() ? std::vector<std::string>() : it->second;
    return negativ_;
  }
  bool istGueltigesLaenderkuerzel(const std::string& kuerzel) override {
    return laenderkuerzel.count(kuerzel) != 0;
  }
  bool akzeptiertAktenzeichenFinanzamt(int32_t finanzamt) override {
    return aktenzeichenFinanzaemter.count(finanzamt) != 0;
  }

  std::map<int32_t, TestFormatierung> formate;
  std::map<int32_t, TestVerfahren> verfahren;
  std::set<int32_t> finanzaemter;
  std::map<int32_t, std::vector<std::string>> negativmuster;
  std::set<std::string> laenderkuerzel;
  std::set<int32_t> aktenzeichenFinanzaemter;
  // (Land, tax office, district) of the last getPruefziffernverfahren.
  std::vector<int32_t> lastCall;

 private:
  TestFormatierung format_;
  TestVerfahren verfahren_;
  std::vector<std::string> negativ_;
};

}  // namespace velkarrules_46_0::testing

#endif  // KAVO_RULES_FIELDTYPES_VERIFIER_TEST_HOST_H_

#include "rules/runtime/engine/validation_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/runtime/engine/semantic_index.h"
#include "rules/runtime/engine/testing/regelwerk_test_support.h"
#include "rules/runtime/engine/velkar_rules_exception.h"
#include "rules/runtime/rule_operators.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace testing_regelwerk;

// "rule id usb kategory" per rule message, in order.
std::vector<std::string> meldungen(const ErgebnisFacade& ergebnis) {
  std::vector<std::string> texts;
  for (const ErgebnisFacade::Eintrag& e : ergebnis.getEintraege()) {
    if (e.regel == "formalePruefung") {
      texts.push_back("formal " + e.fehlerId);
      continue;
    }
    texts.push_back(
        e.fehlerId + " " + std::to_string(e.instanz.getUsb()) +
        (e.kategorie == 1 ? " WERT_FEHLER" : " AUSLASSUNGS_FEHLER"));
  }
  return texts;
}

class ValidationCommandTest : public ::testing::Test {
 protected:
  std::vector<std::string> checkAllRules(const std::vector<Wert>& values,
                                      int32_t pruefungsart = 2) {
    fuelle(daten_, values);
    modus_.setPruefungsart(pruefungsart);
    ValidationCommand command(&rules_, modus_,
                               &meta_->getMetaDataValidierung(), &logger_);
    command.checkAll(&daten_, {}, &ergebnis_);
    return meldungen(ergebnis_);
  }

  std::vector<std::string> checkPartOf(
      const std::vector<Wert>& values,
      const std::vector<RtExternalIdentifier>& relevant) {
    fuelle(daten_, values);
    IdentifierSet set;
    for (const RtExternalIdentifier& id : relevant) set.insert(&id);
    ValidationCommand command(&rules_, modus_,
                               &meta_->getMetaDataValidierung(), &logger_);
    command.check(&daten_, set, {}, &ergebnis_);
    return meldungen(ergebnis_);
  }

  std::unique_ptr<MetaDatenartVZApp> meta_ = erzeugeMeta();
  ZweiRegeln rules_;
  ValidierungsModus modus_;
  DatenImpl daten_;
  ErgebnisFacade ergebnis_;
  MerkLogger logger_{true};
};

struct Case {
  const char* name;
  std::vector<Wert> values;
  std::vector<std::string> expected;
};

class CheckAllTest : public ValidationCommandTest,
                     public ::testing::WithParamInterface<Case> {};

TEST_P(CheckAllTest, ReportsWhatTheTruthTablePredicts) {
  EXPECT_EQ(checkAllRules(GetParam().values), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ZweiRegeln, CheckAllTest,
    ::testing::Values(Case{"NameGegeben", {s("Name", 1, "Meier")}, {}},
                      Case{"NameFehltImVorhandenenAbschnitt",
                           {s("Vorname", 1, "Eva")},
                           {"100 1 AUSLASSUNGS_FEHLER"}},
                      Case{"NurVorhandeneUntersachbereiche",
                           {s("Name", 1, "Meier"), s("Vorname", 3, "Eva")},
                           {"100 3 AUSLASSUNGS_FEHLER"}},
                      Case{"SummeAllerZeilenSicherGroesser",
                           {s("Name", 1, "M"), s("Gewinn", 1, "99"),
                            s("Verlust", 1, "60", 1), s("Verlust", 1, "10", 2),
                            s("Verlust", 1, "10", 3), s("Verlust", 1, "10", 4),
                            s("Verlust", 1, "10", 5)},
                           {"200 1 WERT_FEHLER"}},
                      Case{"SummeMitFehlenderZeileUnsicher",
                           {s("Name", 1, "M"), s("Gewinn", 1, "99"),
                            s("Verlust", 1, "60", 1), s("Verlust", 1, "50", 3)},
                           {"200 1 AUSLASSUNGS_FEHLER"}},
                      Case{"SummeNichtGroesser",
                           {s("Name", 1, "M"), s("Gewinn", 1, "200"),
                            s("Verlust", 1, "60", 1), s("Verlust", 1, "10", 2),
                            s("Verlust", 1, "10", 3), s("Verlust", 1, "10", 4),
                            s("Verlust", 1, "10", 5)},
                           {}},
                      Case{"OhneGewinnKeinVergleich",
                           {s("Name", 1, "M"), s("Verlust", 1, "60", 1)},
                           {}},
                      Case{"NichtAuswertbarerSummandMeldetNichts",
                           {s("Name", 1, "M"), s("Gewinn", 1, "100"),
                            s("Verlust", 1, "abc", 1)},
                           {"formal zahlHatUngueltigeZeichen"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValidationCommandTest,
       MessagesCarryExternalUntersachbereichAndPlaceholders) {
  checkAllRules({s("Vorname", 7, "Eva")});
  ASSERT_EQ(ergebnis_.getEintraege().size(), 1u);
  const ErgebnisFacade::Eintrag e = ergebnis_.getEintraege()[0];
  EXPECT_EQ(e.regel, "/S/A/Name_Pflicht");
  EXPECT_EQ(e.instanz.getUsb(), 7);
  EXPECT_EQ(e.instanz.getName(), "/S/A/Name");
  const std::string path =
      daten_.getPfad(RtExternalIdentifier("/S/A/Name", {1, 1}, 7));
  EXPECT_EQ(e.text,
            "Der Name fehlt im Feld $" + path + "$ (Untersachbereich 7).");
}

TEST_F(ValidationCommandTest, FormalCheckOnlyRunsNoRule) {
  EXPECT_THAT(checkAllRules({s("Vorname", 1, "Eva")}, 0), IsEmpty());
  EXPECT_THAT(logger_.rows, Not(::testing::Contains("I Starte alleRegeln")));
  EXPECT_THAT(
      logger_.rows,
      ::testing::Contains(
          "I Ende der Plausibilitaetspruefung, da nur formale Pruefung."));
}

TEST_F(ValidationCommandTest, StopAtFormalErrorsStopsTheRules) {
  EXPECT_THAT(checkAllRules({s("Vorname", 1, "Eva"), s("Gewinn", 1, "x")}, 1),
              ElementsAre("formal zahlHatUngueltigeZeichen"));
}

TEST_F(ValidationCommandTest, TestNumberFindingThatTheResultHoldsIsTolerated) {
  EXPECT_THAT(checkAllRules({s("Vorname", 1, "Eva"),
                          Wert{"/V/D/IdNr", -2, {1, 1}, "01234567888"}},
                         1),
              ElementsAre("formal testIDNummer", "100 1 AUSLASSUNGS_FEHLER"));
}

TEST_F(ValidationCommandTest,
       TestNumberFindingDroppedByTheResultIsNotTolerated) {
  // The result drops "testIDNummer" findings, so only the real error is
  // counted; it must still stop the rules.
  DelegatingErgebnisImpl withoutTestNumbers(&ergebnis_);
  fuelle(daten_, {s("Vorname", 1, "Eva"), s("Gewinn", 1, "x"),
                  Wert{"/V/D/IdNr", -2, {1, 1}, "01234567888"}});
  modus_.setPruefungsart(1);
  ValidationCommand command(&rules_, modus_, &meta_->getMetaDataValidierung(),
                             &logger_);
  command.checkAll(&daten_, {}, &withoutTestNumbers);
  EXPECT_THAT(meldungen(ergebnis_),
              ElementsAre("formal zahlHatUngueltigeZeichen"));
}

TEST_F(ValidationCommandTest, PartialRunRunsOnlyTheRulesOfRelevantFields) {
  const std::vector<Wert> values = {s("Vorname", 1, "Eva"), s("Gewinn", 1, "1"),
                                   s("Verlust", 1, "60", 1)};
  EXPECT_THAT(
      checkPartOf(values, {RtExternalIdentifier("/S/A/Name", {1, 1}, 1),
                         RtExternalIdentifier("/S/A/Vorname", {1, 1}, 1)}),
      ElementsAre("100 1 AUSLASSUNGS_FEHLER"));
  EXPECT_THAT(rules_.ran, ElementsAre("Name_Pflicht"));
}

// A change of the summands (all rows, index 0) runs the sum rule, whose
// error field is the profit: the run takes in the fields the rule reads,
// their values checked without reporting.
struct SummandCase {
  const char* name;
  const char* profit;
  const char* firstLoss;
  std::vector<std::string> expected;
};

class SummandTest : public ValidationCommandTest,
                    public ::testing::WithParamInterface<SummandCase> {};

TEST_P(SummandTest, PartialRunAlsoRunsTheRulesThatReadARelevantField) {
  const SummandCase& c = GetParam();
  std::vector<Wert> values = {s("Name", 1, "M"), s("Gewinn", 1, c.profit),
                             s("Verlust", 1, c.firstLoss, 1)};
  for (int32_t row = 2; row <= 5; ++row) {
    values.push_back(s("Verlust", 1, "10", row));
  }
  EXPECT_EQ(
      checkPartOf(values, {RtExternalIdentifier("/S/A/Verlust", {1, 0}, 1)}),
      c.expected);
  EXPECT_THAT(rules_.ran, ElementsAre("Summenpruefung"));
}

INSTANTIATE_TEST_SUITE_P(
    ZweiRegeln, SummandTest,
    ::testing::Values(
        SummandCase{"SummeGroesser", "99", "60", {"200 1 WERT_FEHLER"}},
        SummandCase{"SummeNichtGroesser", "100", "60", {}},
        SummandCase{"GewinnFormalFalsch", "x", "60", {}},
        SummandCase{"SummandFormalFalsch",
                    "99",
                    "6x",
                    {"formal zahlHatUngueltigeZeichen"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValidationCommandTest, RelevantContainerStandsForAllItsFields) {
  EXPECT_THAT(
      checkPartOf({s("Vorname", 7, "Eva"), s("Gewinn", 7, "1"),
                  s("Verlust", 7, "60", 1)},
                 {RtExternalIdentifier("/S/A", {1}, 7)}),
      ElementsAre("200 7 AUSLASSUNGS_FEHLER", "100 7 AUSLASSUNGS_FEHLER"));
  EXPECT_THAT(rules_.ran, ElementsAre("Summenpruefung", "Name_Pflicht"));
}

TEST_F(ValidationCommandTest,
       PartialRunChecksTheRelevantInstanceOfUntersachbereich7) {
  EXPECT_THAT(checkPartOf({s("Name", 7, " Meier"), s("Name", 3, " Schulz")},
                         {RtExternalIdentifier("/S/A/Name", {1, 1}, 7)}),
              ElementsAre("formal fuehrendesBlank"));
  EXPECT_THAT(ergebnis_.getEintraege()[0].instanz.getUsb(), 7);
}

TEST_F(ValidationCommandTest, PartialRunReportsFormalCountOfItsOwnPass) {
  checkPartOf({s("Name", 1, " Meier")},
             {RtExternalIdentifier("/S/A/Name", {1, 1}, 1)});
  EXPECT_THAT(logger_.rows,
              ::testing::Contains("I Ende der formalen Ueberpruefung fuer "
                                  "relevante Felder - 1 Fehler gefunden."));
}

TEST_F(ValidationCommandTest, UnknownRelevantNameDoesNotStopThePartialRun) {
  EXPECT_THAT(checkPartOf({s("Vorname", 1, "Eva")},
                         {RtExternalIdentifier("/S/A/Unbekannt", {1, 1}, 1),
                          RtExternalIdentifier("/S/A/Name", {1, 1}, 1),
                          RtExternalIdentifier("/S/A/Vorname", {1, 1}, 1)}),
              ElementsAre("formal feldUnbekannt", "100 1 AUSLASSUNGS_FEHLER"));
}

TEST_F(ValidationCommandTest, MissingApplicationConditionEndsTheRun) {
  FunktionsRegeln regeln([](MainValidatorController& c) {
    c.setAktuelleRegel("/S/A/Bescheid", &kFehler, 1);
    c.pruefeApplikationsbedingung("Bescheid",
                                  RtInternalIdentifier("Name", {1, 1}, 1));
  });
  fuelle(daten_, {s("Name", 1, "M")});
  ValidationCommand command(&regeln, modus_, &meta_->getMetaDataValidierung(),
                             &logger_);
  EXPECT_THAT(
      [&] { command.checkAll(&daten_, {}, &ergebnis_); },
      ::testing::ThrowsMessage<ValidatorException>(HasSubstr(
          "Applikationsbedingung 'Bescheid' f\xC3\xBCr Regel '/S/A/Bescheid' "
          "fehlt")));
}

}  // namespace
}  // namespace velkarrules_46_0

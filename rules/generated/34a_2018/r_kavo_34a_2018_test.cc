#include "rules/generated/34a_2018/r_kavo_34a_2018.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rules/generated/34a_2018/testing/deklaration_test_support.h"
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"
#include "rules/runtime/engine/testing/regelwerk_test_support.h"
#include "rules/runtime/engine/validierungs_modus.h"

namespace kavo_34a_2018 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace kavo_34a_2018::testing;
using velkarrules_46_0::DatenImpl;
using velkarrules_46_0::ErgebnisFacade;
using velkarrules_46_0::testing_regelwerk::MerkLogger;

// A valid identification number and tax number.
constexpr char kIdNr[] = "86095742719";
constexpr char kStNr[] = "9181081508155";

class RegelnTest : public ::testing::Test, public ValidatorLauf {};

TEST_F(RegelnTest, BaselineReportsNothing) {
  EXPECT_THAT(checkAllRules(basis()), IsEmpty());
}

struct Fall {
  const char* name;
  std::vector<Aenderung> aenderungen;
  std::vector<std::string> erwartet;
};

class RegelFallTest : public RegelnTest,
                      public ::testing::WithParamInterface<Fall> {};

// Each rule fires on a small change of the baseline and stays silent on
// its boundary.
TEST_P(RegelFallTest, ChangeOfTheBaselineReportsExactly) {
  Deklaration d = basis();
  d.aendere(GetParam().aenderungen);
  EXPECT_EQ(checkAllRules(d), GetParam().erwartet);
}

// The section 34a_EF besides the baseline, with a change of its own.
std::vector<Aenderung> mitEF(std::vector<Aenderung> aenderungen) {
  std::vector<Aenderung> alle = abschnitt("292");
  alle.insert(alle.end(), aenderungen.begin(), aenderungen.end());
  return alle;
}

INSTANTIATE_TEST_SUITE_P(
    Regeln, RegelFallTest,
    ::testing::Values(
        Fall{"NameFehlt",
             {entferne("2910001")},
             {"Name_Pflicht_2910001 2900010 2910001@1 A"}},
        Fall{"VornameOhneName",
             {entferne("2910001"), setze("2910002", "Max")},
             {"Name_Pflicht_2910001 2900010 2910001@1 A",
              "Name_bedingt_Pflicht_2910001 2900020 2910001@1 A"}},
        Fall{"VornameMitName", {setze("2910002", "Max")}, {}},
        Fall{"EinkunftsartFehlt",
             {entferne("2910041")},
             {"Einkunftsart_Pflicht_2910041 2900030 2910041@1 A"}},
        Fall{"BetriebsbezeichnungFehlt",
             {entferne("2910051")},
             {"Betriebsbezeichnung_Pflicht_2910051 2900050 2910051@1 A"}},
        Fall{"GewinnKleinerAlsSumme",
             {setze("2910061", "1000"), setze("2910121", "700"),
              setze("2910081", "400")},
             {"Summenpruefung_EM 2900090 2910061@1 W"}},
        Fall{"GewinnGleichSumme",
             {setze("2910061", "1000"), setze("2910121", "600"),
              setze("2910081", "400")},
             {}},
        Fall{"NurBeguenstigungsbetrag",
             {entferne("2910131")},
             {"Beguenstigungsbetrag_2900100 2900100 2910121@1 A"}},
        Fall{"NurBeguenstigungsbetragMitUebertragungen",
             {entferne("2910131"), setze("2910151", "100")},
             {}},
        Fall{"BeguenstigungsbetragOhneGewinn",
             {entferne("2910061")},
             {"Regel_34a_EM_2015_102100010 102100010 2910061@1 A"}},
        Fall{"UebernehmerOhneUebertragungNach6Abs3",
             {setze("2910171", "2"), setze("2910172", "15.06.2018"),
              setze("2910182", "Erbe", 1, 3)},
             {"Nachversteuerung_102100001 102100001 2910171@1 W"}},
        Fall{"UebernehmerOhneUebertragungsart",
             {setze("2910182", "Erbe", 1, 1)},
             {"Nachversteuerung_102100001 102100001 2910171@1 A"}},
        Fall{"UebernehmerMitUebertragungNach6Abs3",
             {setze("2910171", "1"), setze("2910172", "15.06.2018"),
              setze("2910182", "Erbe", 1, 3)},
             {}},
        Fall{"UebertragungNach6Abs3OhneUebernehmer",
             {setze("2910171", "1"), setze("2910172", "15.06.2018")},
             {"Nachversteuerung_102100003 102100003 2910171@1 A"}},
        Fall{"DatumOhneUebertragungsart",
             {setze("2910172", "15.06.2018")},
             {"Nachversteuerung_102100005 102100005 2910171@1 A"}},
        Fall{"EntnahmenFehlen",
             {setze("2910141", "500")},
             {"Beguenstigungsbetrag_2900110 2900110 2910141@1 A"}},
        Fall{"EntnahmenKleiner",
             {setze("2910141", "500"), setze("2910101", "400")},
             {"Beguenstigungsbetrag_2900120 2900120 2910141@1 W"}},
        Fall{"EntnahmenGleich",
             {setze("2910141", "500"), setze("2910101", "500")},
             {}},
        Fall{"ZwangsUndFreiwilligeNachversteuerung",
             {setze("2910191", "1"), setze("2910221", "100")},
             {"Regel_34a_EM_2015_102100009 102100009 2910171@1 W"}},
        Fall{"UnentgeltlicheUebertragungUndBetrag",
             {setze("2912201", "1"), setze("2912401", "100")},
             {"Regel_34a_EM_2015_102100009 102100009 2910171@1 W"}},
        Fall{"NurZwangsnachversteuerung", {setze("2910191", "1")}, {}},
        Fall{"UebertragungZumNeujahrDanach",
             {setze("2910171", "2"), setze("2910172", "01.01.2019")},
             {}},
        Fall{"UebertragungNachNeujahr",
             {setze("2910171", "2"), setze("2910172", "02.01.2019")},
             {"Regel_34a_EM_2015_102100011 102100011 2910172@1 W"}},
        Fall{"UebertragungImVorjahr",
             {setze("2910171", "2"), setze("2910172", "31.12.2017")},
             {"Regel_34a_EM_2015_102100011 102100011 2910172@1 W"}},
        Fall{"UebertragungsartOhneDatum",
             {setze("2910171", "2")},
             {"Regel_34a_EM_2015_102100012 102100012 2910172@1 A"}},
        Fall{"EhefrauVornameOhneAngaben",
             {setze("2920002", "Eva")},
             {"Name_Pflicht_2920001 2900015 2920001@1 A",
              "Einkunftsart_Pflicht_2920041 2900035 2920041@1 A",
              "Betriebsbezeichnung_Pflicht_2920051 2900055 2920051@1 A",
              "Name_bedingt_Pflicht_2920001 2900025 2920001@1 A"}},
        Fall{"EhefrauVollstaendig", mitEF({}), {}},
        Fall{"EhefrauSummenpruefung",
             mitEF({setze("2920061", "100"), setze("2920081", "1")}),
             {"Summenpruefung_EF 2900095 2920061@1 W"}},
        Fall{"EhefrauNurBeguenstigungsbetrag",
             mitEF({entferne("2920131"), entferne("2920061")}),
             {"Beguenstigungsbetrag_2900105 2900105 2920121@1 A",
              "Regel_34a_EF_2015_102150010 102150010 2920061@1 A"}},
        Fall{"EhefrauUnentgeltlicheUebertragungUndBetrag",
             mitEF({setze("2922201", "1"), setze("2922401", "100")}),
             {"Regel_34a_EF_2015_102150009 102150009 2920171@1 W"}},
        Fall{"EhefrauUebernehmerUndUebertragung",
             mitEF({setze("2920182", "Erbe", 1, 20),
                    setze("2920172", "02.01.2019")}),
             {"Nachversteuerung_102100002 102100002 2920171@1 A",
              "Nachversteuerung_102100006 102100006 2920171@1 A",
              "Regel_34a_EF_2015_102150011 102150011 2920172@1 W"}},
        Fall{"EhefrauUebertragungOhneUebernehmerUndDatum",
             mitEF({setze("2920171", "1")}),
             {"Nachversteuerung_102100004 102100004 2920171@1 A",
              "Regel_34a_EF_2015_102150012 102150012 2920172@1 A"}},
        Fall{"EhefrauEntnahmen",
             mitEF({setze("2920141", "500")}),
             {"Beguenstigungsbetrag_2900115 2900115 2920141@1 A"}},
        Fall{"EhefrauEntnahmenKleiner",
             mitEF({setze("2920141", "500"), setze("2920101", "1")}),
             {"Beguenstigungsbetrag_2900125 2900125 2920141@1 W"}},
        Fall{"UnterfallartFehlt",
             {entferne("unterfallart")},
             {"Vorsatzdaten_unterfallart_Pflichtfeld_kavo 10425 "
              "unterfallart@-2 A"}},
        Fall{"AbsenderFehlt",
             {entferne("AbsName"), entferne("AbsStr"), entferne("AbsOrt")},
             {"Vorsatzdaten_AbsName_Pflichtfeld_kavo 10100 AbsName@-2 A",
              "Vorsatzdaten_AbsStr_Pflichtfeld_kavo 10110 AbsStr@-2 A",
              "Vorsatzdaten_AbsOrt_Pflichtfeld_kavo 10130 AbsOrt@-2 A"}},
        Fall{"VorgangFehlt",
             {entferne("vorgang")},
             {"Vorsatzdaten_vorgang_Pflichtfeld_kavo 10427 vorgang@-2 A"}},
        Fall{
            "IdNummern",
            {setze("ID", kIdNr), setze("IDEhefrau", kIdNr)},
            {"Vorsatzdaten_ID_nicht_erlaubt_kavo 10079 ID@-2 W",
             "Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo 10080 IDEhefrau@-2 W"}},
        Fall{"ZeitraumFehlt",
             {entferne("Zeitraum")},
             {"Vorsatzdaten_Zeitraum_Pflichtfeld 109000004 Zeitraum@-2 A"}},
        Fall{"ZeitraumVorjahr",
             {setze("Zeitraum", "2017")},
             {"Vorsatzdaten_Zeitraum_VZ 109000005 Zeitraum@-2 W"}},
        Fall{"NeuaufnahmeMitSteuernummer",
             {setze("StNr", kStNr)},
             {"Vorsatzdaten_ordNrArt_NeuaufnahmeStNr 10434 StNr@-2 W"}},
        Fall{"OrdNrArtFehlt",
             {entferne("ordNrArt")},
             {"Vorsatzdaten_ordNrArt_Pflichtfeld 10423 ordNrArt@-2 A"}},
        Fall{"SteuernummerFehlt",
             {setze("ordNrArt", "S")},
             {"Vorsatzdaten_ordNrArt_Steuernummer 10433 StNr@-2 A"}},
        Fall{"SteuernummerGegeben",
             {setze("ordNrArt", "S"), setze("StNr", kStNr)},
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegelnTest, MessagesCarryTheTextsOfTheRulesTableWithPathsResolved) {
  Deklaration d = basis();
  d.aendere({setze("Zeitraum", "2017"), entferne("2910051")});
  DatenImpl daten;
  d.fuelle(daten);
  ErgebnisFacade ergebnis;
  validator.checkAll(&daten, bedingungen, &ergebnis, modus, &logger);
  const std::vector<ErgebnisFacade::Eintrag> e = ergebnis.getEintraege();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].regel,
            "/34a_EM/Allgemeine_Angaben/Betriebsbezeichnung_Pflicht_2910051");
  EXPECT_EQ(e[0].text,
            "Auf jeder Anlage 34a ist die Betriebsbezeichnung anzugeben "
            "(steuerpflichtige Person / Ehemann / Person A).");
  EXPECT_EQ(e[1].text,
            "Der Zeitraum im Feld $/[]/Vorsatzdat[1]/Vorsatzdaten[1]/Zeitraum$ "
            "muss dem Veranlagungsjahr entsprechen.");
}

TEST_F(RegelnTest, WithoutAnySectionOnlyTheFormIsMissing) {
  Deklaration d = basis();
  d.ohneAbschnitt("291");
  EXPECT_THAT(checkAllRules(d),
              ElementsAre("VordruckVorhanden_Pflicht_2900005 2900005 "
                          "2910001@1 A"));
}

TEST_F(RegelnTest, SectionOfTheWifeAloneIsAForm) {
  Deklaration d = basis();
  d.ohneAbschnitt("291").aendere(abschnitt("292"));
  EXPECT_THAT(checkAllRules(d), IsEmpty());
}

TEST_F(RegelnTest, MissingNameIsReportedInItsOwnUntersachbereichOnly) {
  Deklaration d = basis();
  d.ohneAbschnitt("291")
      .aendere(abschnitt("291", 3))
      .aendere(entferne("2910001", 3));
  EXPECT_THAT(checkAllRules(d),
              ElementsAre("Name_Pflicht_2910001 2900010 2910001@3 A"));
}

TEST_F(RegelnTest, EveryUntersachbereichIsCheckedOnItsOwn) {
  Deklaration d = basis();
  d.aendere(abschnitt("291", 2)).aendere(entferne("2910041", 2));
  d.aendere(abschnitt("291", 5)).aendere(entferne("2910041", 5));
  EXPECT_THAT(checkAllRules(d),
              ElementsAre("Einkunftsart_Pflicht_2910041 2900030 2910041@2 A",
                          "Einkunftsart_Pflicht_2910041 2900030 2910041@5 A"));
}

TEST_F(RegelnTest, FormallyInvalidAmountTakesNoPartInTheRules) {
  Deklaration d = basis();
  d.aendere({setze("2910061", "1000"), setze("2910121", "700"),
             setze("2910081", "4x0")});
  const std::vector<std::string> meldungen = checkAllRules(d);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_THAT(meldungen[0], ::testing::StartsWith("formal "));
}

// A partial run also runs the rules that read a relevant field: the
// conditional name rule reads 2910002 and reports on 2910001, so 2910001
// joins the run with the rules of its own and its value.
TEST_F(RegelnTest, PartialRunAlsoRunsTheRulesThatReadARelevantField) {
  const std::vector<std::string> beideNamensregeln = {
      "Name_Pflicht_2910001 2900010 2910001@1 A",
      "Name_bedingt_Pflicht_2910001 2900020 2910001@1 A"};
  const struct {
    const char* name;
    std::vector<Aenderung> aenderungen;
    std::vector<std::pair<std::string, int32_t>> relevant;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {"VornameOhneName",
       {entferne("2910001"), setze("2910002", "Max")},
       {{"2910002", 1}},
       beideNamensregeln},
      {"BeideRelevant",
       {entferne("2910001"), setze("2910002", "Max")},
       {{"2910001", 1}, {"2910002", 1}},
       beideNamensregeln},
      {"VornameMitName", {setze("2910002", "Max")}, {{"2910002", 1}}, {}},
      // The added name's formal error is not the partial run's to report.
      {"VornameMitFormalFalschemName",
       {setze("2910001", " Meier"), setze("2910002", "Max")},
       {{"2910002", 1}},
       {}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Deklaration d = basis();
    d.aendere(fall.aenderungen);
    EXPECT_EQ(checkPartOf(d, fall.relevant), fall.erwartet);
  }
}

TEST_F(RegelnTest, PartialRunOfFieldsWithoutRulesRunsNothing) {
  Deklaration d = basis();
  d.aendere(entferne("unterfallart"));
  EXPECT_THAT(checkPartOf(d, {{"0100070", 1}, {"AbsPlz", -2}}), IsEmpty());
  EXPECT_THAT(checkPartOf(d, {{"unterfallart", -2}}),
              ElementsAre("Vorsatzdaten_unterfallart_Pflichtfeld_kavo 10425 "
                          "unterfallart@-2 A"));
}

// The duration lines of trace logging name every rule that ran.
std::vector<std::string> gelaufeneRegeln(const MerkLogger& logger) {
  std::vector<std::string> regeln;
  for (const std::string& zeile : logger.zeilen) {
    if (zeile.rfind("T mvk_", 0) == 0) {
      regeln.push_back(zeile.substr(2, zeile.find(':') - 2));
    }
  }
  return regeln;
}

TEST_F(RegelnTest, PartialRunOfTheNameRunsTheFourRulesOfItsField) {
  logger.trace_ = true;
  checkPartOf(basis(), {{"2910001", 1}});
  EXPECT_THAT(gelaufeneRegeln(logger),
              ElementsAre("mvk_VordruckVorhanden_Pflicht_2900005",
                          "mvk_Vorsatzdaten_Bescheidabholung_sperren",
                          "mvk_Name_Pflicht_2910001",
                          "mvk_Name_bedingt_Pflicht_2910001"));
  // The conditional rule reads 2910002, so a change of it runs them too.
  const std::vector<std::string> ersterLauf = gelaufeneRegeln(logger);
  logger.zeilen.clear();
  checkPartOf(basis(), {{"2910002", 1}});
  EXPECT_EQ(gelaufeneRegeln(logger), ersterLauf);
  logger.zeilen.clear();
  checkPartOf(basis(), {{"2910041", 1}});
  EXPECT_THAT(gelaufeneRegeln(logger),
              ElementsAre("mvk_Einkunftsart_Pflicht_2910041"));
}

TEST_F(RegelnTest, FullRunRunsEveryRuleOnceInSectionOrder) {
  logger.trace_ = true;
  Deklaration d = basis();
  d.aendere(abschnitt("292"));
  checkAllRules(d);
  const std::vector<std::string> regeln = gelaufeneRegeln(logger);
  ASSERT_EQ(regeln.size(), 44u);
  EXPECT_EQ(regeln.front(), "mvk_VordruckVorhanden_Pflicht_2900005(0)");
  EXPECT_EQ(regeln[17], "mvk_Name_bedingt_Pflicht_2910001");
  EXPECT_EQ(regeln.back(), "mvk_Vorsatzdaten_ordNrArt_Steuernummer");
}

}  // namespace
}  // namespace kavo_34a_2018

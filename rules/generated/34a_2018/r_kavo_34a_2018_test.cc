/*
 * Runs the 2018 rule set over small in-memory declarations and compares the complete list of
 * findings, in order, with the expected one. Most tests take the baseline, which yields no
 * finding, apply a few changes and run either all rules or those touched by a list of relevant
 * fields. A finding is compared as one string made of rule name, error code, field with its index
 * after "@", and a closing letter. The last tests look at the trace log instead of the findings,
 * because a rule that runs and stays silent can be seen only there. For that, tracing must be
 * switched on before the run, and rows of an earlier run must be cleared.
 */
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
// Used where a rule objects to a number being present or needs one to be present. It has to be
// formally valid: an unreadable value gives a "formal " row, as the amount "4x0" does further
// down, and the exact comparison would then fail.
constexpr char kStNr[] = "9181081508155";

// The body is empty because the tests draw on what the two bases bring along. The framework builds
// a new fixture object for each test, so one test's state in the object does not reach the next.
class RulesTest : public ::testing::Test, public ValidatorRun {};

// All other expectations build on this one: if the baseline itself produced a finding, it would
// turn up as an extra entry in the exact lists below.
TEST_F(RulesTest, BaselineReportsNothing) {
  EXPECT_THAT(checkAllRules(basis()), IsEmpty());
}

// One row of the table: `changes` are applied to the baseline, and `expected` is the entire result
// in reporting order. An empty `expected` therefore asserts silence, and a further finding from
// some other rule fails the case too.
struct Case {
  const char* name;
  std::vector<Change> changes;
  std::vector<std::string> expected;
};

// Adds only the parameter interface, since `RulesTest` already derives from the framework's test
// class and a second such base would make it ambiguous.
class RuleCaseTest : public RulesTest,
                      public ::testing::WithParamInterface<Case> {};

// Each rule fires on a small change of the baseline and stays silent on
// its boundary.
TEST_P(RuleCaseTest, ChangeOfTheBaselineReportsExactly) {
  // Each case changes its own declaration, so cases do not influence each other and can run alone
  // or in any order.
  Declaration d = basis();
  d.change(GetParam().changes);
  EXPECT_EQ(checkAllRules(d), GetParam().expected);
}

// The section 34a_EF besides the baseline, with a change of its own.
std::vector<Change> withEF(std::vector<Change> changes) {
  // The section goes in first so that the case's own changes act on its fields. With the order
  // reversed, a `remove("2920131")` would come before the section that supplies the field, and the
  // value would be back.
  std::vector<Change> alle = abschnitt("292");
  alle.insert(alle.end(), changes.begin(), changes.end());
  return alle;
}

// Cases that fire are paired with silent neighbours to pin down the boundary. For the sum rule,
// 700 + 400 = 1100 exceeds 1000 and is reported, while 600 + 400 = 1000 is not. For the transfer
// date, 31.12.2017 and 02.01.2019 are reported but 01.01.2019 is still accepted. Where one change
// triggers several rules, they are listed in the order of the run, not of the enumeration:
// "EhefrauVornameOhneAngaben" has the conditional name rule last. The closing lambda turns `name`
// into the test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Regeln, RuleCaseTest,
    ::testing::Values(
        Case{"NameFehlt",
             {remove("2910001")},
             {"Name_Pflicht_2910001 2900010 2910001@1 A"}},
        Case{"VornameOhneName",
             {remove("2910001"), setze("2910002", "Max")},
             {"Name_Pflicht_2910001 2900010 2910001@1 A",
              "Name_bedingt_Pflicht_2910001 2900020 2910001@1 A"}},
        Case{"VornameMitName", {setze("2910002", "Max")}, {}},
        Case{"EinkunftsartFehlt",
             {remove("2910041")},
             {"Einkunftsart_Pflicht_2910041 2900030 2910041@1 A"}},
        Case{"BetriebsbezeichnungFehlt",
             {remove("2910051")},
             {"Betriebsbezeichnung_Pflicht_2910051 2900050 2910051@1 A"}},
        Case{"GewinnKleinerAlsSumme",
             {setze("2910061", "1000"), setze("2910121", "700"),
              setze("2910081", "400")},
             {"Summenpruefung_EM 2900090 2910061@1 W"}},
        Case{"GewinnGleichSumme",
             {setze("2910061", "1000"), setze("2910121", "600"),
              setze("2910081", "400")},
             {}},
        Case{"NurBeguenstigungsbetrag",
             {remove("2910131")},
             {"Beguenstigungsbetrag_2900100 2900100 2910121@1 A"}},
        Case{"NurBeguenstigungsbetragMitUebertragungen",
             {remove("2910131"), setze("2910151", "100")},
             {}},
        Case{"BeguenstigungsbetragOhneGewinn",
             {remove("2910061")},
             {"Regel_34a_EM_2015_102100010 102100010 2910061@1 A"}},
        Case{"UebernehmerOhneUebertragungNach6Abs3",
             {setze("2910171", "2"), setze("2910172", "15.06.2018"),
              setze("2910182", "Erbe", 1, 3)},
             {"Nachversteuerung_102100001 102100001 2910171@1 W"}},
        Case{"UebernehmerOhneUebertragungsart",
             {setze("2910182", "Erbe", 1, 1)},
             {"Nachversteuerung_102100001 102100001 2910171@1 A"}},
        Case{"UebernehmerMitUebertragungNach6Abs3",
             {setze("2910171", "1"), setze("2910172", "15.06.2018"),
              setze("2910182", "Erbe", 1, 3)},
             {}},
        Case{"UebertragungNach6Abs3OhneUebernehmer",
             {setze("2910171", "1"), setze("2910172", "15.06.2018")},
             {"Nachversteuerung_102100003 102100003 2910171@1 A"}},
        Case{"DatumOhneUebertragungsart",
             {setze("2910172", "15.06.2018")},
             {"Nachversteuerung_102100005 102100005 2910171@1 A"}},
        Case{"EntnahmenFehlen",
             {setze("2910141", "500")},
             {"Beguenstigungsbetrag_2900110 2900110 2910141@1 A"}},
        Case{"EntnahmenKleiner",
             {setze("2910141", "500"), setze("2910101", "400")},
             {"Beguenstigungsbetrag_2900120 2900120 2910141@1 W"}},
        Case{"EntnahmenGleich",
             {setze("2910141", "500"), setze("2910101", "500")},
             {}},
        Case{"ZwangsUndFreiwilligeNachversteuerung",
             {setze("2910191", "1"), setze("2910221", "100")},
             {"Regel_34a_EM_2015_102100009 102100009 2910171@1 W"}},
        Case{"UnentgeltlicheUebertragungUndBetrag",
             {setze("2912201", "1"), setze("2912401", "100")},
             {"Regel_34a_EM_2015_102100009 102100009 2910171@1 W"}},
        Case{"NurZwangsnachversteuerung", {setze("2910191", "1")}, {}},
        Case{"UebertragungZumNeujahrDanach",
             {setze("2910171", "2"), setze("2910172", "01.01.2019")},
             {}},
        Case{"UebertragungNachNeujahr",
             {setze("2910171", "2"), setze("2910172", "02.01.2019")},
             {"Regel_34a_EM_2015_102100011 102100011 2910172@1 W"}},
        Case{"UebertragungImVorjahr",
             {setze("2910171", "2"), setze("2910172", "31.12.2017")},
             {"Regel_34a_EM_2015_102100011 102100011 2910172@1 W"}},
        Case{"UebertragungsartOhneDatum",
             {setze("2910171", "2")},
             {"Regel_34a_EM_2015_102100012 102100012 2910172@1 A"}},
        Case{"EhefrauVornameOhneAngaben",
             {setze("2920002", "Eva")},
             {"Name_Pflicht_2920001 2900015 2920001@1 A",
              "Einkunftsart_Pflicht_2920041 2900035 2920041@1 A",
              "Betriebsbezeichnung_Pflicht_2920051 2900055 2920051@1 A",
              "Name_bedingt_Pflicht_2920001 2900025 2920001@1 A"}},
        Case{"EhefrauVollstaendig", withEF({}), {}},
        Case{"EhefrauSummenpruefung",
             withEF({setze("2920061", "100"), setze("2920081", "1")}),
             {"Summenpruefung_EF 2900095 2920061@1 W"}},
        Case{"EhefrauNurBeguenstigungsbetrag",
             withEF({remove("2920131"), remove("2920061")}),
             {"Beguenstigungsbetrag_2900105 2900105 2920121@1 A",
              "Regel_34a_EF_2015_102150010 102150010 2920061@1 A"}},
        Case{"EhefrauUnentgeltlicheUebertragungUndBetrag",
             withEF({setze("2922201", "1"), setze("2922401", "100")}),
             {"Regel_34a_EF_2015_102150009 102150009 2920171@1 W"}},
        Case{"EhefrauUebernehmerUndUebertragung",
             withEF({setze("2920182", "Erbe", 1, 20),
                    setze("2920172", "02.01.2019")}),
             {"Nachversteuerung_102100002 102100002 2920171@1 A",
              "Nachversteuerung_102100006 102100006 2920171@1 A",
              "Regel_34a_EF_2015_102150011 102150011 2920172@1 W"}},
        Case{"EhefrauUebertragungOhneUebernehmerUndDatum",
             withEF({setze("2920171", "1")}),
             {"Nachversteuerung_102100004 102100004 2920171@1 A",
              "Regel_34a_EF_2015_102150012 102150012 2920172@1 A"}},
        Case{"EhefrauEntnahmen",
             withEF({setze("2920141", "500")}),
             {"Beguenstigungsbetrag_2900115 2900115 2920141@1 A"}},
        Case{"EhefrauEntnahmenKleiner",
             withEF({setze("2920141", "500"), setze("2920101", "1")}),
             {"Beguenstigungsbetrag_2900125 2900125 2920141@1 W"}},
        Case{"UnterfallartFehlt",
             {remove("unterfallart")},
             {"Vorsatzdaten_unterfallart_Pflichtfeld_kavo 10425 "
              "unterfallart@-2 A"}},
        Case{"AbsenderFehlt",
             {remove("AbsName"), remove("AbsStr"), remove("AbsOrt")},
             {"Vorsatzdaten_AbsName_Pflichtfeld_kavo 10100 AbsName@-2 A",
              "Vorsatzdaten_AbsStr_Pflichtfeld_kavo 10110 AbsStr@-2 A",
              "Vorsatzdaten_AbsOrt_Pflichtfeld_kavo 10130 AbsOrt@-2 A"}},
        Case{"VorgangFehlt",
             {remove("vorgang")},
             {"Vorsatzdaten_vorgang_Pflichtfeld_kavo 10427 vorgang@-2 A"}},
        Case{
            "IdNummern",
            {setze("ID", kIdNr), setze("IDEhefrau", kIdNr)},
            {"Vorsatzdaten_ID_nicht_erlaubt_kavo 10079 ID@-2 W",
             "Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo 10080 IDEhefrau@-2 W"}},
        Case{"ZeitraumFehlt",
             {remove("Zeitraum")},
             {"Vorsatzdaten_Zeitraum_Pflichtfeld 109000004 Zeitraum@-2 A"}},
        Case{"ZeitraumVorjahr",
             {setze("Zeitraum", "2017")},
             {"Vorsatzdaten_Zeitraum_VZ 109000005 Zeitraum@-2 W"}},
        Case{"NeuaufnahmeMitSteuernummer",
             {setze("StNr", kStNr)},
             {"Vorsatzdaten_ordNrArt_NeuaufnahmeStNr 10434 StNr@-2 W"}},
        Case{"OrdNrArtFehlt",
             {remove("ordNrArt")},
             {"Vorsatzdaten_ordNrArt_Pflichtfeld 10423 ordNrArt@-2 A"}},
        Case{"SteuernummerFehlt",
             {setze("ordNrArt", "S")},
             {"Vorsatzdaten_ordNrArt_Steuernummer 10433 StNr@-2 A"}},
        Case{"SteuernummerGegeben",
             {setze("ordNrArt", "S"), setze("StNr", kStNr)},
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Works on the result object directly, because the condensed strings used elsewhere leave out the
// message text and the full rule path.
TEST_F(RulesTest, MessagesCarryTheTextsOfTheRulesTableWithPathsResolved) {
  Declaration d = basis();
  // Breaks one rule in a form section and one in the header data. The header change is made first,
  // yet its finding is expected second, so the order of changes has no influence on the order of
  // findings.
  d.change({setze("Zeitraum", "2017"), remove("2910051")});
  DatenImpl daten;
  d.fuelle(daten);
  ErgebnisFacade ergebnis;
  validator.checkAll(&daten, bedingungen, &ergebnis, modus, &logger);
  const std::vector<ErgebnisFacade::Eintrag> e = ergebnis.getEintraege();
  // Stops the test on a wrong count, since the lines below index into the vector.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].regel,
            "/34a_EM/Allgemeine_Angaben/Betriebsbezeichnung_Pflicht_2910051");
  EXPECT_EQ(e[0].text,
            "Auf jeder Anlage 34a ist die Betriebsbezeichnung anzugeben "
            "(steuerpflichtige Person / Ehemann / Person A).");
  // The path inside the text has to carry concrete instance numbers, here [1] for both groups, in
  // place of open indices.
  EXPECT_EQ(e[1].text,
            "Der Zeitraum im Feld $/[]/Vorsatzdat[1]/Vorsatzdaten[1]/Zeitraum$ "
            "muss dem Veranlagungsjahr entsprechen.");
}

// The section rules run per existing instance, so with no instance left they have nothing to
// report, although every mandatory field is gone. Only the rule that demands a form at all speaks,
// and it reports on 2910001 with index 1 even though that instance does not exist.
TEST_F(RulesTest, WithoutAnySectionOnlyTheFormIsMissing) {
  Declaration d = basis();
  d.withoutSection("291");
  EXPECT_THAT(checkAllRules(d),
              ElementsAre("VordruckVorhanden_Pflicht_2900005 2900005 "
                          "2910001@1 A"));
}

// The counterpart to the test above: a complete 292 section is enough for the rule that demands a
// form, and the absent 291 section causes no findings of its own.
TEST_F(RulesTest, SectionOfTheWifeAloneIsAForm) {
  Declaration d = basis();
  d.withoutSection("291").change(abschnitt("292"));
  EXPECT_THAT(checkAllRules(d), IsEmpty());
}

// The only instance has index 3, so a run that assumed instance 1, or stopped at the first gap,
// would miss it. The finding must carry @3, and the absent instances 1 and 2 must not be reported.
TEST_F(RulesTest, MissingNameIsReportedInItsOwnUntersachbereichOnly) {
  Declaration d = basis();
  d.withoutSection("291")
      .change(abschnitt("291", 3))
      .change(remove("2910001", 3));
  EXPECT_THAT(checkAllRules(d),
              ElementsAre("Name_Pflicht_2910001 2900010 2910001@3 A"));
}

// Instance 1 stays intact, 2 and 5 each lack the field, and 3 and 4 do not exist. Two findings in
// ascending index order are expected, which shows that a gap does not end the walk and that a
// complete instance does not cover for an incomplete one.
TEST_F(RulesTest, EveryUntersachbereichIsCheckedOnItsOwn) {
  Declaration d = basis();
  d.change(abschnitt("291", 2)).change(remove("2910041", 2));
  d.change(abschnitt("291", 5)).change(remove("2910041", 5));
  EXPECT_THAT(checkAllRules(d),
              ElementsAre("Einkunftsart_Pflicht_2910041 2900030 2910041@2 A",
                          "Einkunftsart_Pflicht_2910041 2900030 2910041@5 A"));
}

// These are the amounts of "GewinnKleinerAlsSumme", except that 400 has become the unreadable
// "4x0". With 400 the sum rule would fire at 1100 against 1000; here the formal finding must be
// the only one.
TEST_F(RulesTest, FormallyInvalidAmountTakesNoPartInTheRules) {
  Declaration d = basis();
  d.change({setze("2910061", "1000"), setze("2910121", "700"),
             setze("2910081", "4x0")});
  const std::vector<std::string> meldungen = checkAllRules(d);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_THAT(meldungen[0], ::testing::StartsWith("formal "));
}

// A partial run also runs the rules that read a relevant field: the
// conditional name rule reads 2910002 and reports on 2910001, so 2910001
// joins the run with the rules of its own and its value.
TEST_F(RulesTest, PartialRunAlsoRunsTheRulesThatReadARelevantField) {
  // Shared by the first two cases: naming both fields as relevant must give the same two findings
  // as naming 2910002 alone, not each rule twice.
  const std::vector<std::string> bothNameRules = {
      "Name_Pflicht_2910001 2900010 2910001@1 A",
      "Name_bedingt_Pflicht_2910001 2900020 2910001@1 A"};
  const struct {
    const char* name;
    std::vector<Change> changes;
    std::vector<std::pair<std::string, int32_t>> relevant;
    std::vector<std::string> expected;
  } cases[] = {
      {"VornameOhneName",
       {remove("2910001"), setze("2910002", "Max")},
       {{"2910002", 1}},
       bothNameRules},
      {"BeideRelevant",
       {remove("2910001"), setze("2910002", "Max")},
       {{"2910001", 1}, {"2910002", 1}},
       bothNameRules},
      {"VornameMitName", {setze("2910002", "Max")}, {{"2910002", 1}}, {}},
      // The added name's formal error is not the partial run's to report.
      {"VornameMitFormalFalschemName",
       {setze("2910001", " Meier"), setze("2910002", "Max")},
       {{"2910002", 1}},
       {}},
  };
  for (const auto& c : cases) {
    // All cases share one test, so the name is attached to a failure message to show which row it
    // belongs to.
    SCOPED_TRACE(c.name);
    Declaration d = basis();
    d.change(c.changes);
    EXPECT_EQ(checkPartOf(d, c.relevant), c.expected);
  }
}

// The same violation is present in both runs. It stays unreported while only unrelated fields are
// relevant and appears once its own field is named. Header fields are addressed with index -2, the
// same value their findings show after "@".
TEST_F(RulesTest, PartialRunOfFieldsWithoutRulesRunsNothing) {
  Declaration d = basis();
  d.change(remove("unterfallart"));
  EXPECT_THAT(checkPartOf(d, {{"0100070", 1}, {"AbsPlz", -2}}), IsEmpty());
  EXPECT_THAT(checkPartOf(d, {{"unterfallart", -2}}),
              ElementsAre("Vorsatzdaten_unterfallart_Pflichtfeld_kavo 10425 "
                          "unterfallart@-2 A"));
}

// The duration lines of trace logging name every rule that ran.
std::vector<std::string> rulesRun(const MerkLogger& logger) {
  // Keeps rows that begin with "T mvk_" and cuts out the part between the two-character prefix and
  // the first colon. For a row like "T mvk_X: 5" the colon is at position 7, so 7 - 2 = 5
  // characters from position 2 give "mvk_X". An index suffix such as "(0)" stands before the colon
  // and stays part of the name.
  std::vector<std::string> regeln;
  for (const std::string& row : logger.rows) {
    if (row.rfind("T mvk_", 0) == 0) {
      regeln.push_back(row.substr(2, row.find(':') - 2));
    }
  }
  return regeln;
}

// The unchanged baseline gives no findings, so the return value of the partial run is ignored and
// the log alone tells which rules ran. The order expected is that of the rules table.
TEST_F(RulesTest, PartialRunOfTheNameRunsTheFourRulesOfItsField) {
  logger.trace_ = true;
  checkPartOf(basis(), {{"2910001", 1}});
  EXPECT_THAT(rulesRun(logger),
              ElementsAre("mvk_VordruckVorhanden_Pflicht_2900005",
                          "mvk_Vorsatzdaten_Bescheidabholung_sperren",
                          "mvk_Name_Pflicht_2910001",
                          "mvk_Name_bedingt_Pflicht_2910001"));
  // The conditional rule reads 2910002, so a change of it runs them too.
  const std::vector<std::string> firstRun = rulesRun(logger);
  // The log keeps growing across runs. Without clearing it, the second reading would return the
  // first run's names as well, which is also why `firstRun` is copied beforehand.
  logger.rows.clear();
  checkPartOf(basis(), {{"2910002", 1}});
  EXPECT_EQ(rulesRun(logger), firstRun);
  logger.rows.clear();
  // A field with a single rule that no other rule draws in: exactly one name must appear.
  checkPartOf(basis(), {{"2910041", 1}});
  EXPECT_THAT(rulesRun(logger),
              ElementsAre("mvk_Einkunftsart_Pflicht_2910041"));
}

// The 292 section is added because its rules run only for an existing instance; without it, fewer
// than 44 names would be logged. With one instance per section, each rule leaves one row. The
// first name carries "(0)" because this run passes an index for it, while the partial run above
// logs the same rule without a suffix.
TEST_F(RulesTest, FullRunRunsEveryRuleOnceInSectionOrder) {
  logger.trace_ = true;
  Declaration d = basis();
  d.change(abschnitt("292"));
  checkAllRules(d);
  const std::vector<std::string> regeln = rulesRun(logger);
  ASSERT_EQ(regeln.size(), 44u);
  EXPECT_EQ(regeln.front(), "mvk_VordruckVorhanden_Pflicht_2900005(0)");
  EXPECT_EQ(regeln[17], "mvk_Name_bedingt_Pflicht_2910001");
  EXPECT_EQ(regeln.back(), "mvk_Vorsatzdaten_ordNrArt_Steuernummer");
}

}  // namespace
}  // namespace kavo_34a_2018

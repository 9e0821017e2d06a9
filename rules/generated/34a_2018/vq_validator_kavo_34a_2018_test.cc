/*
 * Checks the validator in three ways: its fixed facts with their exact types, the messages and log
 * lines of full and partial runs, and runs on several threads at once. The run tests build a
 * declaration from the baseline, adjust the mode, the conditions or the logger, and compare short
 * message texts in reporting order. The concurrency test shares one validator and takes its
 * expected messages from a run on a single thread beforehand.
 */
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/generated/34a_2018/testing/deklaration_test_support.h"
#include "rules/runtime/engine/testing/regelwerk_test_support.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/engine/velkar_rules_exception.h"

namespace kavo_34a_2018 {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::Throws;
using ::testing::ThrowsMessage;
using namespace kavo_34a_2018::testing;
using velkarrules_46_0::DatenImpl;
using velkarrules_46_0::ErgebnisFacade;
using velkarrules_46_0::IApplikationsBed;
using velkarrules_46_0::ValidatorException;
using velkarrules_46_0::ValidierungsModus;
using velkarrules_46_0::testing_regelwerk::MerkLogger;

struct TextFact {
  const char* key;
  const char* value;
};

class TextFactTest : public ::testing::TestWithParam<TextFact> {};

TEST_P(TextFactTest, AnswersText) {
  VQValidator_kavo_34a_2018 validator;
  const boost::any value = validator.getWert(GetParam().key);
  // ASSERT ends the test here on a wrong type; the any_cast below would otherwise throw
  // bad_any_cast and hide which type was stored.
  ASSERT_EQ(value.type(), typeid(std::string));
  EXPECT_EQ(boost::any_cast<std::string>(value), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextFactTest,
    ::testing::Values(TextFact{"Datenart", "34a"}, TextFact{"LangName", "34a"},
                      TextFact{"Version", "3.5"}, TextFact{"Anwendung", "kavo"},
                      TextFact{"BranchUrsprung", ""},
                      TextFact{"VQVersion", "46.0.1"},
                      TextFact{"VQServletname", "generator"},
                      TextFact{"VQHostname", "kavogen"},
                      TextFact{"VZ", "2018"}),
    [](const auto& info) { return std::string(info.param.key); });

struct BoolFact {
  const char* key;
  bool value;
};

class BoolFactTest : public ::testing::TestWithParam<BoolFact> {};

TEST_P(BoolFactTest, AnswersBoolean) {
  VQValidator_kavo_34a_2018 validator;
  const boost::any value = validator.getWert(GetParam().key);
  ASSERT_EQ(value.type(), typeid(bool));
  EXPECT_EQ(boost::any_cast<bool>(value), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Keys, BoolFactTest,
                         ::testing::Values(BoolFact{"VZbasiert", true},
                                           BoolFact{"A12DV", false},
                                           BoolFact{"MitOberflaeche", true},
                                           BoolFact{"Teilgenerierung", false},
                                           BoolFact{"Jahressteuer", true}),
                         [](const auto& info) {
                           // gtest accepts letters, digits and underscores in these names, which
                           // the keys satisfy; a key with a blank could not be used as it is.
                           return std::string(info.param.key);
                         });

TEST(VQValidatorTest, OtherTypedFacts) {
  VQValidator_kavo_34a_2018 validator;
  EXPECT_TRUE(validator.getWert("AppVersion").empty());
  const boost::any separator = validator.getWert("Dezimaltrenner");
  ASSERT_EQ(separator.type(), typeid(char));
  EXPECT_EQ(boost::any_cast<char>(separator), ',');
  const boost::any maxUsb = validator.getWert("MaxAnzahlUSB");
  // The cast to long is itself the type check: a stored int would throw instead of comparing equal
  // to 100.
  EXPECT_EQ(boost::any_cast<long>(maxUsb), 100);
}

// The validator class declares getWert but not getStaticInfo, so this goes through a reference to
// the interface and expects the values getWert gives for the same keys.
TEST(VQValidatorTest, StaticInfoThroughTheInterfaceAnswersTheSameFacts) {
  VQValidator_kavo_34a_2018 concrete;
  velkarrules_46_0::IVQValidator& validator = concrete;
  EXPECT_EQ(boost::any_cast<std::string>(validator.getStaticInfo("VZ")),
            "2018");
  EXPECT_TRUE(boost::any_cast<bool>(validator.getStaticInfo("VZbasiert")));
}

TEST(VQValidatorTest, UnknownOrMiscasedKeyThrows) {
  VQValidator_kavo_34a_2018 validator;
  // The last two are near misses of real keys: a lower-case first letter and a trailing blank.
  // They show that lookup neither folds case nor trims.
  for (const char* key : {"Jahr", "", "datenart", "VZ "}) {
    SCOPED_TRACE(key);
    EXPECT_THAT([&] { validator.getWert(key); },
                ThrowsMessage<std::runtime_error>(
                    StrEq("Der Schlüssel wird nicht unterstützt!")));
  }
}

// A declaration with findings of several rules.
Declaration withFindings() {
  // Three changes, for which RuleKindsSelectTheRules expects three errors: the removed 2910041 is
  // reported as mandatory, and "2017" breaks the rule on the Zeitraum, which the baseline sets to
  // "2018". That leaves the value in 2910171 for Regel_34a_EM_2015_102100012. A further change
  // here can alter the expectations of several tests.
  Declaration d = basis();
  d.change(
      {remove("2910041"), setze("Zeitraum", "2017"), setze("2910171", "2")});
  return d;
}

// gtest creates a new fixture for each test, so changes to modus, bedingungen and logger do not
// carry over. Within one test the logger keeps collecting across runs.
class ValidationTest : public ::testing::Test, public ValidatorRun {};

TEST_F(ValidationTest, RequestedNoticeCollectionIsRefused) {
  // The map holds plain pointers to the fixture's own conditions, so swapping the pointer is
  // enough to turn the answer to true.
  bedingungen["Bescheid_gewuenscht"] = &ja;
  EXPECT_THAT(checkAllRules(basis()),
              ElementsAre("Vorsatzdaten_Bescheidabholung_sperren 102100000 "
                          "2910001@1 W"));
}

TEST_F(ValidationTest, MissingApplicationConditionEndsTheRunAndIsLogged) {
  // An absent condition is not taken as "no": the run ends with an exception. ElementsAre with one
  // matcher also requires that the failure is logged exactly once.
  bedingungen.clear();
  EXPECT_THAT([&] { checkAllRules(basis()); },
              ThrowsMessage<ValidatorException>(
                  StrEq("Applikationsbedingung 'Bescheid_gewuenscht' für Regel "
                        "'/ESt1A/Allgemeine_Angaben/"
                        "Vorsatzdaten_Bescheidabholung_sperren' fehlt")));
  EXPECT_THAT(
      rowsWith("E "),
      ElementsAre(StartsWith(
          "E Unerwarteter Fehler in "
          "Validator_kavo_34a_2018::checkAll(): Applikationsbedingung")));
}

TEST_F(ValidationTest, MissingConditionIsNotAskedWithoutAnySection) {
  bedingungen.clear();
  Declaration d = basis();
  // The counterpart to the test above: without a section the missing condition causes no
  // exception, and the one message left is that of the mandatory form section.
  d.withoutSection("291");
  EXPECT_THAT(checkAllRules(d),
              ElementsAre(StartsWith("VordruckVorhanden_Pflicht_2900005")));
}

TEST_F(ValidationTest, RuleKindsSelectTheRules) {
  const std::vector<std::string> errors = checkAllRules(withFindings());
  EXPECT_THAT(errors, ElementsAre(StartsWith("Einkunftsart_Pflicht_2910041"),
                                  StartsWith("Regel_34a_EM_2015_102100012"),
                                  StartsWith("Vorsatzdaten_Zeitraum_VZ")));
  // ALLE gives the same list as FEHLER, and the two other kinds give none, so the three findings
  // come from rules of the error kind.
  modus.setRegelart(ValidierungsModus::ALLE);
  EXPECT_EQ(checkAllRules(withFindings()), errors);
  for (int32_t art : {ValidierungsModus::HINWEIS, ValidierungsModus::INFO}) {
    modus.setRegelart(art);
    EXPECT_THAT(checkAllRules(withFindings()), IsEmpty()) << art;
    EXPECT_THAT(checkPartOf(withFindings(), {{"Zeitraum", 1}}), IsEmpty()) << art;
  }
  modus.setRegelart(ValidierungsModus::ALLE);
  // Of the three findings the partial run reports the one on the requested field. The 1 in the
  // pair has no effect, because checkPartOf replaces it with -2 for a header field.
  EXPECT_THAT(checkPartOf(withFindings(), {{"Zeitraum", 1}}),
              ElementsAre(StartsWith("Vorsatzdaten_Zeitraum_VZ")));
}

TEST_F(ValidationTest, UnknownRuleKindIsRefusedInFullAndPartialRuns) {
  // The setter accepts the value; the refusal comes when a run starts to use the mode. Both runs
  // write to the same logger, hence two error lines in the order of the calls.
  modus.setRegelart(7);
  EXPECT_THAT([&] { checkAllRules(basis()); },
              ThrowsMessage<std::runtime_error>(
                  StrEq("Regelart 7 wird nicht unterstuetzt.")));
  EXPECT_THAT([&] { checkPartOf(basis(), {{"2910001", 1}}); },
              ThrowsMessage<std::runtime_error>(
          StrEq("Regelart 7 wird nicht unterstuetzt.")));
  EXPECT_THAT(rowsWith("E "),
              ElementsAre(HasSubstr("::checkAll(): Regelart 7"),
                          HasSubstr("::check(): Regelart 7")));
}

TEST_F(ValidationTest, DebugLoggingWritesOneTestCaseAndChangesNoMessage) {
  // Taken with debug off, this run is the reference: recording a test case passes results through
  // a wrapper, which must not change the messages or their order.
  const std::vector<std::string> ohne = checkAllRules(withFindings());
  EXPECT_THAT(rowsWith("D Validierungsergebnis"), IsEmpty());

  logger.debug_ = true;
  EXPECT_EQ(checkAllRules(withFindings()), ohne);
  // In these paths a header field has an empty first index, as in "/[]/Vorsatzdat[1]", while a
  // field of section 1 begins with "/[1]/". The last matcher checks that 2910041, which
  // withFindings removes, does not turn up as an empty entry at the end of the data.
  EXPECT_THAT(
      rowsWith("D Validierungsergebnis"),
      ElementsAre(AllOf(
          StartsWith("D Validierungsergebnis (kavo_34a_2018 3.5): <Testfall "
                     "aktiv=\"ja\" nr=\"0\" beschreibung=\"\" "
                     "methodName=\"checkAll\"><ApplBed "
                     "appl=\"Bescheid_gewuenscht\"/><Modus "
                     "pruefungsart=\"gesamtPruefung\" regelart=\"FEHLER\""),
          HasSubstr("<Fehler name=\"/[]/Vorsatzdat[1]/Vorsatzdaten[]/"
                    "Zeitraum[1]\" meldungsart=\"Fehler\" id=\"109000005\" "
                    "regel=\"/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_Zeitraum_"
                    "VZ\" kategory=\"WERT_FEHLER\""),
          Not(HasSubstr("<Feld name=\"/[1]/34a_EM[1]/Allgemeine_Angaben[]/"
                        "2910041[1]\"/></Daten>")))));

  // Without clearing, the line of the full run would still be there and ElementsAre would find two
  // entries instead of one.
  logger.rows.clear();
  checkPartOf(withFindings(), {{"Zeitraum", 1}});
  EXPECT_THAT(rowsWith("D Validierungsergebnis"),
              ElementsAre(HasSubstr("methodName=\"check\"><Feld name=\"/[]/"
                                    "Vorsatzdat[1]/Vorsatzdaten[]/"
                                    "Zeitraum[1]\"/>")));
}

TEST_F(ValidationTest, TestCaseIsWrittenAlsoWhenTheRunEndsWithAnException) {
  logger.debug_ = true;
  bedingungen.clear();
  EXPECT_THAT([&] { checkAllRules(basis()); }, Throws<ValidatorException>());
  // Exactly one line: the record is a local of checkAll, so leaving through the exception destroys
  // it just as a normal return does.
  EXPECT_EQ(rowsWith("D Validierungsergebnis").size(), 1u);
}

// Declarations of different findings, each with the messages a run on one
// thread reports for it.
std::vector<Declaration> mixedDeclarations() {
  // The order matters, since the concurrency test picks index 4. The entries are the baseline (0),
  // the one with findings (1), two sections (2), the Vorsatz alone (3) and twenty sections (4).
  std::vector<Declaration> alle;
  alle.push_back(basis());
  alle.push_back(withFindings());
  Declaration zwei = basis();
  zwei.change(abschnitt("292", 2))
      .change({setze("2920141", "500"), setze("2910182", "Erbe", 1, 4)});
  alle.push_back(zwei);
  Declaration leer;
  leer.change(vorsatz());
  alle.push_back(leer);
  Declaration many = basis();
  // Sections 2 to 20 each lack 2910041, which gives 19 incomplete sections beside the complete one
  // in Untersachbereich 1.
  for (int32_t usb = 2; usb <= 20; ++usb) {
    many.change(abschnitt("291", usb)).change(remove("2910041", usb));
  }
  alle.push_back(many);
  return alle;
}

TEST(VQValidatorConcurrencyTest, ConcurrentRunsReportWhatASingleThreadReports) {
  VQValidator_kavo_34a_2018 validator;
  const std::vector<Declaration> deklarationen = mixedDeclarations();
  ValidierungsModus modus;
  modus.setRegelart(ValidierungsModus::FEHLER);
  FesteBedingung nein(false);
  const std::map<std::string, IApplikationsBed*> bedingungen{
      {"Bescheid_gewuenscht", &nein}};
  // Data, result and logger are new for each call, because runs write to them. The validator, the
  // mode and the conditions are shared by the threads. Expected and actual messages both come from
  // this function, so they are produced under the same settings.
  const auto pruefe = [&](const Declaration& d) {
    DatenImpl daten;
    d.fuelle(daten);
    ErgebnisFacade ergebnis;
    MerkLogger logger;
    validator.checkAll(&daten, bedingungen, &ergebnis, modus, &logger);
    return kurzform(ergebnis);
  };
  std::vector<std::vector<std::string>> expected;
  // The first of these calls also builds the model and the rules, so the threads later meet an
  // initialised validator.
  for (const Declaration& d : deklarationen) expected.push_back(pruefe(d));
  // Guards the comparison itself: if the largest declaration gave no messages, equal lists would
  // prove little.
  ASSERT_THAT(expected[4], Not(IsEmpty()));

  constexpr int kThreads = 8;
  constexpr int kLaeufe = 200;
  // One counter per thread, sized beforehand, so the threads write to separate ints and need no
  // lock.
  std::vector<int> deviations(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value, since the loop goes on changing it while the thread runs; the rest
    // is captured by reference and outlives the join.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLaeufe; ++i) {
        // Shifts the start per thread so that different declarations are checked side by side:
        // with five of them, thread 0 begins at 0, thread 4 at 4 and thread 7 at 2. In 200 runs a
        // thread checks each one 40 times.
        const std::size_t k =
            static_cast<std::size_t>(t + i) % deklarationen.size();
        if (pruefe(deklarationen[k]) != expected[k]) ++deviations[t];
      }
    });
  }
  // Joining first makes the threads' writes to the counters visible here and keeps the captured
  // locals alive until the last run is over.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(deviations, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace kavo_34a_2018

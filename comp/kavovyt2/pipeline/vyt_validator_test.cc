/*
 * Tests the validation step against a scripted validator and a fake meta model, so that a test
 * decides which findings a run produces and checks the code, the messages and the log that follow.
 * The first tests drive the step from the choice of mode to its result code, including the
 * empty-context check and the restriction to first-page fields. Later ones call the bescheid
 * condition, the result adapter, the rule logger and the tax-number definitions directly. The
 * fakes record what they were handed, and the log is read back by level, where 2 holds the info
 * lines and 4 the errors.
 */
#include "comp/kavovyt2/pipeline/vyt_validator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/model/testing/meta_test_support.h"
#include "comp/kavovyt2/pipeline/rule_adapters.h"
#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/engine/velkar_rules_exception.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using velkarrules_46_0::IdentifierSet;
using velkarrules_46_0::ValidierungsModus;

// A validator whose runs do what the test says, recording the mode and the
// relevant set they were given.
class ScriptedValidator : public velkarrules_46_0::IVQValidator {
 public:
  using Run = std::function<void(velkarrules_46_0::IErgebnis&)>;
  // Records before running the script, so the recorded values are there even when the script
  // throws. An empty `run` stands for a validation without findings.
  void checkAll(velkarrules_46_0::IDaten*,
                const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&
                    conditionsByName,
                velkarrules_46_0::IErgebnis* ergebnis,
                const ValidierungsModus& mode,
                velkarrules_46_0::ILogger*) override {
    regelart = mode.getRegelart();
    conditions = conditionsByName.size();
    if (run) run(*ergebnis);
  }
  // Notes the relevant names and then goes on as checkAll, so the mode, the conditions and the
  // script work alike on both routes. The names are copied because the identifiers belong to
  // process() and are gone once it returns.
  void check(velkarrules_46_0::IDaten* daten, const IdentifierSet& relevantSet,
             const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&
                 conditionsByName,
             velkarrules_46_0::IErgebnis* ergebnis,
             const ValidierungsModus& mode,
             velkarrules_46_0::ILogger* logger) override {
    for (const auto* id : relevantSet) relevant.push_back(id->getName());
    checkAll(daten, conditionsByName, ergebnis, mode, logger);
  }
  velkarrules_46_0::IMetaDatenartVZApp* getMeta() override { return &meta; }
  boost::any getWert(const std::string&) override { return {}; }

  testing::FakeMetaModel meta;
  Run run;
  // Stays at -1 until a run has taken place.
  int32_t regelart = -1;
  std::size_t conditions = 0;
  // Remains empty after checkAll, so a filled list also proves that the restricted check was
  // called.
  std::vector<std::string> relevant;
};

// Stands in for the three identifier sets that the adapter's calls require.
const velkarrules_46_0::IdentifierSet kNone;

// `kategorie` is the part that matters to the tests: the step counts 0 and 1 as errors and no
// others.
void fehler(velkarrules_46_0::IErgebnis& e, const std::string& id,
            int32_t kategorie) {
  e.addFehler("R", id, VYTIdentifier("/A/F", {1, 1}), "t", kategorie, kNone,
              kNone, kNone);
}

void hinweis(velkarrules_46_0::IErgebnis& e) {
  e.addHinweis("R", "H", VYTIdentifier("/A/F", {1, 1}), "t", 0, kNone, kNone,
               kNone);
}

// The cases sit on the edges of the prefix test: "1" is too short to match "1." and "10.1" differs
// in its second character, so both keep the check on.
TEST(VytValidatorTest, SchemaVersionSwitchesTheEmptyContextCheck) {
  const struct {
    const char* version;  // null: none
    bool active;
  } cases[] = {{"1.9", false}, {"2.0", true}, {"1", true}, {"10.1", true},
               {nullptr, false}};
  for (const auto& c : cases) {
    testing::RecordingHost host;
    ScriptedValidator validator;
    if (c.version != nullptr) {
      validator.meta.properties["eXMLSchemaSpecificationVersion"] =
          std::string(c.version);
    }
    EXPECT_EQ(VytValidator(validator).pruefungAufLeereKontexte(), c.active)
        << (c.version ? c.version : "none");
  }
}

// The empty-context check is off, so the code depends on the scripted findings alone. "omission"
// adds a hint next to the error to show that errors win, and "other kategorie" shows that an error
// of category 2 leaves the code at 0.
TEST(VytValidatorTest, FindingsGiveTheCode) {
  const struct {
    std::string name;
    ScriptedValidator::Run run;
    int32_t expected;
  } cases[] = {
      {"nothing", nullptr, 0},
      {"hints only", [](auto& e) { hinweis(e); }, 610001003},
      {"omission", [](auto& e) { fehler(e, "E", 0); hinweis(e); }, 610001002},
      {"wrong value", [](auto& e) { fehler(e, "E", 1); }, 610001002},
      {"other kategorie", [](auto& e) { fehler(e, "E", 2); }, 0},
      {"missing condition",
       [](auto&) {
         throw velkarrules_46_0::ValidatorException("a", "v", "d", "fehlt");
       },
       610001032},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingHost host;
    testing::TestCall call;
    testing::TestControlData controlData;
    ScriptedValidator validator;
    validator.run = c.run;
    VytValidator step(validator, false);
    step.addApplikationsbedingung("Bescheid_gewuenscht",
                                  std::make_unique<CheckBescheid>());
    VYTErklDaten erkl;
    EXPECT_EQ(step.process(controlData, erkl, call.context, call.result),
              c.expected);
    // Holds for the throwing case as well, because the count is stored before the script runs.
    EXPECT_EQ(validator.conditions, 1u);
  }
}

// Covers the four combinations of the two flags; with neither set the step still asks for the
// error rules.
TEST(VytValidatorTest, RuleKindFromTheControlData) {
  const struct {
    bool hints, errors;
    int32_t regelart;
  } cases[] = {{true, true, ValidierungsModus::ALLE},
               {true, false, ValidierungsModus::HINWEIS},
               {false, true, ValidierungsModus::FEHLER},
               {false, false, ValidierungsModus::FEHLER}};
  for (const auto& c : cases) {
    // The cases have no names, so the pointer difference gives the index of the failing one.
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    testing::RecordingHost host;
    testing::TestCall call;
    testing::TestControlData controlData;
    controlData.hints = c.hints;
    controlData.errors = c.errors;
    ScriptedValidator validator;
    VytValidator step(validator, false);
    VYTErklDaten erkl;
    step.process(controlData, erkl, call.context, call.result);
    EXPECT_EQ(validator.regelart, c.regelart);
  }
}

// Follows one entry that the model calls a container through the whole step: it is reported,
// logged and counted. The wrapper is then tried on the same declaration.
TEST(VytValidatorTest, EmptyContextsAndTheReadOnlyView) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestControlData controlData;
  ScriptedValidator validator;
  validator.meta.addContainer("Kontext");
  validator.meta.properties["MetaContainer"] =
      static_cast<const velkarrules_46_0::IMetaContainer*>(nullptr);
  VYTErklDaten erkl;
  erkl.setNutzdatenTicket("T");
  erkl.addWert(VYTIdentifier("/A/F", {2, 1}), "1");
  // The fake meta model knows every name as a container once set so.
  const auto& contextList =
      *boost::any_cast<velkarrules_46_0::MetaContainerListe>(
           validator.meta.getWert("ContainerListe"))
           .front();
  // From here on a lookup by any path returns this container, so the field-like name "/A/F" counts
  // as a context too.
  validator.meta.properties["MetaContainer"] =
      static_cast<const velkarrules_46_0::IMetaContainer*>(&contextList);
  // Category 2 on purpose: the message reaches the result but must not raise the error count,
  // which keeps the logged number at 1 while two messages are stored.
  validator.run = [&](velkarrules_46_0::IErgebnis& e) {
    fehler(e, "E", 2);
  };
  VytValidator step(validator, true);
  EXPECT_EQ(step.process(controlData, erkl, call.context, call.result),
            610001002);
  ASSERT_EQ(call.result.getAnzahlFehler(), 2u);
  // The empty context comes first because it is found before the validator runs. The "2" is the
  // form number, taken from the first of the indices {2, 1}.
  EXPECT_EQ(call.result.getFehler(0),
            RuleMessage("T", "F/2.1", "", "2", "", {}, "", "",
                        "formalePruefung", "kontextLeer",
                        "Der Kontext 'F/2.1' ist leer."));
  // Both lines are at info level: one written per empty context, the other with the sum at the
  // end.
  EXPECT_THAT(host.at(2), ElementsAre("Der Kontext 'F/2.1' ist leer.",
                                      HasSubstr("Es wurden 1 Plausibilisierungsfehler")));

  VYTErklDatenWrapper view(erkl, validator.meta);
  // The declaration holds "1" for this identifier; the view hides it because the name is a
  // container.
  EXPECT_EQ(view.getWert(VYTIdentifier("/A/F", {2, 1})), "x");
  // The text names VYTDatenWrapper although the view is over a declaration, since both wrappers
  // throw the same constant.
  EXPECT_THAT([&] { view.addWert(VYTIdentifier("/A/F", {1, 1}), "2"); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  "Die Methode 'addWert()' wird vom VYTDatenWrapper nicht "
                  "unterstuetzt"));
  EXPECT_EQ(view.getWrappedPath(VYTIdentifier("/A/F", {2, 1})), "F/2.1");

  // An entry without a name is an entry as any other, no failure of the run.
  erkl.addWert(VYTIdentifier("", {1, 1}), "1");
  // The result still holds the messages of the first run, so only the code is checked here.
  EXPECT_EQ(step.process(controlData, erkl, call.context, call.result),
            610001002);
}

// Answers "MetaContainer" by path from its own map.
class ContainerMeta : public testing::FakeMetaModel {
 public:
  // Only the container lookup is replaced; other keys go to the base class. The first parameter
  // must hold a std::string, otherwise the cast throws. An unlisted path yields an any holding a
  // null pointer of the expected type, not an empty any.
  boost::any getWertParams(
      const std::string& key,
      const velkarrules_46_0::MetaParameter& params) const override {
    if (key != "MetaContainer") return FakeMetaModel::getWertParams(key, params);
    const auto found = containers.find(boost::any_cast<std::string>(params[0]));
    return static_cast<const velkarrules_46_0::IMetaContainer*>(
        found == containers.end() ? nullptr : found->second);
  }
  std::map<std::string, const velkarrules_46_0::IMetaContainer*> containers;
};

// Builds two levels with one flagged field, one unflagged field and a null in both lists, to show
// that nulls are logged and do not stop the walk.
TEST(VytValidatorTest, FirstPageFieldsOfTheContextTree) {
  testing::RecordingHost host;
  ContainerMeta meta;
  auto& first = meta.addFeld("/ESt1A/A/F1");
  first.properties["ErsteSeiteFeld"] = true;
  auto& other = meta.addFeld("/ESt1A/A/F2");
  other.properties["ErsteSeiteFeld"] = false;
  auto& bottom = meta.addContainer("A");
  // Needed for the descent: the walk takes only this path from the sub-container and looks it up
  // again in `containers`.
  bottom.properties["PfadName"] = std::string("/ESt1A/A");
  bottom.properties["FelderListe"] =
      velkarrules_46_0::MetaFeldListe{&first, &other, nullptr};
  auto& top = meta.addContainer("ESt1A");
  top.properties["ContainerListe"] =
      velkarrules_46_0::MetaContainerListe{&bottom, nullptr};
  meta.containers = {{"/ESt1A", &top}, {"/ESt1A/A", &bottom}};
  std::vector<std::unique_ptr<velkarrules_46_0::IIdentifier>> felder;
  collectErsteSeiteFelder("/ESt1A", meta, felder);
  // An unknown path adds a log line and leaves the field found before in place.
  collectErsteSeiteFelder("/Unbekannt", meta, felder);
  ASSERT_EQ(felder.size(), 1u);
  EXPECT_EQ(felder[0]->getName(), "/ESt1A/A/F1");
  EXPECT_EQ(felder[0]->getIndices(), (std::vector<int32_t>{0, 0}));
  // The order shows the depth-first walk: the null field inside the sub-container is met before
  // the null that follows that sub-container in its parent's list.
  EXPECT_THAT(host.at(4),
              ElementsAre(HasSubstr("MetaFeld in Kontext /ESt1A/A ist NULL"),
                          HasSubstr("MetaContainer in Kontext /ESt1A ist NULL"),
                          HasSubstr("MetaContainer für Kontext /Unbekannt ist "
                                    "NULL")));
}

// Checks the route from the control data to the validator's restricted call: the flagged field has
// to arrive there as the only relevant identifier.
TEST(VytValidatorTest, FirstPageOnlyChecksTheFirstPageFields) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestControlData controlData;
  controlData.firstPageOnly = true;
  ScriptedValidator validator;
  auto& first = validator.meta.addFeld("/ESt1A/F1");
  first.properties["ErsteSeiteFeld"] = true;
  auto& top = validator.meta.addContainer("ESt1A");
  top.properties["FelderListe"] = velkarrules_46_0::MetaFeldListe{&first};
  // The fake answers with this container whatever path is asked for, which covers the fixed
  // "/ESt1A" the step starts from.
  validator.meta.properties["MetaContainer"] =
      static_cast<const velkarrules_46_0::IMetaContainer*>(&top);
  VytValidator step(validator, false);
  VYTErklDaten erkl;
  EXPECT_EQ(step.process(controlData, erkl, call.context, call.result), 0);
  EXPECT_THAT(validator.relevant, ElementsAre("/ESt1A/F1"));
}

TEST(CheckBescheidTest, AnswersFromTheDeclaration) {
  testing::RecordingHost host;
  const struct {
    std::string bescheid;
    bool expected;
  } cases[] = {{"ja", true}, {"nein", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    CheckBescheid condition;
    VYTErklDaten erkl;
    erkl.setBescheid(c.bescheid);
    // The condition reads nothing but the data block, so the other objects can be null.
    condition.setVerarbeitungsdaten(nullptr, &erkl, nullptr, nullptr);
    EXPECT_EQ(condition.evaluate(nullptr, VYTIdentifier("/A", {1}), kNone, kNone,
                                 nullptr),
              c.expected);
  }
  // A block that is no declaration makes the cast fail; the answer is false and not an exception.
  VYTDaten plain("block");
  CheckBescheid condition;
  condition.setVerarbeitungsdaten(nullptr, &plain, nullptr, nullptr);
  EXPECT_FALSE(condition.evaluate(nullptr, VYTIdentifier("/A", {1}), kNone,
                                  kNone, nullptr));
  // One error from the declaration that says neither "ja" nor "nein" and one from the plain block;
  // the two valid answers log nothing.
  EXPECT_EQ(host.at(4).size(), 2u);
}

// Feeds the adapter in a test case and compares what is counted with what is stored. The error
// "testIDNummer" is dropped there, whereas the hint with the same id is kept.
TEST(VytErgebnisAdapterTest, MessagesAndCounts) {
  testing::TestCall call;
  testing::TestControlData controlData;
  controlData.testCase = true;
  testing::FakeMetaModel meta;
  meta.addFeld("/A/F").properties["VordruckZeilennummer"] = std::string("12");
  meta.addFeld("/A/G").properties["VordruckZeilennummer"] = std::string("0");
  VYTErklDaten erkl;
  erkl.setNutzdatenTicket("T");
  erkl.addPrivateKennnummer(VYTIdentifier("/A/F", {1, 3}, 2), "PK");
  VytErgebnisAdapter adapter(controlData, erkl, meta, call.result);
  adapter.addFehler("R", "testIDNummer", VYTIdentifier("/A/F", {1, 1}), "t", 1,
                    kNone, kNone, kNone);
  adapter.addHinweis("R", "testIDNummer", VYTIdentifier("/A/F", {1, 1}), "t", 1,
                     kNone, kNone, kNone);
  // An info raises neither the error counts nor the hint count checked below.
  adapter.addInfo("R", "I", VYTIdentifier("/A/F", {1, 1}), "t", 1, kNone,
                  kNone, kNone);
  adapter.addFehler("R", "E", VYTIdentifier("/A/F", {1, 3}, 2), "t", 1, kNone,
                    kNone, kNone);
  // Negative indices and the smallest integer probe the conversion of indices to text.
  adapter.addFehler("R", "E", VYTIdentifier("/A/G", {-5, -5}, INT32_MIN), "t",
                    2, kNone, kNone, kNone);
  EXPECT_EQ(adapter.getAnzahl(0), 0);
  EXPECT_EQ(adapter.getAnzahl(1), 1);
  // The category 2 error is stored as the second message, yet this count stays at 0.
  EXPECT_EQ(adapter.getAnzahl(2), 0);
  EXPECT_EQ(adapter.getAnzahlHinweise(), 1);
  ASSERT_EQ(call.result.getAnzahlFehler(), 2u);
  // The indices {1, 3} arrive swapped: "3" comes before the form number "1". Then follow the line
  // number "12" from the meta model, the identifier's third argument "2" and the private reference
  // number registered for exactly this identifier.
  EXPECT_EQ(call.result.getFehler(0),
            RuleMessage("T", "F", "3", "1", "12", {}, "2", "PK", "R", "E", "t"));
  // The first index of -5 comes out as "0" while the second stays "-5", INT32_MIN becomes "-2",
  // and the line number "0" is left blank.
  EXPECT_EQ(call.result.getFehler(1),
            RuleMessage("T", "G", "-5", "0", "", {}, "-2", "", "R", "E", "t"));
  EXPECT_EQ(call.result.getHinweis(0).fachlicheId, "testIDNummer");

  // A real case records the test number.
  controlData.testCase = false;
  // A new adapter counts from zero, although it writes to the same result as the first one.
  VytErgebnisAdapter echt(controlData, erkl, meta, call.result);
  echt.addFehler("R", "testIDNummer", VYTIdentifier("/A/F", {1, 1}), "t", 0,
                 kNone, kNone, kNone);
  // The same id that was dropped above now counts as an error of category 0.
  EXPECT_EQ(echt.getAnzahl(0), 1);
}

// The semantic index lists pairs of field name and value for the index fields of the containers on
// a field's path. "Art" takes its value from the data and "Vorgabe" from its SValue, while "Leer"
// has neither and does not appear.
TEST(VytErgebnisAdapterTest, SemanticIndexFromTheIndexFieldsOnTheWay) {
  testing::TestCall call;
  testing::TestControlData controlData;
  testing::FakeMetaModel meta;
  auto& kind = meta.addFeld("/K/U/Art");
  auto& leer = meta.addFeld("/K/U/Leer");
  auto& presetField = meta.addFeld("/K/U/Vorgabe");
  presetField.properties["SValue"] = std::string("S");
  auto& k = meta.addContainer("K");
  auto u = std::make_unique<testing::FakeMetaContainer>();
  u->properties["Name"] = std::string("U");
  const velkarrules_46_0::MetaFeldListe indexFields{&kind, &leer, &presetField};
  // The property stores a pointer to the list, so `indexFields` has to stay alive while messages
  // are built.
  u->properties["IndexFields"] = &indexFields;
  k.properties["ContainerListe"] =
      velkarrules_46_0::MetaContainerListe{u.get()};
  VYTErklDaten erkl;
  // Stored with a last index of 1, although the message below is asked for with {4, 9, 2}: the
  // lookup keeps 4 and 9 and sets the last index itself.
  erkl.addWert(VYTIdentifier("/K/U/Art", {4, 9, 1}), "7");
  VytErgebnisAdapter adapter(controlData, erkl, meta, call.result);
  // Three levels of the index field's path take three indices, the last 1.
  EXPECT_EQ(adapter.buildMessage("R", "E", VYTIdentifier("/K/U/F", {4, 9, 2}), "t")
                .semantischerIndex,
            (RuleMessage::SemantischerIndex{{"Art", "7"}, {"Vorgabe", "S"}}));
  // A path with no container above the field gives an empty index.
  EXPECT_TRUE(adapter.buildMessage("R", "E", VYTIdentifier("/F", {1, 1}), "t")
                  .semantischerIndex.empty());
}

// Without a host context the logger reports debug and trace as disabled and the higher levels as
// enabled.
TEST(RuleAdaptersTest, LoggerWithoutSettingsAndHostDefinitions) {
  testing::RecordingHost host;
  VytLoggerAdapter logger(nullptr);
  EXPECT_FALSE(logger.isDebugEnabled());
  EXPECT_FALSE(logger.isTraceEnabled());
  EXPECT_TRUE(logger.isInfoEnabled() && logger.isWarnEnabled() &&
              logger.isErrorEnabled() && logger.isFatalEnabled());
  // Called although isTraceEnabled() is false: the line is still written, so the flag is advice to
  // the caller and not a filter.
  logger.trace("a");
  logger.warn("b");
  logger.fatal("c");
  // Fatal is written at level 4, the level at which the errors of the other tests appear.
  EXPECT_THAT(host.lines(), ElementsAre(testing::LogLine{0, "VYT  a"},
                                        testing::LogLine{3, "VYT  b"},
                                        testing::LogLine{4, "VYT  c"}));

  testing::TestDienste services;
  DefdatenSteuernummerImpl defdaten(services);
  const std::vector<std::string>& masks = defdaten.getNegativmuster(1);
  // Asks for a second entry while the reference to the first is still held; the next check proves
  // that the reference remains valid and unchanged.
  defdaten.getNegativmuster(2);
  EXPECT_THAT(masks, ElementsAre("mask2"));
  // A key without a definition gives an object with zero digits or an empty name, not an
  // exception.
  EXPECT_EQ(defdaten.getFormatierung(99).getBezirkStellen(), 0);
  EXPECT_EQ(defdaten.getPruefziffernverfahren(99, 1, 1).getName(), "");
  EXPECT_TRUE(defdaten.istGueltigeFinanzamtsnummer(9198));
  EXPECT_EQ(defdaten.getLandText(28), "Baden-Wuerttemberg");
}

}  // namespace
}  // namespace kavo::vyt2

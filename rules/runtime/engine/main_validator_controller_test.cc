/*
 * Runs callbacks inside a rule pass and checks what the controller resolves, reports, answers and
 * raises. The fixture fills the data, wraps the callback as the rule set and starts a validation
 * command, which hands the controller to the callback. Outcomes therefore leave the pass through
 * captured variables, the result object or the logger, and are compared after the command returns.
 * Iteration states carry the internal Untersachbereich number in front of the levels, so many
 * expectations turn on internal 1 and 2 versus external 3 and 7.
 */
#include "rules/runtime/engine/main_validator_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/runtime/applikations_bed.h"
#include "rules/runtime/engine/testing/regelwerk_test_support.h"
#include "rules/runtime/engine/velkar_rules_exception.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Throws;
using namespace testing_regelwerk;

// setAktuelleRegel takes the rule kind by pointer, so the kinds are named constants whose address
// can be passed.
constexpr int32_t kHinweis = 1;
constexpr int32_t kInfo = 2;

// Runs `f` in the rule pass over data of Untersachbereich 3 (internal 1)
// and 7 (internal 2; the data's order puts 3 first), Gewinn empty.
class MainValidatorControllerTest : public ::testing::Test {
 protected:
  // The conditions are passed as plain pointers under the name a rule asks for; the caller keeps
  // them alive until the pass ends. An exception that ends the pass leaves through this call.
  void run(std::function<void(MainValidatorController&)> f,
            const std::map<std::string, IApplikationsBed*>& bedingungen = {}) {
    // The entries for 7 come before those for 3 on purpose: internal numbers must not follow
    // insertion order. Zeilen has rows 1 and 4 only, and Zeitraum lies under the number -2 instead
    // of a state's Untersachbereich.
    fuelle(daten_, {s("Name", 7, "Meier"), s("Zeilen", 7, "a", 1),
                    s("Zeilen", 7, "b", 4), s("Name", 3, "Schulz"),
                    Wert{"/V/D/Zeitraum", -2, {1, 1}, "2018"}});
    FunktionsRegeln regeln(std::move(f));
    ValidationCommand command(&regeln, modus_,
                               &meta_->getMetaDataValidierung(), &logger_);
    command.checkAll(&daten_, bedingungen, &ergebnis_);
  }

  // The result is captured by reference because the controller is reachable only inside the
  // callback.
  std::string resolved(const std::string& text, const IterationState& z) {
    std::string ergebnis;
    run([&](MainValidatorController& c) {
      c.setAktuelleRegel("/S/A/R", &kFehler, 1);
      ergebnis = c.resolvePlaceholders(text, z);
    });
    return ergebnis;
  }

  // Takes the external number, 3 or 7, not the internal one used in the states. Asking the data
  // for the path keeps its format out of the expectations.
  std::string path(const std::string& name, int32_t usb) {
    return daten_.getPfad(RtExternalIdentifier(name, {1, 1}, usb));
  }

  std::unique_ptr<MetaDatenartVZApp> meta_ = erzeugeMeta();
  ValidierungsModus modus_;
  DatenImpl daten_;
  ErgebnisFacade ergebnis_;
  MerkLogger logger_;
};

struct Placeholders {
  const char* name;
  std::string text;
  std::vector<int32_t> state;
  std::string expected;
};

// Each parameter set is a test of its own with a fresh fixture, so no case sees the data or
// messages of another.
class PlaceholderTest : public MainValidatorControllerTest,
                        public ::testing::WithParamInterface<Placeholders> {};

TEST_P(PlaceholderTest, Resolves) {
  const Placeholders& p = GetParam();
  EXPECT_EQ(resolved(p.text, IterationState(p.state, "")), p.expected);
}

// In state {1, 1, 4}, $#1$ gives the level behind the first one, 4; with an offset the last index
// counts, so $#2+1$ gives 4 + 1 = 5 and $#2-7$ gives 0 instead of -3. The letter e in a reference
// stands for the state's Untersachbereich: state 2 reads Meier, the name stored for 7. Blanks
// inside the dollars are ignored, and an unclosed dollar takes the text up to its end as the
// placeholder.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlaceholderTest,
    ::testing::Values(
        Placeholders{"ZweiDollarWerdenEiner", "a$$b", {1, 1, 1}, "a$b"},
        Placeholders{"LfdNrErstePerson",
                    "$#LfdNr.AnlageNBez$",
                    {1, 1, 1},
                    "steuerpflichtige Person/Ehemann/Person A"},
        Placeholders{"LfdNrZweitePerson",
                    "$ #LfdNr.AnlageNBez $",
                    {1, 2, 1},
                    "Ehefrau/Person B"},
        Placeholders{"LfdNrAndere", "[$#LfdNr.AnlageNBez$]", {1, 3, 1}, "[]"},
        Placeholders{"UsbExtern", "$#Usb$", {2, 1, 1}, "7"},
        Placeholders{"UsbUnbekannt", "$#Usb$", {5, 1, 1}, "0"},
        Placeholders{"LetzterIndexPlus", "$#2+1$", {1, 1, 4}, "5"},
        Placeholders{"LetzterIndexMinusNieNegativ", "$#2-7$", {1, 1, 4}, "0"},
        Placeholders{"EbeneDesZustands", "$#1$", {1, 1, 4}, "4"},
        Placeholders{
            "LetzterIndexDerReferenz", "$#Zeilen@e@1@4$", {1, 1, 1}, "4"},
        Placeholders{"WertDerReferenz", "$Name@e@1@1.Wert$", {2, 1, 1}, "Meier"},
        Placeholders{"NullwertOhneWert", "$Gewinn@e@1@1.Wert$", {1, 1, 1}, "0"},
        Placeholders{
            "SpalteEinesTextfelds", "$Name@e@1@1->Kurz$", {1, 1, 1}, ""},
        Placeholders{"IndexForm", "$index(Zeitraum).Wert$", {1, 1, 1}, "2018"},
        Placeholders{
            "EinzelnesDollarLoestDenRestAuf", "Usb $#Usb", {1, 1, 1}, "Usb 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A reference without .Wert or a column becomes the instance's path and keeps its dollars, while
// the other kinds drop them.
TEST_F(MainValidatorControllerTest, PathPlaceholderNamesTheInstance) {
  EXPECT_EQ(resolved("Feld $Name@e@1@1$.", IterationState({1, 1, 1}, "")),
            "Feld $" + path("/S/A/Name", 3) + "$.");
  // The number may also be written out, here -2, in place of e.
  EXPECT_EQ(resolved("$Zeitraum@-2@1@1$", IterationState({-2, 1, 1}, "")),
            "$" + path("/V/D/Zeitraum", -2) + "$");
}

// Two exception types are told apart: a position or number out of range, and a reference that
// cannot be read.
TEST_F(MainValidatorControllerTest, PlaceholdersBeyondTheStateRaise) {
  run([](MainValidatorController& c) {
    const IterationState z({1, 1}, "");
    EXPECT_THAT([&] { c.resolvePlaceholders("$#5$", z); },
                Throws<std::out_of_range>());
    // Twenty nines exceed even a 64-bit integer; the offset must raise rather than wrap round.
    EXPECT_THAT([&] { c.resolvePlaceholders("$#1+99999999999999999999$", z); },
                Throws<std::out_of_range>());
    // An empty state has no last index to which the offset could be added.
    EXPECT_THAT([&] { c.resolvePlaceholders("$#2+1$", IterationState()); },
                Throws<std::out_of_range>());
    EXPECT_THAT([&] { c.resolvePlaceholders("$Name$", z); },
                Throws<std::invalid_argument>());
    // Blanks alone are an unreadable reference, unlike the empty placeholder $$, which yields one
    // dollar.
    EXPECT_THAT([&] { c.resolvePlaceholders("$  $", z); },
                Throws<std::invalid_argument>());
  });
}

TEST_F(MainValidatorControllerTest, EvaluationErrorIsInsertedLiterally) {
  run([](MainValidatorController& c) {
    c.setAktuelleRegel("/S/A/Name_Pflicht", &kFehler, 1);
    // The exception text deliberately contains a valid placeholder. Were it resolved, state {1, 1,
    // 1} would turn it into 1 + 1 = 2 and the message would end in "Preis in 2".
    c.fuegeAuswertungsFehlerEin("Name", IterationState({1, 1, 1}, ""), "100",
                                std::runtime_error("Preis in $ #2+1$"));
  });
  ASSERT_EQ(ergebnis_.getEintraege().size(), 1u);
  // The literal is split after \xBC because a hex escape takes all hex digits that follow, and the
  // f of "fung" is one.
  EXPECT_EQ(ergebnis_.getEintraege()[0].text,
            "Es trat ein Fehler beim Auswerten der Datenpr\xC3\xBC"
            "fung auf: Preis in $ #2+1$");
  EXPECT_EQ(ergebnis_.getEintraege()[0].kategorie, 1);
}

// Only an error is stored with hinweis 0; a hint and an information both arrive as 1, so the
// result does not tell those two apart.
TEST_F(MainValidatorControllerTest, RuleKindChoosesTheResultOperation) {
  run([](MainValidatorController& c) {
    const IterationState z({1, 1, 1}, "");
    for (const int32_t* art : {&kFehler, &kHinweis, &kInfo}) {
      c.setAktuelleRegel("/S/A/Name_Pflicht", art, 1);
      c.fuegeMeldungEin("Name", z, "100", 0, "x");
    }
  });
  std::vector<int32_t> kinds;
  for (const auto& e : ergebnis_.getEintraege()) kinds.push_back(e.hinweis);
  EXPECT_THAT(kinds, ElementsAre(0, 1, 1));
}

TEST_F(MainValidatorControllerTest, FreeLevelsOfUnknownOrUnvalidatedNames) {
  std::string mask;
  run([&](MainValidatorController& c) {
    c.bestimmeFreieEbenen({RtInternalIdentifier("Unbekannt", {3, 2, 1}, 4),
                           RtInternalIdentifier("Zeilen", {1, 2}, 1)});
    const RelevanceMask& m = c.getRelevanceMask();
    // The last level is left out here and read through lastBit() below, so five levels give four
    // digits plus the row text.
    for (std::size_t i = 0; i + 1 < m.size(); ++i)
      mask += m.test(i) ? '1' : '0';
    mask += m.lastBit() ? " zeile frei" : " zeile fest";
  });
  // Five levels (the unknown name counts one more); the Untersachbereich
  // and the row are fixed by Rows, level 1 (maximum 1) stays free, and
  // the unknown name fixes nothing.
  EXPECT_EQ(mask, "0111 zeile fest");
}

// Status 0 means the instance has a usable value, 2 that it is not evaluable. The stored Name
// starts at 0, and the formal error alone moves it to 2.
TEST_F(MainValidatorControllerTest, FormalErrorOfARuleBlocksTheInstance) {
  std::vector<int32_t> status;
  run([&](MainValidatorController& c) {
    const IterationState z({1, 1, 1}, "");
    // The same instance as the state: the state's leading 1 is the Untersachbereich, passed
    // separately here.
    const RtInternalIdentifier id("Name", {1, 1}, 1);
    status.push_back(c.getInstanzStatus(id, false));
    c.fuegeFormalenFehlerEin("Name", z, "feldLeer", 74, 1);
    status.push_back(c.getInstanzStatus(id, false));
  });
  EXPECT_THAT(status, ElementsAre(0, 2));
  ASSERT_EQ(ergebnis_.getEintraege().size(), 1u);
  // The entry runs under the formal check's name, not a rule path, and its error id is the key,
  // not the text number 74.
  EXPECT_EQ(ergebnis_.getEintraege()[0].regel, "formalePruefung");
  EXPECT_EQ(ergebnis_.getEintraege()[0].fehlerId, "feldLeer");
}

// Records the instances of the messages it receives.
class InstanceResult : public ErgebnisFacade {
 public:
  // Keeps name and number as strings, so the expectations do not rely on the identifiers after the
  // call, then forwards to the base so that getEintraege() still returns the messages.
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const IIdentifier& feld, const std::string& text,
                 int32_t kategorie, const IdentifierSet& ids1,
                 const IdentifierSet& ids2,
                 const IdentifierSet& ids3) override {
    for (const IIdentifier* id : ids1) {
      referenziert.push_back(id->getName() + "@" +
                             std::to_string(id->getUsb()));
    }
    ErgebnisFacade::addFehler(regel, fehlerId, feld, text, kategorie, ids1,
                              ids2, ids3);
  }
  std::vector<std::string> referenziert;
};

// State 2 is external 7. With the flag 1 the message instance carries 7, with 0 it carries the
// state's own 2.
TEST_F(MainValidatorControllerTest, MessageInstanceCarriesExternalOrStateUsb) {
  InstanceResult ergebnis;
  fuelle(daten_, {s("Name", 7, "M"), s("Name", 3, "S")});
  FunktionsRegeln regeln([](MainValidatorController& c) {
    const IterationState z({2, 1, 1}, "");
    c.setAktuelleRegel("/S/A/Summenpruefung", &kFehler, 1);
    c.fuegeMeldungEin("Gewinn", z, "200", 1, "a");
    c.setAktuelleRegel("/S/A/Summenpruefung", &kFehler, 0);
    c.fuegeMeldungEin("Gewinn", z, "200", 1, "b");
  });
  ValidationCommand command(&regeln, modus_, &meta_->getMetaDataValidierung(),
                             &logger_);
  command.checkAll(&daten_, {}, &ergebnis);
  std::vector<int32_t> usbs;
  for (const auto& e : ergebnis.getEintraege())
    usbs.push_back(e.instanz.getUsb());
  EXPECT_THAT(usbs, ElementsAre(7, 2));
  // The flag leaves the referenced instances alone: both messages list them with 7. Verlust
  // appears although the message names only Gewinn.
  EXPECT_THAT(ergebnis.referenziert,
              ElementsAre("/S/A/Gewinn@7", "/S/A/Verlust@7", "/S/A/Gewinn@7",
                          "/S/A/Verlust@7"));
}

// Ignores the data and identifiers it is given; the answer, or the exception, comes from the
// function alone.
class Bedingung : public IApplikationsBed {
 public:
  explicit Bedingung(std::function<bool()> f) : f_(std::move(f)) {}
  bool evaluate(const IDaten*, const IIdentifier&, const IdentifierSet&,
                const IdentifierSet&, ILogger*) override {
    return f_();
  }

 private:
  std::function<bool()> f_;
};

TEST_F(MainValidatorControllerTest, ApplicationConditionAnswersOrEndsTheRun) {
  Bedingung ja([] { return true; });
  // The return type must be spelled out: a lambda that only throws is deduced as void and would
  // not convert to a function returning bool.
  Bedingung wirft([]() -> bool { throw std::runtime_error("kaputt"); });
  std::vector<ValidType> antworten;
  const RtInternalIdentifier id("Name", {1, 1}, 1);
  EXPECT_THAT(
      [&] {
        run(
            [&](MainValidatorController& c) {
              // The rule path set here reappears in the expected exception text.
              c.setAktuelleRegel("/S/A/R", &kFehler, 1);
              antworten.push_back(c.pruefeApplikationsbedingung("ja", id));
              c.pruefeApplikationsbedingung("wirft", id);
            },
            {{"ja", &ja}, {"wirft", &wirft}});
      },
      ::testing::ThrowsMessage<ValidatorException>(
          "Applikationsbedingung 'wirft' in Regel '/S/A/R' wirft Exception: "
          "'kaputt'."));
  // The first answer was stored before the second condition threw, so exactly one is left.
  EXPECT_THAT(antworten, ElementsAre(WAHR));
  EXPECT_THAT(logger_.rows, ::testing::Contains(HasSubstr("E Applikations")));
}

}  // namespace
}  // namespace velkarrules_46_0

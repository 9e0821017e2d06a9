/*
 * Runs the formal pass over small declarations and checks which errors it reports and which values
 * reach the data store. Input values carry external identifiers, with a field path or unique name
 * and the declaration's own Untersachbereich number. The pass stores accepted values under the
 * unique name and an internal number, while errors name the external instance. A Lauf ties the
 * declaration, command and result together for one pass, and its errors() turns the result into
 * texts that can be compared in order.
 */
#include "rules/runtime/engine/check_command.h"

#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/runtime/daten_impl.h"
#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/logger_impl.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

const IMetaDataValidierung& formMeta() {
  return kavo_34a_2018::Meta_kavo_34a_2018::instanz()->getMetaDataValidierung();
}

// Field paths as a declaration uses them. The last part is the unique name under which the store
// keeps the value, such as 2910061 for kBetrag.
const std::string kBetrag = "/34a_EM/Beguenstigungsbetrag/2910061";
const std::string kNachversteuerung = "/34a_EM/Nachversteuerung/2912401";
const std::string kMehrzeilig = "/34a_EM/Nachversteuerung/2910182";
const std::string kJa = "/34a_EM/Nachversteuerung/2910191";
const std::string kText = "/34a_EM/Allgemeine_Angaben/2910051";
const std::string kPlz = "/Vorsatzdat/Vorsatzdaten/AbsPlz";
const std::string kUnterfallart = "/Vorsatzdat/Vorsatzdaten/unterfallart";

// One run of the formal pass over `daten` with the form's meta model.
struct Lauf {
  explicit Lauf(IDaten& daten, const ValidierungsModus& modus = {})
      : command(nullptr, modus, &formMeta(), &logger) {
    command.getDataStore().setDaten(&daten);
  }
  // Gives one text per error in the order of the result: rule, error key and instance, with the
  // Untersachbereich before the indices. A missing Untersachbereich shows as -2, as in
  // "formalePruefung:feldUnbekannt:Ohne@-2@0".
  std::vector<std::string> errors() const {
    std::vector<std::string> texts;
    for (const ErgebnisFacade::Eintrag& e : ergebnis.getEintraege()) {
      std::string instanz = e.instanz.getName() + "@" +
                            std::to_string(e.instanz.getUsb());
      for (int32_t i : e.instanz.getIndices()) {
        instanz += "@" + std::to_string(i);
      }
      texts.push_back(e.regel + ":" + e.fehlerId + ":" + instanz);
    }
    return texts;
  }
  // Declared before command, which receives its address on construction, so the logger exists for
  // the whole life of the command.
  LoggerImpl logger;
  ErgebnisFacade ergebnis;
  CheckCommand command;
};

struct FormalCase {
  const char* name;
  std::string feld;
  // -2 means that no Untersachbereich was given; 0 is a given number that is too small.
  int32_t usb;
  std::vector<int32_t> indices;
  std::string value;
  std::string fehlerKey;  // "" for a value that is accepted
};

class FormalePruefungTest : public ::testing::TestWithParam<FormalCase> {};

TEST_P(FormalePruefungTest, ReportsExactlyOneErrorOrStoresTheValue) {
  const FormalCase& c = GetParam();
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier(c.feld, c.indices, c.usb),
                c.value);
  Lauf run(daten);
  run.command.formalePruefung(nullptr, &run.ergebnis);
  const std::vector<ErgebnisFacade::Eintrag> entries =
      run.ergebnis.getEintraege();
  const RuntimeDataStore& store = run.command.getDataStore();
  const bool known = formMeta().isFeld(c.feld);
  // The declaration holds a single value, so any positive Untersachbereich becomes internal number
  // 1, even the 100 of AcceptedLastRow. Numbers of 0 or below stay as they are, and an unknown
  // field keeps its given name because it has no unique one.
  const RtInternalIdentifier intern(
      known ? formMeta().getUniqueName(c.feld) : c.feld, c.indices,
      c.usb > 0 ? 1 : c.usb);
  if (c.fehlerKey.empty()) {
    EXPECT_THAT(run.errors(), IsEmpty());
    EXPECT_EQ(store.getQuellWert(intern), c.value);
    return;
  }
  ASSERT_THAT(entries, SizeIs(1)) << testing::PrintToString(run.errors());
  EXPECT_EQ(entries[0].regel, "formalePruefung");
  EXPECT_EQ(entries[0].fehlerId, c.fehlerKey);
  EXPECT_EQ(entries[0].kategorie, 1);
  // The placeholder must have been replaced by the time the error text is in the result.
  EXPECT_THAT(entries[0].text, Not(HasSubstr("<fieldName>")));
  // A rejected value must not be stored. The store is asked only about fields that the meta model
  // knows.
  EXPECT_FALSE(known && store.hatWert(intern));
}

// Several cases fix limits or the order of the checks. Rows end at 20 and Untersachbereich numbers
// at 100, so 21 and 101 fail. With indices -3 and 0 both are too small, but only the first is
// reported. A forbidden character wins over a leading blank. A text of 100000 characters fails the
// general length check, while 99999 passes it and is then rejected by the field's own format.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormalePruefungTest,
    ::testing::Values(
        FormalCase{"Accepted", kBetrag, 1, {1, 1}, "-1500", ""},
        FormalCase{"AcceptedWithoutUsb", kUnterfallart, -2, {1, 1}, "13", ""},
        FormalCase{"AcceptedByUniqueName", "2910051", 3, {1, 1}, "Ab", ""},
        FormalCase{"AcceptedLastRow", kMehrzeilig, 100, {1, 20}, "5", ""},
        FormalCase{"TooManyIndices", kBetrag, 1, {1, 1, 1}, "1",
                   "falscheAnzahlIndices"},
        FormalCase{"TooFewIndices", kBetrag, 1, {1}, "1",
                   "falscheAnzahlIndices"},
        FormalCase{"NoIndices", kBetrag, 1, {}, "1", "falscheAnzahlIndices"},
        FormalCase{"FirstIndexBelowOne", kBetrag, 1, {0, 1}, "1",
                   "zuKleineLfdNummer"},
        FormalCase{"FirstIndexNegative", kBetrag, 1, {-3, 0}, "1",
                   "zuKleineLfdNummer"},
        FormalCase{"RowBelowOne", kBetrag, 1, {1, 0}, "1", "zuKleineZeile"},
        FormalCase{"FirstIndexAboveMaximum", kBetrag, 1, {2, 1}, "1",
                   "zuGrosseLfdNummer"},
        FormalCase{"RowAboveMaximum", kMehrzeilig, 1, {1, 21}, "1",
                   "zuGrosseZeile"},
        FormalCase{"UsbMissing", kBetrag, -2, {1, 1}, "1", "keinUsbAngegeben"},
        FormalCase{"UsbZero", kBetrag, 0, {1, 1}, "1", "zuKleinerUsb"},
        FormalCase{"UsbAboveMaximum", kBetrag, 101, {1, 1}, "1",
                   "zuGrosserUsb"},
        FormalCase{"UsbForFieldWithout", kPlz, 1, {1, 1}, "12345",
                   "usbAngegebenBeiMaxUsbNull"},
        FormalCase{"UnknownField", "/34a_EM/Beguenstigungsbetrag/9999999", 1,
                   {1, 1}, "1", "feldUnbekannt"},
        FormalCase{"Empty", kText, 1, {1, 1}, "", "feldLeer"},
        FormalCase{"CharacterOutsideTheSet", kText, 1, {1, 1}, "a\x07",
                   "ZeichenNichtImZeichensatz"},
        FormalCase{"OutsideTheSetBeforeLeadingBlank", kText, 1, {1, 1}, " \x07",
                   "ZeichenNichtImZeichensatz"},
        FormalCase{"MalformedUtf8", kText, 1, {1, 1}, "a\xC3",
                   "ZeichenNichtImZeichensatz"},
        FormalCase{"LeadingBlank", kText, 1, {1, 1}, " a", "fuehrendesBlank"},
        FormalCase{"TrailingBlank", kText, 1, {1, 1}, "a ",
                   "nachfolgendesBlank"},
        FormalCase{"LongerThanAllowed", kText, 1, {1, 1},
                   std::string(100000, 'a'), "wertZuLang"},
        FormalCase{"LongestCheckedByFormat", kText, 1, {1, 1},
                   std::string(99999, 'a'), "stringZuLang"},
        FormalCase{"PatternOfAbsPlz", kPlz, -2, {1, 1}, "1234",
                   "stringFalschesMuster"},
        FormalCase{"PatternOfUnterfallart", kUnterfallart, -2, {1, 1}, "12",
                   "stringFalschesMuster"},
        FormalCase{"NotANumber", kBetrag, 1, {1, 1}, "abc",
                   "zahlHatUngueltigeZeichen"},
        FormalCase{"ZeroNotAllowed", kNachversteuerung, 1, {1, 1}, "0",
                   "zahlIstNull"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two instances of Unbekannt differ in their indices but give one error. Its Untersachbereich
// 7 and both indices are replaced by 0, while the number of indices is kept. For Ohne the -2
// stays, so a missing Untersachbereich remains distinguishable.
TEST(FormalePruefungTest, UnknownFieldIsReportedWithZeroIndices) {
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier("Unbekannt", {3, 4}, 7), "1");
  daten.addWert(RtExternalIdentifier("Unbekannt", {5, 6}, 7), "1");
  daten.addWert(RtExternalIdentifier("Ohne", {2}, -2), "1");
  Lauf run(daten);
  run.command.formalePruefung(nullptr, &run.ergebnis);
  EXPECT_THAT(run.errors(),
              ElementsAre("formalePruefung:feldUnbekannt:Ohne@-2@0",
                          "formalePruefung:feldUnbekannt:Unbekannt@0@0@0"));
}

TEST(FormalePruefungTest, StoresSourceAndConvertedValueUnderInternalUsb) {
  DarstellungsInformation darstellung;
  // A display text with a line end shows that CR LF arrives as LF.
  darstellung.setWert("WertWahr", "j\na");
  ValidierungsModus modus;
  modus.setDarstellungsInformation(darstellung);
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier(kJa, {1, 1}, 7), "j\r\na");
  Lauf run(daten, modus);
  run.command.formalePruefung(nullptr, &run.ergebnis);
  // Stops here on any error, since the store checks below presuppose an accepted value.
  ASSERT_THAT(run.errors(), IsEmpty());
  const RuntimeDataStore& store = run.command.getDataStore();
  const RtInternalIdentifier ja("2910191", {1, 1}, 1);
  // The display text for true is converted to "1", whereas the source value keeps the text with
  // its normalised line end.
  EXPECT_EQ(store.getKonvertiertenWert(ja), "1");
  EXPECT_EQ(store.getQuellWert(ja), "j\na");
  // External 7 became internal 1, so nothing may be found under 7. The way back restores both the
  // path and the 7.
  EXPECT_FALSE(store.hatWert(RtInternalIdentifier("2910191", {1, 1}, 7)));
  EXPECT_EQ(store.zuExternemIdentifier(ja),
            RtExternalIdentifier(kJa, {1, 1}, 7));
}

// Both values lie in external Untersachbereich 4, the only one here, hence internal 1. Only the
// first is faulty, because of its leading blank.
TEST(FormalePruefungTest, FaultyInstancesAndTheirGroupsAreNotEvaluable) {
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier(kMehrzeilig, {1, 3}, 4), " x");
  daten.addWert(RtExternalIdentifier(kBetrag, {1, 1}, 4), "5");
  Lauf run(daten);
  run.command.formalePruefung(nullptr, &run.ergebnis);
  const RuntimeDataStore& store = run.command.getDataStore();
  const RtInternalIdentifier faultyId("2910182", {1, 3}, 1);
  EXPECT_FALSE(isEvaluable(faultyId, store, false));
  // The amount stays evaluable although it shares 34a_EM with the faulty field: a fault does not
  // spread to fields of other groups.
  EXPECT_TRUE(isEvaluable(RtInternalIdentifier("2910061", {1, 1}, 1), store,
                          false));
  const RtInternalIdentifier group("/34a_EM/Nachversteuerung", {1}, 1);
  // The fault marks the group and the container above it, but this mark is visible only when the
  // flag is true.
  EXPECT_TRUE(store.isNichtAuswertbar(group, true));
  EXPECT_FALSE(store.isNichtAuswertbar(group, false));
  EXPECT_TRUE(store.isNichtAuswertbar(RtInternalIdentifier("/34a_EM", {1}, 1),
                                      true));
  IdentifierSet faultyIds;
  store.getFormalFehlerhafte(faultyIds);
  // Must be an assertion that ends the test, because the next check dereferences the first
  // element.
  ASSERT_THAT(faultyIds, SizeIs(1));
  // The set holds pointers, hence the double dereference. The comparison is made in external form,
  // with the path and number 4.
  EXPECT_EQ(RtExternalIdentifier(**faultyIds.begin()),
            RtExternalIdentifier(kMehrzeilig, {1, 3}, 4));
}

// The data is ordered by name: the path comes before the unique name, and
// its instance is the one kept.
TEST(FormalePruefungTest, InstanceUnderPathAndUniqueNameKeepsTheFirstValue) {
  // Path and unique name with number 5 denote the same instance, so "Cd" is dropped without an
  // error. Number 9 comes second in the data order and becomes internal 2, shared by the text and
  // the amount.
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier(kText, {1, 1}, 5), "Ab");
  daten.addWert(RtExternalIdentifier("2910051", {1, 1}, 5), "Cd");
  daten.addWert(RtExternalIdentifier("2910051", {1, 1}, 9), "Ef");
  daten.addWert(RtExternalIdentifier(kBetrag, {1, 1}, 9), "12");
  Lauf run(daten);
  run.command.formalePruefung(nullptr, &run.ergebnis);
  ASSERT_THAT(run.errors(), IsEmpty());
  const RuntimeDataStore& store = run.command.getDataStore();
  EXPECT_EQ(store.getQuellWert(RtInternalIdentifier("2910051", {1, 1}, 1)),
            "Ab");
  EXPECT_EQ(store.getQuellWert(RtInternalIdentifier("2910051", {1, 1}, 2)),
            "Ef");
  EXPECT_EQ(store.getQuellWert(RtInternalIdentifier("2910061", {1, 1}, 2)),
            "12");
  EXPECT_EQ(store.zuExternemIdentifier(
                RtInternalIdentifier("2910061", {1, 1}, 2)),
            RtExternalIdentifier(kBetrag, {1, 1}, 9));
  EXPECT_EQ(store.getAnzahlInstanzen("34a_EM", 2), 1);
}

TEST(FormalePruefungTest, RuleKindHinweisReportsNothingButStoresNoFault) {
  ValidierungsModus modus;
  modus.setRegelart(ValidierungsModus::HINWEIS);
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier(kBetrag, {1, 1}, 1), "abc");
  // An Untersachbereich of 0 is normally an error as well; this kind of rule silences it just like
  // the malformed number.
  daten.addWert(RtExternalIdentifier(kBetrag, {1, 1}, 0), "1");
  Lauf run(daten, modus);
  run.command.formalePruefung(nullptr, &run.ergebnis);
  EXPECT_THAT(run.errors(), IsEmpty());
  // Suppressing the report does not make the value acceptable: it is still kept out of the store.
  EXPECT_FALSE(run.command.getDataStore().hatWert(
      RtInternalIdentifier("2910061", {1, 1}, 1)));
}

// The relevant set of a partial run holds internal Untersachbereich
// numbers; the only relevant instance lies in Untersachbereich 7.
TEST(FormalePruefungTest, PartialRunChecksTheRelevantInstanceOfUsbSeven) {
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier(kBetrag, {1, 1}, 3), "abc");
  daten.addWert(RtExternalIdentifier(kBetrag, {1, 1}, 7), "abc");
  daten.addWert(RtExternalIdentifier(kText, {1, 1}, 0), "a");
  Lauf run(daten);
  std::set<RtInternalIdentifier> relevant;
  // The mapping of the run's own store has to translate the relevant set before the pass, so that
  // the set and the pass use the same internal numbers.
  run.command.getDataStore().getIndexAbbildung().internAlle(
      {RtInternalIdentifier("2910061", {1, 1}, 7)}, relevant);
  run.command.formalePruefung(&relevant, &run.ergebnis);
  // The faulty amount in Untersachbereich 3 is not relevant and goes unreported. The 0 of the text
  // field is reported although that field is not in the relevant set.
  EXPECT_THAT(
      run.errors(),
      ElementsAre(
          "formalePruefung:zuKleinerUsb:" + kText + "@0@1@1",
          "formalePruefung:zahlHatUngueltigeZeichen:" + kBetrag + "@7@1@1"))
      << "index and Untersachbereich errors count in every run";
}

TEST(FormalePruefungTest, SameDeclarationGivesTheSameErrorsInEveryRun) {
  DatenImpl daten;
  for (int32_t usb = 1; usb <= 30; ++usb) {
    daten.addWert(RtExternalIdentifier(kBetrag, {1, 1}, usb),
                  usb % 3 == 0 ? "x" : std::to_string(usb));
    // The remainder runs through 1 to 24, is 0 for 25 and then starts again at 1, giving four rows
    // above the maximum of 20 and one below 1.
    daten.addWert(RtExternalIdentifier(kMehrzeilig, {1, usb % 25}, usb), "1");
    // Only four names arise, each under several Untersachbereich numbers, and each name is
    // reported once.
    daten.addWert(RtExternalIdentifier("Fremd" + std::to_string(usb % 4), {1},
                                       usb),
                  "1");
  }
  std::vector<std::string> erster;
  for (int run = 0; run < 3; ++run) {
    Lauf l(daten);
    l.command.formalePruefung(nullptr, &l.ergebnis);
    if (run == 0) {
      erster = l.errors();
      // Ten numbers "x", rows 21 to 24 and 0, four unknown names.
      EXPECT_THAT(erster, SizeIs(19));
    } else {
      // Compares the order too. Each round has a new Lauf but the same declaration, so the pass
      // must leave the declaration unchanged.
      EXPECT_EQ(l.errors(), erster);
    }
  }
}

}  // namespace
}  // namespace velkarrules_46_0

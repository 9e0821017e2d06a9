/*
 * Checks the predefined field types at three levels: the table with its verifier singletons, the
 * binder that adds error keys and conversion, and the format definition that turns a verdict into
 * a reported message. The list kTypesAndKeys is the shared expectation that the table, error key
 * and conversion tests loop over. Checks of the binder's formal pass go through checkInContext,
 * which builds a new context for each call and hands back the result together with the recorded
 * messages. The tax number samples use a display form such as "181/815/08155@91", with the land
 * after the '@', and a transfer form of digits only.
 */
#include "rules/fieldtypes/predefined_type_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/format_definition_vordefiniert.h"
#include "rules/fieldtypes/format_test_support.h"
#include "rules/fieldtypes/verifier_test_host.h"
#include "rules/fieldtypes/verifier_test_samples.h"
#include "rules/runtime/feld_pruef_kontext.h"

namespace velkarrules_46_0 {
namespace {

using testing::TestDaten;
using testing::TestDefdaten;
using testing::TestErgebnis;
using testing::TestIdentifier;

// Written out by hand rather than read from the table, so that a type added or dropped there fails
// a test here. The order does not matter. The keys do not follow from the type names by one rule:
// "EMail" has "ungueltigeEmail" and "UStIdNr" has "ungueltigeUStIDNr".
const std::vector<std::pair<std::string, std::string>> kTypesAndKeys = {
    {"IDNr", "ungueltigeIDNummer"},
    {"Steuernummer", "ungueltigeSteuernummer"},
    {"Bundesfinanzamtsnummer", "ungueltigeBundesfinanzamtsnummer"},
    {"Laenderkuerzel", "ungueltigesLaenderkuerzel"},
    {"UStIdNr", "ungueltigeUStIDNr"},
    {"Bundessteuernummer", "ungueltigeBundessteuernummer"},
    {"EMail", "ungueltigeEmail"},
    {"IBAN", "ungueltigeIBAN"},
    {"BIC", "ungueltigeBIC"},
    {"DATUM_MMJJ", "ungueltigesDatumMMJJ"},
    {"DATUM_TTMMJJ", "ungueltigesDatumTTMMJJ"},
    {"deutscheUStIdNr", "ungueltigeDeutscheUStIDNr"},
    {"EinheitswertAktenzeichen", "ungueltigesEinheitswertAktenzeichen"},
};

// With `an` false the setting is left out altogether rather than set to another value, so the
// "off" tests cover a context that never mentions the conversion.
DarstellungsKontext withConversion(bool an) {
  DarstellungsInformation information;
  if (an) information.setWert("KonvertiereSteuernummer", "j");
  return DarstellungsKontext(',', information, 2018);
}

// The outcome of one check of the formal pass.
struct CheckOutcome {
  PruefErgebnis ergebnis;
  // Kept beside the result because a failed conversion leaves the error id at 0 and shows its key
  // only in a message.
  std::vector<testing::Meldung> meldungen;
};

// The context is given the addresses of the locals declared before it, so they have to live until
// the check has returned. The messages are copied into the outcome because the recorder ends with
// this call.
CheckOutcome checkInContext(const std::string& typ, const std::string& wert,
                         bool konvertieren, IDefdatenSteuernummer* defdaten) {
  static const TestIdentifier identifier("F");
  TestDaten daten;
  TestErgebnis ergebnis;
  const DarstellungsKontext darstellung = withConversion(konvertieren);
  // The reporter passed in here is what collects the messages; `defdaten` is the caller's host and
  // goes through as it is.
  const FeldPruefKontext kontext(wert, &identifier, &ergebnis, false,
                                 &darstellung, defdaten, nullptr, &daten);
  PruefErgebnis outcome = VordefinierterFeldtyp(typ).pruefeKontext(kontext);
  return {outcome, ergebnis.meldungen};
}

TEST(RegistryTest, EveryTypeHasOneVerifierForTheProcess) {
  for (const auto& [typ, key] : kTypesAndKeys) {
    IFeldtypVordefiniert& first = getFeldtypVerifier(typ);
    // Compares addresses, since two equal but separate verifiers would break the singleton
    // promise.
    EXPECT_EQ(&first, &getFeldtypVerifier(typ)) << typ;
  }
  // Without this, a registry that returned one and the same object for every name would pass the
  // loop above.
  EXPECT_NE(&getFeldtypVerifier("DATUM_MMJJ"),
            &getFeldtypVerifier("DATUM_TTMMJJ"));
}

TEST(RegistryTest, TheTableHoldsEachTypeOnceAndTheTaxNumbersConvert) {
  std::vector<std::string> names;
  std::vector<std::string> konvertierbar;
  for (const PredefinedType& typ : predefinedTypes()) {
    names.emplace_back(typ.name);
    if (typ.convertible) konvertierbar.emplace_back(typ.name);
    // The lookup has to return the row inside the table, not a copy. A name listed twice fails
    // here as well, since the lookup can return only one of the two rows.
    EXPECT_EQ(findPredefinedType(typ.name), &typ) << typ.name;
  }
  std::vector<std::string> expected;
  for (const auto& [typ, key] : kTypesAndKeys) expected.push_back(typ);
  EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(expected));
  // This is the table's flag only. "Bundessteuernummer" carries it although its verifier hands
  // values back unchanged, as the next conversion tests show.
  EXPECT_THAT(konvertierbar,
              ::testing::UnorderedElementsAre("Steuernummer",
                                              "Bundessteuernummer",
                                              "EinheitswertAktenzeichen"));
  EXPECT_EQ(findPredefinedType("iban"), nullptr);
}

TEST(RegistryTest, UnknownNamesAreRefused) {
  // Wrong case, a trailing blank, an empty name and a plain unknown name: the lookup neither trims
  // nor folds case.
  for (const char* typ : {"iban", "IBAN ", "", "Datum"}) {
    SCOPED_TRACE(typ);
    EXPECT_THAT([&] { getFeldtypVerifier(typ); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    ::testing::StrEq("Ungueltiger Vordefinierter Typ")));
  }
}

// Asks the verifiers directly, past the binder and its switch. "Bundessteuernummer" is
// deliberately not skipped: its row is marked convertible, yet its verifier returns the value as
// it stands.
TEST(RegistryTest, OnlyTaxNumberAndFileReferenceConvert) {
  TestDefdaten host;
  for (const auto& [typ, key] : kTypesAndKeys) {
    SCOPED_TRACE(typ);
    if (typ == "Steuernummer" || typ == "EinheitswertAktenzeichen") continue;
    const Konvertierung k =
        getFeldtypVerifier(typ).zuOberflaechenform("a", &host);
    // "a" comes back without an error text, so a verifier that does not convert does not judge the
    // value here either.
    EXPECT_EQ(k.wert, "a") << typ;
    EXPECT_EQ(k.fehlertext, "") << typ;
    // The "@BY" stays on the value: a type without conversion does not split off a land.
    EXPECT_EQ(getFeldtypVerifier(typ).zuTransferform("a@BY", &host).wert,
              "a@BY");
  }
}

TEST(BinderTest, ErrorKeysByTypeAndTestNumber) {
  for (const auto& [typ, key] : kTypesAndKeys) {
    const VordefinierterFeldtyp feldtyp(typ);
    EXPECT_EQ(feldtyp.getFehlerKey(1), key) << typ;
    // Id 705 takes precedence over the key of the type, for every type in the list.
    EXPECT_EQ(feldtyp.getFehlerKey(705), "testIDNummer") << typ;
  }
  // Building the binder for an unknown name raises nothing. Id 705 is still answered because its
  // key does not depend on the type; id 601 needs the type's key and raises.
  const VordefinierterFeldtyp unbekannt("iban");
  EXPECT_EQ(unbekannt.getFehlerKey(705), "testIDNummer");
  EXPECT_THAT([&] { unbekannt.getFehlerKey(601); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  ::testing::StrEq("FeldtypName nicht unterstuetzt!")));
}

TEST(BinderTest, CheckRunsTheVerifierWithoutConversion) {
  TestDefdaten host;
  // The value is in display form and pruefe passes it on unconverted, so the verifier itself
  // refuses it with 1001. The next test shows the same value passing once it is converted first.
  const PruefErgebnis ergebnis =
      VordefinierterFeldtyp("Steuernummer").pruefe("181/815/08155@91", &host);
  EXPECT_TRUE(ergebnis.verifierGelaufen);
  EXPECT_EQ(ergebnis.fehlerId, 1001);
  // The exception comes from pruefe, which needs the verifier, and not from the constructor.
  EXPECT_THAT([&] { VordefinierterFeldtyp("iban").pruefe("x", nullptr); },
              ::testing::Throws<std::runtime_error>());
}

TEST(BinderTest, DisplayFormIsConvertedBeforeTheCheck) {
  TestDefdaten host;
  // Conversion turns the value into "9181081508155" (9, 181, 0, 815, 08155), which the verifier
  // then accepts.
  const CheckOutcome valid =
      checkInContext("Steuernummer", "181/815/08155@91", true, &host);
  EXPECT_TRUE(valid.ergebnis.verifierGelaufen);
  EXPECT_EQ(valid.ergebnis.fehlerId, 0);
  EXPECT_TRUE(valid.meldungen.empty());

  // Only the land differs from the valid case. The conversion fails, so the verifier never runs
  // and the error id keeps its default 0. An `ergebnis` of 1 also occurs after a verifier run, so
  // `verifierGelaufen` is what tells the two apart.
  const CheckOutcome ungueltig =
      checkInContext("Steuernummer", "181/815/08155@92", true, &host);
  EXPECT_FALSE(ungueltig.ergebnis.verifierGelaufen);
  EXPECT_EQ(ungueltig.ergebnis.fehlerId, 0);
  EXPECT_EQ(ungueltig.ergebnis.ergebnis, 1);
  ASSERT_EQ(ungueltig.meldungen.size(), 1u);
  EXPECT_EQ(ungueltig.meldungen[0].regel, "formalePruefung");
  EXPECT_EQ(ungueltig.meldungen[0].fehlerId, "ungueltigeSteuernummer");
  EXPECT_EQ(ungueltig.meldungen[0].text,
            "Feld '$/F$': Sie haben eine ungültige Steuernummer angegeben.");
}

TEST(BinderTest, DisplayFormWithoutLandIsAFormalErrorNotAnException) {
  TestDefdaten host;
  // Without '@' and land the conversion cannot succeed; the failure has to arrive as one reported
  // message, not as an exception out of the check.
  const CheckOutcome pruefung =
      checkInContext("Steuernummer", "181/815/08155", true, &host);
  EXPECT_FALSE(pruefung.ergebnis.verifierGelaufen);
  ASSERT_EQ(pruefung.meldungen.size(), 1u);
  EXPECT_EQ(pruefung.meldungen[0].fehlerId, "ungueltigeSteuernummer");
}

TEST(BinderTest, FileReferenceDisplayErrorsUseTheirOwnKey) {
  TestDefdaten host;
  const CheckOutcome pruefung =
      checkInContext("EinheitswertAktenzeichen", "102@BY", true, &host);
  ASSERT_EQ(pruefung.meldungen.size(), 1u);
  EXPECT_EQ(pruefung.meldungen[0].fehlerId,
            "ungueltigesEinheitswertAktenzeichen");
  // Unlike the tax number's message, this text does not name the field.
  EXPECT_EQ(pruefung.meldungen[0].text,
            "Sie haben ein ungültiges Aktenzeichen angegeben.");
}

TEST(BinderTest, OtherTypesAreCheckedAsTheyStand) {
  TestDefdaten host;
  // The switch is on, but the type is not convertible, so the value reaches the verifier
  // untouched.
  const CheckOutcome pruefung =
      checkInContext("IBAN", "DE89370400440532013000", true, &host);
  EXPECT_TRUE(pruefung.ergebnis.verifierGelaufen);
  EXPECT_EQ(pruefung.ergebnis.fehlerId, 0);
  // The counterpart: a convertible type with the switch off is not converted either, and its
  // display form fails in the verifier with 1001.
  const CheckOutcome without =
      checkInContext("Steuernummer", "181/815/08155@91", false, &host);
  EXPECT_TRUE(without.ergebnis.verifierGelaufen);
  EXPECT_EQ(without.ergebnis.fehlerId, 1001);
}

TEST(BinderTest, ConvertOnlyConvertibleTypesWithTheSwitchOn) {
  TestDefdaten host;
  const DarstellungsKontext an = withConversion(true);
  const DarstellungsKontext aus = withConversion(false);
  const VordefinierterFeldtyp steuernummer("Steuernummer");
  // This call and the next are a round trip: to display form and back to the same 13 digits.
  EXPECT_EQ(steuernummer.konvertiere("9181081508155", an, true, &host).wert,
            "181/815/08155@91");
  EXPECT_EQ(steuernummer.konvertiere("181/815/08155@91", an, false, &host).wert,
            "9181081508155");
  EXPECT_EQ(steuernummer.konvertiere("9181081508155", aus, true, &host).wert,
            "9181081508155");
  EXPECT_EQ(VordefinierterFeldtyp("Bundessteuernummer")
                .konvertiere("9116081508157", an, true, &host)
                .wert,
            "9116081508157");
  // An unknown type counts as not convertible, so konvertiere returns the value where pruefe would
  // raise.
  EXPECT_EQ(
      VordefinierterFeldtyp("iban").konvertiere("x", an, true, &host).wert,
      "x");
  // The empty value is caught before the type matters: types that are never converted return the
  // same error text as the tax numbers.
  for (const auto& [typ, key] : kTypesAndKeys) {
    SCOPED_TRACE(typ);
    const Konvertierung leer =
        VordefinierterFeldtyp(typ).konvertiere("", an, true, &host);
    EXPECT_EQ(leer.wert, "");
    EXPECT_EQ(leer.fehlertext, "Wert mit der Laenge 0 wird nicht konvertiert.");
  }
}

TEST(PredefinedFormatTest, KnownGoodSamplesPassThroughTheFormat) {
  TestDefdaten host;
  static const TestIdentifier identifier("F");
  for (const testing::ValidValues& entry : testing::validSamples()) {
    // Each sample goes through both entries of the format, the bare value check and the validation
    // with a context, and both must return 0.
    const FormatDefinitionVordefiniert format(-1, -1, entry.typ);
    for (const std::string& wert : entry.values) {
      EXPECT_EQ(format.pruefeWert(wert, &host), 0)
          << entry.typ << " " << wert;
      TestDaten daten;
      TestErgebnis ergebnis;
      const DarstellungsKontext darstellung = withConversion(false);
      const FeldPruefKontext kontext(wert, &identifier, &ergebnis, false,
                                     &darstellung, &host, nullptr, &daten);
      EXPECT_EQ(format.validate(kontext, nullptr), 0)
          << entry.typ << " " << wert;
      EXPECT_TRUE(ergebnis.meldungen.empty()) << entry.typ << " " << wert;
    }
  }
}

TEST(PredefinedFormatTest, TestIdentificationNumberIsReportedAndUsable) {
  static const TestIdentifier identifier("F");
  const FormatDefinitionVordefiniert format(-1, -1, "IDNr");
  TestDaten daten;
  TestErgebnis ergebnis;
  const DarstellungsKontext darstellung = withConversion(false);
  const FeldPruefKontext kontext("04452397687", &identifier, &ergebnis, false,
                                 &darstellung, nullptr, nullptr, &daten);
  // The result is 2, not the 1 of an ordinary verifier error, although a message is reported in
  // both cases.
  EXPECT_EQ(format.validate(kontext, nullptr), 2);
  ASSERT_EQ(ergebnis.meldungen.size(), 1u);
  EXPECT_EQ(ergebnis.meldungen[0].fehlerId, "testIDNummer");
}

TEST(PredefinedFormatTest, VerifierErrorsAreReportedUnderTheTypeKey) {
  static const TestIdentifier identifier("F");
  // The IBAN differs from the valid one used above only in its last digit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"IBAN", "DE89370400440532013001"},
      {"IDNr", "86095742718"},
      {"UStIdNr", "US12"},
      {"EMail", "x@localhost"},
      {"BIC", "DEUTDEFF5"}};
  for (const auto& [typ, wert] : cases) {
    SCOPED_TRACE(typ);
    const FormatDefinitionVordefiniert format(-1, -1, typ);
    TestDaten daten;
    TestErgebnis ergebnis;
    const DarstellungsKontext darstellung = withConversion(false);
    const FeldPruefKontext kontext(wert, &identifier, &ergebnis, false,
                                   &darstellung, nullptr, nullptr, &daten);
    EXPECT_EQ(format.validate(kontext, nullptr), 1) << typ;
    ASSERT_EQ(ergebnis.meldungen.size(), 1u) << typ;
    // Any id other than 705 yields the type's key, so 1 serves for whatever id the verifier
    // returned.
    EXPECT_EQ(ergebnis.meldungen[0].fehlerId,
              VordefinierterFeldtyp(typ).getFehlerKey(1));
    EXPECT_FALSE(ergebnis.meldungen[0].text.empty());
  }
}

}  // namespace
}  // namespace velkarrules_46_0

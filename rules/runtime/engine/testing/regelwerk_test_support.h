/*
 * Provides constant tables for a small meta model and the test doubles that run against it. The
 * tables build on one another: the formats are referenced by the fields, the fields by number from
 * the rules, and the lists of tables go into erzeugeMeta, which returns a ready model. A test then
 * loads values with fuelle and s, and passes a rule object and a MerkLogger to the code under
 * test. ZweiRegeln repeats field names, rule paths, message ids and texts from the tables, so a
 * change in one place needs the same change in the other. Tables end with a row or pointer of
 * nulls, not with a stored length.
 */
#ifndef KAVO_RULES_RUNTIME_ENGINE_TESTING_REGELWERK_TEST_SUPPORT_H_
#define KAVO_RULES_RUNTIME_ENGINE_TESTING_REGELWERK_TEST_SUPPORT_H_

// A small rule set for the tests of the rule pass: one section "S" with
// Untersachbereiche (numbers with and without sign, texts, a date,
// multi-row fields, a date range), a Vorsatz "V" without (a text and an
// identification number), a group "R" of three instances, its meta model,
// a logger that keeps its lines, a rule object that runs a function and
// one with two rules in the generated shape.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/fieldtypes/format_definition.h"
#include "rules/runtime/daten_impl.h"
#include "rules/runtime/engine/main_validator_controller.h"
#include "rules/runtime/engine/semantic_index.h"
#include "rules/runtime/engine/validation_command.h"
#include "rules/runtime/engine/validator_intern.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/engine/velkar_rules_exception.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/logger.h"
#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/meta/meta_tables.h"
#include "rules/runtime/rule_operators.h"

namespace velkarrules_46_0::testing_regelwerk {

inline const FormatSatzString kText = {-1, 999, 1, 999, "", "", false, false};
inline const FormatSatzZahl kMitVorzeichen = {true, true, false, 12, 0,  0, -1,
                                              1,    -1,   13,    1,  "", ""};
// Differs from the signed format in the first flag and in the tenth value, 12 in place of 13.
inline const FormatSatzZahl kOhneVorzeichen = {
    false, true, false, 12, 0, 0, -1, 1, -1, 12, 1, "", ""};
inline const FormatSatzDatum kDatum = {"dd.MM.yyyy", false, 0};
inline const FormatSatzDatumBereich kBereich = {"dd.MM.yyyy", false, "-", 0};
inline const FormatSatzVordefiniert kIdNr = {11, 11, "IDNr"};

// Fills in the six properties that vary between the test fields and gives the rest neutral values.
// The format arrives as an untyped pointer, so the compiler cannot check that it fits typ. In
// kFelder, typ 0 goes with a number format, 1 with a text, 2 with a date, 3 with a date range and
// 6 with a predefined format.
constexpr FeldBeschreibung feld(int32_t num, const char* name,
                                const char* path, int32_t maxRow, int32_t typ,
                                const void* format) {
  // The values are positional, so a new member in FeldBeschreibung must be added here and in the
  // end row of kFelder.
  return FeldBeschreibung{num, 0,        nullptr, 0,       nullptr, name,
                          path,   maxRow, false,   typ,     format,  "",
                          "",     "",       false,   "",      false,   false,
                          "",     "",       false,   nullptr, false,   -1,
                          0,      nullptr,  0,       nullptr, nullptr};
}

// The first value equals the row's position, and the rule references below name fields by it.
// Inserting a field in the middle therefore means renumbering the rows after it and those
// references. The row with number -1 and null names ends the table.
inline const FeldBeschreibung kFelder[] = {
    feld(0, "Name", "/S/A/Name", 1, 1, &kText),
    feld(1, "Vorname", "/S/A/Vorname", 1, 1, &kText),
    feld(2, "Gewinn", "/S/A/Gewinn", 1, 0, &kMitVorzeichen),
    feld(3, "Betrag", "/S/A/Betrag", 5, 0, &kOhneVorzeichen),
    feld(4, "Verlust", "/S/A/Verlust", 5, 0, &kMitVorzeichen),
    feld(5, "Datum", "/S/A/Datum", 1, 2, &kDatum),
    feld(6, "Zeilen", "/S/A/Zeilen", 5, 1, &kText),
    feld(7, "Bereich", "/S/A/Bereich", 5, 3, &kBereich),
    feld(8, "Zeitraum", "/V/D/Zeitraum", 1, 1, &kText),
    feld(9, "IdNr", "/V/D/IdNr", 1, 6, &kIdNr),
    feld(10, "RWert", "/R/RWert", 1, 0, &kOhneVorzeichen),
    feld(11, "RText", "/R/RText", 1, 1, &kText),
    feld(12, "RZeilen", "/R/RZeilen", 3, 1, &kText),
    FeldBeschreibung{-1,      0,       nullptr, 0,       nullptr, nullptr,
                     nullptr, 0,       false,   0,       nullptr, nullptr,
                     nullptr, nullptr, false,   nullptr, false,   false,
                     nullptr, nullptr, false,   nullptr, false,   -1,
                     0,       nullptr, 0,       nullptr, nullptr},
};

// Field 0 is Name.
inline const RegelFeldReferenz kRefName[] = {{0, "1,1", -1, "", nullptr}};
// Fields 2 and 4 are Gewinn and Verlust, the two that Summenpruefung reads.
inline const RegelFeldReferenz kRefSum[] = {{2, "1,1", -1, "", nullptr},
                                              {4, "1,1", -1, "", nullptr}};

// An array and not a pointer, so that the rule table and the rule code can share one text. The
// field name inside the dollar signs must exist in kFelder.
inline constexpr char kTextName[] =
    "Der Name fehlt im Feld $Name@e@1@1$ (Untersachbereich $#Usb$).";
inline constexpr char kTextSum[] =
    "Der Gewinn im Feld $Gewinn@e@1@1$ ist kleiner als die Summe der "
    "Betraege.";

// The number before each reference array is its length, 1 for kRefName and 2 for kRefSum, and must
// follow any change to them, as the array decays to a pointer.
inline const RegelBeschreibung kRegeln[] = {
    {"Name_Pflicht", "/S/A/Name_Pflicht", "100", kTextName, "Fehler", 1,
     kRefName, "/S/A/Name", nullptr},
    {"Summenpruefung", "/S/A/Summenpruefung", "200", kTextSum, "Fehler", 2,
     kRefSum, "/S/A/Gewinn", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// A nested container has its own row under its full path, as "/S/A" has beside "/S". The second
// value is 3 for "/R", which gives the group its three instances.
inline const ContainerBeschreibung kContainer[] = {
    {"/S", 1, "", 9, "", nullptr},  {"/S/A", 0, "", -1, "", nullptr},
    {"/V", 1, "", -1, "", nullptr}, {"/V/D", 0, "", -1, "", nullptr},
    {"/R", 3, "", -1, "", nullptr}, {nullptr, 0, nullptr, -1, nullptr, nullptr},
};

inline const char* const kBedingungen[] = {"Bescheid", nullptr};
inline const SortInfoEntry kNoSorting[] = {{nullptr, nullptr}};

// Positional as well. The trace test expects "kavo_T_2018 1.0", which is made up of values from
// this header, so changing them breaks that test.
inline const DatenartBeschreibung kHeader = {
    "46.0.1", ',',    kBedingungen, kNoSorting,
    "T",      "Test", 2018,         2018,
    "",       "kavo", "1.0",        "",
    true,     9,      "",           "",
    false,    false,  false,        false,
    false,    "",     "",           "",
    "",       "",     false,        nullptr};

// Lists of tables, each closed by a null pointer, so that a further table can be added without
// touching the first.
inline const FeldBeschreibung* const kFieldTables[] = {kFelder, nullptr};
inline const RegelBeschreibung* const kRuleTables[] = {kRegeln, nullptr};

// The meta model of the rule set, with the printable ASCII characters and
// the German letters allowed; without that character table every value
// fails the formal check.
inline std::unique_ptr<MetaDatenartVZApp> erzeugeMeta(
    const DatenartBeschreibung& header = kHeader,
    const ContainerBeschreibung* container = kContainer) {
  auto meta = std::make_unique<MetaDatenartVZApp>(
      header, kFieldTables, kRuleTables, container, nullptr);
  // The line feed and the letters Ä, Ö, Ü, ß, ä, ö and ü, given as code points.
  ErlaubteZeichen chars = {0x0A, 0xC4, 0xD6, 0xDC,
                                  0xDF, 0xE4, 0xF6, 0xFC};
  // Both ends belong to the range, from the space to the tilde. A tab or a euro sign is not in the
  // set, so a test value holding one does not pass the formal check.
  for (uint16_t c = 0x20; c <= 0x7E; ++c) chars.insert(c);
  meta->getMetaDataValidierung().setTabelle(chars);
  return meta;
}

// A logger that keeps every line, with each level switched on or off.
class MerkLogger : public ILogger {
 public:
  // One switch sets debug, info and trace together; warn, error and fatal report themselves as
  // enabled regardless.
  explicit MerkLogger(bool an = false) : debug_(an), info_(an), trace_(an) {}
  // The letter in front tells the levels apart in the shared list. The methods store a line even
  // when their level is off, so a test can catch a caller that logs without asking first.
  void debug(const std::string& t) override { rows.push_back("D " + t); }
  void info(const std::string& t) override { rows.push_back("I " + t); }
  void trace(const std::string& t) override { rows.push_back("T " + t); }
  void warn(const std::string& t) override { rows.push_back("W " + t); }
  void error(const std::string& t) override { rows.push_back("E " + t); }
  void fatal(const std::string& t) override { rows.push_back("F " + t); }
  bool isDebugEnabled() const override { return debug_; }
  bool isInfoEnabled() const override { return info_; }
  bool isTraceEnabled() const override { return trace_; }
  bool isWarnEnabled() const override { return true; }
  bool isErrorEnabled() const override { return true; }
  bool isFatalEnabled() const override { return true; }

  std::vector<std::string> rows;
  // Public, so that a test can change a single level after construction.
  bool debug_;
  bool info_;
  bool trace_;
};

// A rule object that runs one function in its full and partial runs.
class FunktionsRegeln : public IValidatorIntern {
 public:
  using Action = std::function<void(MainValidatorController&)>;
  explicit FunktionsRegeln(Action f) : f_(std::move(f)) {}
  void prepare(MainValidatorController&) override {}
  // Calls the function once per run and ignores the mode. An empty function would throw
  // std::bad_function_call here.
  void checkRegelart(MainValidatorController& c,
                     const ValidierungsModus&) override {
    f_(c);
  }
  // The relevant groups are not handed on; a test that needs them has to write its own rule
  // object.
  void checkTeil(MainValidatorController& c, const ValidierungsModus&,
                 const GroupMap&) override {
    f_(c);
  }

 private:
  Action f_;
};

// One stored value: field name (unique name or path), Untersachbereich,
// indices, text.
struct Wert {
  std::string name;
  int32_t usb;
  std::vector<int32_t> indices;
  std::string text;
};

// Adds the values in list order and removes nothing beforehand, so several calls build on each
// other.
inline void fuelle(DatenImpl& daten, const std::vector<Wert>& values) {
  for (const Wert& w : values) {
    daten.addWert(RtExternalIdentifier(w.name, w.indices, w.usb), w.text);
  }
}

// A value of field `name` in Untersachbereich `usb`, row `row`.
inline Wert s(const std::string& name, int32_t usb, const std::string& text,
              int32_t row = 1) {
  // The first index is fixed at 1 and the second is the row: s("Betrag", 2, "5", 3) yields
  // "/S/A/Betrag" in Untersachbereich 2 with indices {1, 3}.
  return Wert{"/S/A/" + name, usb, {1, row}, text};
}

// A reference to field `name` in the state's Untersachbereich, row 1 or
// rows 1 to `bisZeile`.
inline constexpr int32_t kFehler = 0;

// Indices are appended in order, so the fixed 1 must come before the row. With bisZeile 5 the
// second index becomes the range 1 to 5.
inline SemanticIndexElement element(const std::string& name,
                                    int32_t bisZeile = 1) {
  SemanticIndexElementBuilder b;
  b.setName(name).setModus(true).setUsb(-1).addIndex(1);
  if (bisZeile == 1) {
    b.addIndex(1);
  } else {
    b.addIndexRange(1, bisZeile);
  }
  return b.build();
}

// Two rules written the way the generator writes them: a mandatory field
// of the section and a sum over the rows of a signed amount.
class ZweiRegeln : public IValidatorIntern {
 public:
  void prepare(MainValidatorController&) override {}
  void checkRegelart(MainValidatorController& c,
                     const ValidierungsModus& modus) override {
    // For these two rule kinds nothing runs and ran stays empty.
    if (modus.getRegelart() == 1 || modus.getRegelart() == 2) return;
    Name_Pflicht(c);
    Summenpruefung(c);
  }
  void checkTeil(MainValidatorController& c, const ValidierungsModus&,
                 const GroupMap& relevant) override {
    // The map has one entry per field name, so a rule runs at most once. Summenpruefung hangs on
    // Gewinn alone: when Verlust is the relevant field, the caller must have added Gewinn to the
    // map as a dependent field.
    for (const auto& [name, id] : relevant) {
      if (name == "Name") Name_Pflicht(c);
      if (name == "Gewinn") Summenpruefung(c);
    }
  }

  // Names in the order of the calls. A rule enters itself before it evaluates anything, so it is
  // listed even if it finds nothing or throws.
  std::vector<std::string> ran;

 private:
  void Name_Pflicht(MainValidatorController& c) {
    ran.push_back("Name_Pflicht");
    c.setAktuelleRegel("/S/A/Name_Pflicht", &kFehler, 1);
    // One pass for each instance of S, with the other two indices held at 1. The range stands
    // outside the try block because the last handler needs its first state.
    const IterationRange range({1, 1, 1},
                                 {c.getDataStore()->getMaxIndex({"S"}), 1, 1});
    try {
      const std::vector<SemanticIndexElement> a{element("Name")};
      for (IterationStateIterator it(range); it.hasNext();) {
        IterationState z;
        it.next(z);
        // Rules out the instances for which the condition is plainly false. What remains is true
        // or undecided.
        if (c.containerVorhanden("S", 1, z.getIndex(0)) == FALSCH) continue;
        if (c.alleLeer(z, a) == FALSCH) continue;
        const ValidType r =
            c.containerVorhanden("S", 1, z.getIndex(0)) && c.alleLeer(z, a);
        if (r != FALSCH) {
          // An undecided result is passed on as well, with 0 in place of the 1 for a certain one.
          c.fuegeMeldungEin("Name", z, "100", r == WAHR ? 1 : 0, kTextName);
        }
      }
    } catch (const ValidatorException&) {
      // Stands before the general handler so that this exception leaves the rule and is not turned
      // into a message.
      throw;
    } catch (const std::exception& e) {
      // The try block encloses the whole loop, so after such a failure the remaining instances are
      // not evaluated. The message is placed at the first state, not at the one that failed.
      c.fuegeAuswertungsFehlerEin("Name", range.firstState(), "100", e);
    }
  }

  // Reports instances in which Gewinn is less than the sum of rows 1 to 5 of Verlust. With Gewinn
  // 10 and five rows of 3 the sum is 15, and 10 < 15 leads to message "200".
  void Summenpruefung(MainValidatorController& c) {
    ran.push_back("Summenpruefung");
    c.setAktuelleRegel("/S/A/Summenpruefung", &kFehler, 1);
    const IterationRange range({1, 1, 1},
                                 {c.getDataStore()->getMaxIndex({"S"}), 1, 1});
    try {
      const std::vector<SemanticIndexElement> a{element("Gewinn")};
      const std::vector<SemanticIndexElement> b{element("Verlust", 5)};
      for (IterationStateIterator it(range); it.hasNext();) {
        IterationState z;
        it.next(z);
        // Comes first so that an instance without Gewinn is skipped before its value is read for
        // the comparison.
        if (c.alleGesetzt(z, a) == FALSCH) continue;
        if (c.vergleiche(KLEINER, c.getZahlWert(z, a[0]), c.summe(z, b)) ==
            FALSCH) {
          continue;
        }
        const ValidType r =
            c.alleGesetzt(z, a) &&
            c.vergleiche(KLEINER, c.getZahlWert(z, a[0]), c.summe(z, b));
        if (r != FALSCH) {
          c.fuegeMeldungEin("Gewinn", z, "200", r == WAHR ? 1 : 0, kTextSum);
        }
      }
    } catch (const ValidatorException&) {
      throw;
    } catch (const std::exception& e) {
      c.fuegeAuswertungsFehlerEin("Gewinn", range.firstState(), "200", e);
    }
  }
};

}  // namespace velkarrules_46_0::testing_regelwerk

#endif  // KAVO_RULES_RUNTIME_ENGINE_TESTING_REGELWERK_TEST_SUPPORT_H_

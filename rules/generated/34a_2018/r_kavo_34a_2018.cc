/*
 * Checks the 44 rules of the form and reports violations to a controller. The templates pair a
 * rule with a condition that describes the error, so a condition that holds is a violation. The
 * constructor joins them with the generated rules table and sorts them by the number of their
 * error field. A full check then walks the sections of the form, while a partial check looks up
 * the rules of the relevant fields. Both ways end in pruefe, which evaluates one rule over its
 * states and leaves the definitions unchanged.
 */
#include "rules/generated/34a_2018/r_kavo_34a_2018.h"

#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "rules/generated/34a_2018/bedingung.h"
#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/generated/34a_2018/tabellen_kavo_34a_2018.h"
#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/engine/semantic_index.h"
#include "rules/runtime/engine/velkar_rules_exception.h"
#include "rules/runtime/rule_operators.h"

namespace kavo_34a_2018 {

using velkarrules_46_0::FALSCH;
using velkarrules_46_0::GLEICH;
using velkarrules_46_0::GroupMap;
using velkarrules_46_0::IterationRange;
using velkarrules_46_0::IterationState;
using velkarrules_46_0::IterationStateIterator;
using velkarrules_46_0::KLEINER;
using velkarrules_46_0::MainValidatorController;
using velkarrules_46_0::SemanticIndexElement;
using velkarrules_46_0::SemanticIndexElementBuilder;
using velkarrules_46_0::UNGLEICH;
using velkarrules_46_0::ValidatorException;
using velkarrules_46_0::ValidierungsModus;
using velkarrules_46_0::ValidType;
using velkarrules_46_0::VYTRationalNumber;
using velkarrules_46_0::WAHR;

namespace {

// Every rule of the form is of the kind "Fehler".
constexpr int32_t kRuleKindError = 0;

// Where a rule stands: the header section with its one state, a section
// of a person with one state per Untersachbereich, or the Vorsatz with one
// state without Untersachbereich.
enum class Family { kESt1A, kEM, kEF, kVorsatz };

// How a rule reports: from its full three-valued pass, or as a value error
// as soon as its short pass holds.
enum class Meldung { kThreeValued, kValueError };

// A field of the Vorsatz, row 1.
SemanticIndexElement vorsatzFeld(const char* id) {
  // The fixed -2 matches the single state {-2, 1, 1} that pruefe sets up for rules of the Vorsatz.
  return SemanticIndexElementBuilder()
      .setName(id)
      .setModus(true)
      .setUsb(-2)
      .addIndex(1)
      .addIndex(1)
      .build();
}

// The section of one person. Conditions name the fields of the section
// 34a_EM; those of 34a_EF are their twins: 292... for 291..., which also
// gives 2922201 for 2912201 and 2922401 for 2912401.
struct Person {
  // The container name that conditions use to ask whether the person's section exists.
  const char* abschnitt;
  // Selects the twin ids: true makes id() replace the leading 291 by 292.
  bool ehefrau;

  // Translates a field name into the one of this person: 2910121 stays as it is for 34a_EM and
  // becomes 2920121 for 34a_EF.
  std::string id(const char* emField) const {
    if (std::strncmp(emField, "291", 3) != 0) {
      // A name that does not start with 291, such as a field of the Vorsatz or one that is already
      // translated, stops the construction of the rules. Without this it would silently become the
      // id of another field.
      throw std::logic_error(std::string("Fehlerhafte Codeerzeugung: ") +
                             emField + " ist kein Feld von 34a_EM");
    }
    return ehefrau ? "292" + std::string(emField + 3) : std::string(emField);
  }
  // The field in the state's Untersachbereich, row 1.
  SemanticIndexElement feld(const char* emField) const {
    // The -1 leaves the Untersachbereich open until a state is evaluated. One condition thus
    // serves every person state, and nothing has to be rebuilt in the loop of pruefe.
    return SemanticIndexElementBuilder()
        .setName(id(emField))
        .setModus(true)
        .setUsb(-1)
        .addIndex(1)
        .addIndex(1)
        .build();
  }
  // The field in the state's Untersachbereich, all its 20 rows.
  SemanticIndexElement rows(const char* emField) const {
    // One element stands for rows 1 to 20, so a condition on it looks at the whole column. The
    // range fits the maximum indices 1,20 of the field 2910182 and has to change together with
    // them.
    return SemanticIndexElementBuilder()
        .setName(id(emField))
        .setModus(true)
        .setUsb(-1)
        .addIndex(1)
        .addIndexRange(1, 20)
        .build();
  }
};

const Person kEM{"34a_EM", false};
const Person kEF{"34a_EF", true};

// --- the conditions, in the words of the rules --------------------------

// Name, Einkunftsart, Betriebsbezeichnung: the section instance exists in
// this Untersachbereich and the field is empty.
Bedingung pflichtImAbschnitt(const Person& p, const char* feld) {
  // The test for the section is needed because kRegelnESt1A runs these rules even when the
  // person's section is missing. Without it an absent second person would be reported for every
  // empty mandatory field.
  return und(
      {containerVorhandenImUsb(p.abschnitt, 1), alleLeer({p.feld(feld)})});
}

// First name given, name empty.
Bedingung nameBedingtPflicht(const Person& p) {
  // Does not ask for the section, since a given first name already belongs to one. It can hold
  // together with the rule that requires the name in an existing section.
  return und({alleGesetzt({p.feld("2910002")}), alleLeer({p.feld("2910001")})});
}

// All three amounts given and the profit smaller than the sum of the
// other two.
Bedingung summenpruefung(const Person& p) {
  // The comparison counts only when all three amounts are given. It is strict: with 60 and 40, a
  // profit of 100 is accepted and 99 is reported.
  return und(
      {alleGesetzt({p.feld("2910061"), p.feld("2910081"), p.feld("2910121")}),
       vergleiche(KLEINER, zahlWert(p.feld("2910061")),
                  summe({p.feld("2910081"), p.feld("2910121")}))});
}

// The section instance exists, exactly one of the amount to be taxed at
// the reduced rate and the taxable profit is given, and none of the
// post-taxation entries.
Bedingung beguenstigungsbetragAngaben(const Person& p) {
  // The section has to be tested here too, because the rule runs from kRegelnESt1A. One filled
  // entry among the last three is enough to keep the rule silent.
  return und(
      {containerVorhandenImUsb(p.abschnitt, 1),
       alleOderKeineGesetzt({p.feld("2910121"), p.feld("2910131")}),
       alleLeer({p.feld("2910151"), p.feld("2910171"), p.feld("2910221")})});
}

// The amount to be taxed at the reduced rate given, the profit empty.
Bedingung gewinnFehlt(const Person& p) {
  return und({alleGesetzt({p.feld("2910121")}), alleLeer({p.feld("2910061")})});
}

// Some transferee named, and the transfer not declared as one after
// § 6 (3).
Bedingung uebernehmerOhneUebertragung(const Person& p) {
  // One transferee in any of the 20 rows starts the rule. An empty 2910171 has a branch of its
  // own, so the comparison is used for a given value: empty or 2 is reported, 1 is not.
  return und({einesGesetzt({p.rows("2910182")}),
              oder({alleLeer({p.feld("2910171")}),
                    und({alleGesetzt({p.feld("2910171")}),
                         vergleiche(UNGLEICH, stringWert(p.feld("2910171")),
                                    "1")})})});
}

// A transfer after § 6 (3) declared without any transferee.
Bedingung uebertragungOhneUebernehmer(const Person& p) {
  // The counterpart of uebernehmerOhneUebertragung. One needs a filled transferee row and the
  // other needs all of them empty, so the two never hold for the same state.
  return und({alleLeer({p.rows("2910182")}), alleGesetzt({p.feld("2910171")}),
              vergleiche(GLEICH, stringWert(p.feld("2910171")), "1")});
}

// A transfer date given, the kind of transfer empty.
Bedingung datumOhneUebertragungsart(const Person& p) {
  return und({alleGesetzt({p.feld("2910172")}), alleLeer({p.feld("2910171")})});
}

// Withdrawals for inheritance or gift tax given, the withdrawals empty.
Bedingung entnahmenFehlen(const Person& p) {
  // Covers the empty case that entnahmenZuKlein leaves out, so one input does not bring both
  // messages.
  return und({alleGesetzt({p.feld("2910141")}), alleLeer({p.feld("2910101")})});
}

// Both withdrawals given and the withdrawals smaller than those for
// inheritance or gift tax.
Bedingung entnahmenZuKlein(const Person& p) {
  // Both fields must be given before they are compared. Equal amounts are accepted: with 500 in
  // 2910141, 500 passes and 499 is reported.
  return und({alleGesetzt({p.feld("2910141")}),
              alleGesetzt({p.feld("2910101")}),
              vergleiche(KLEINER, zahlWert(p.feld("2910101")),
                         zahlWert(p.feld("2910141")))});
}

// A compulsory post-taxation together with a voluntary one or a transfer
// of the amount.
Bedingung nachversteuerungKombiniert(const Person& p) {
  // Needs one entry from each group. Several entries within the same group do not fulfil the
  // condition.
  return und({einesGesetzt({p.feld("2910191"), p.feld("2910201"),
                            p.feld("2910211"), p.feld("2912201")}),
              einesGesetzt(
                  {p.feld("2910171"), p.feld("2910221"), p.feld("2912401")})});
}

// The transfer date lies outside the tax year and is not 1 January of the
// year after it.
Bedingung datumAusserhalbZeitraum(const Person& p,
                                  const VYTRationalNumber& vz) {
  // An operand for the comparisons below, not a date that has been read: no controller is involved
  // yet, and the value is fetched when a state is evaluated.
  const Datum datum = datumWert(p.feld("2910172"));
  // With the tax year 2018, 30 June 2018 passes at the year comparison. 1 January 2019 differs in
  // the year, but day, month and following year all fit, so the inner part fails and nothing is
  // reported. 2 January 2019 is reported for its day and 1 January 2017 for its year.
  return und({alleGesetzt({p.feld("2910172")}),
              vergleiche(UNGLEICH, jahr(datum), konstante(vz)),
              oder({vergleiche(UNGLEICH, tag(datum), number("1")),
                    vergleiche(UNGLEICH, monat(datum), number("1")),
                    vergleiche(UNGLEICH, jahr(datum),
                               plus(jahr(vzDatum()), number("1")))})});
}

// The kind of transfer given, its date empty.
Bedingung datumFehlt(const Person& p) {
  // Mirrors datumOhneUebertragungsart: between them the two rules demand that kind and date are
  // both given or both empty.
  return und({alleGesetzt({p.feld("2910171")}), alleLeer({p.feld("2910172")})});
}

// Does not test for the Vorsatz itself. These rules stand in kRegelnESt1A and therefore run even
// when there is no Vorsatzdat container.
Bedingung vorsatzPflicht(const char* feld) {
  return alleLeer({vorsatzFeld(feld)});
}

// The first four characters of Zeitraum, read as a number, differ from
// the tax year.
Bedingung zeitraumNichtVZ(const VYTRationalNumber& vz) {
  // An empty Zeitraum is left to the rule that makes it mandatory. A value that begins with 2018
  // passes for the tax year 2018, whatever follows those four characters.
  return und({alleGesetzt({vorsatzFeld("Zeitraum")}),
              vergleiche(UNGLEICH, teilStringAlsZahl("Zeitraum", 0, 4),
                         konstante(vz))});
}

// ordNrArt has the value and the tax number is given (`mitStNr`) or empty.
Bedingung ordNrArtMitSteuernummer(const char* art, bool mitStNr) {
  // Used in two opposite ways: O must not come with a tax number, S must not come without one.
  // Other values of ordNrArt do not fulfil either condition.
  const SemanticIndexElement stNr = vorsatzFeld("StNr");
  return und({alleGesetzt({vorsatzFeld("ordNrArt")}),
              vergleiche(GLEICH, stringWert(vorsatzFeld("ordNrArt")), art),
              mitStNr ? alleGesetzt({stNr}) : alleLeer({stNr})});
}

// One rule as written in the code, before the constructor adds path, texts and error field from
// the rules table.
struct RuleTemplate {
  // Must equal the position in the list, because rules are later fetched by using this value as an
  // index.
  R_kavo_34a_2018::Regel regel;
  // The key for tableEntry; it has to match the name in the rules table character by character.
  const char* name;
  Family family;
  Bedingung bedingung;
  // Rules that report a value error have to say so in their entry; all others get the three-valued
  // pass through this default.
  Meldung message = Meldung::kThreeValued;
};

// The rules in table order; `vz` is the tax year.
std::vector<RuleTemplate> vorlagen(const VYTRationalNumber& vz) {
  using R = R_kavo_34a_2018;
  const Family est1a = Family::kESt1A;
  const Family em = Family::kEM;
  const Family ef = Family::kEF;
  const Family vs = Family::kVorsatz;
  // The entries must follow the order of the enum Regel, or the constructor throws. Rules of
  // 34a_EF also pass names starting with 291, because Person translates them: Name_Pflicht_2920001
  // is given 2910001 and tests 2920001. Writing the 292 name here would make id() throw.
  return {
      {R::VordruckVorhanden_Pflicht_2900005,
       "VordruckVorhanden_Pflicht_2900005", est1a,
       und({containerFehlt("34a_EF", 1, 0), containerFehlt("34a_EM", 1, 0)})},
      {R::Vorsatzdaten_Bescheidabholung_sperren,
       "Vorsatzdaten_Bescheidabholung_sperren", est1a,
       und({oder({containerVorhanden("34a_EM", 1, 0),
                  containerVorhanden("34a_EF", 1, 0)}),
            applikationsbedingung("Bescheid_gewuenscht", "2910001")}),
       Meldung::kValueError},
      {R::Name_Pflicht_2910001, "Name_Pflicht_2910001", em,
       pflichtImAbschnitt(kEM, "2910001")},
      {R::Name_bedingt_Pflicht_2910001, "Name_bedingt_Pflicht_2910001", em,
       nameBedingtPflicht(kEM)},
      {R::Einkunftsart_Pflicht_2910041, "Einkunftsart_Pflicht_2910041", em,
       pflichtImAbschnitt(kEM, "2910041")},
      {R::Betriebsbezeichnung_Pflicht_2910051,
       "Betriebsbezeichnung_Pflicht_2910051", em,
       pflichtImAbschnitt(kEM, "2910051")},
      {R::Summenpruefung_EM, "Summenpruefung_EM", em, summenpruefung(kEM)},
      {R::Beguenstigungsbetrag_2900100, "Beguenstigungsbetrag_2900100", em,
       beguenstigungsbetragAngaben(kEM)},
      {R::Regel_34a_EM_2015_102100010, "Regel_34a_EM_2015_102100010", em,
       gewinnFehlt(kEM)},
      {R::Nachversteuerung_102100001, "Nachversteuerung_102100001", em,
       uebernehmerOhneUebertragung(kEM)},
      {R::Nachversteuerung_102100003, "Nachversteuerung_102100003", em,
       uebertragungOhneUebernehmer(kEM)},
      {R::Nachversteuerung_102100005, "Nachversteuerung_102100005", em,
       datumOhneUebertragungsart(kEM)},
      {R::Beguenstigungsbetrag_2900110, "Beguenstigungsbetrag_2900110", em,
       entnahmenFehlen(kEM)},
      {R::Beguenstigungsbetrag_2900120, "Beguenstigungsbetrag_2900120", em,
       entnahmenZuKlein(kEM)},
      {R::Regel_34a_EM_2015_102100009, "Regel_34a_EM_2015_102100009", em,
       nachversteuerungKombiniert(kEM)},
      {R::Regel_34a_EM_2015_102100011, "Regel_34a_EM_2015_102100011", em,
       datumAusserhalbZeitraum(kEM, vz)},
      {R::Regel_34a_EM_2015_102100012, "Regel_34a_EM_2015_102100012", em,
       datumFehlt(kEM)},
      {R::Name_Pflicht_2920001, "Name_Pflicht_2920001", ef,
       pflichtImAbschnitt(kEF, "2910001")},
      {R::Name_bedingt_Pflicht_2920001, "Name_bedingt_Pflicht_2920001", ef,
       nameBedingtPflicht(kEF)},
      {R::Einkunftsart_Pflicht_2920041, "Einkunftsart_Pflicht_2920041", ef,
       pflichtImAbschnitt(kEF, "2910041")},
      {R::Betriebsbezeichnung_Pflicht_2920051,
       "Betriebsbezeichnung_Pflicht_2920051", ef,
       pflichtImAbschnitt(kEF, "2910051")},
      {R::Summenpruefung_EF, "Summenpruefung_EF", ef, summenpruefung(kEF)},
      {R::Beguenstigungsbetrag_2900105, "Beguenstigungsbetrag_2900105", ef,
       beguenstigungsbetragAngaben(kEF)},
      {R::Regel_34a_EF_2015_102150010, "Regel_34a_EF_2015_102150010", ef,
       gewinnFehlt(kEF)},
      {R::Nachversteuerung_102100002, "Nachversteuerung_102100002", ef,
       uebernehmerOhneUebertragung(kEF)},
      {R::Nachversteuerung_102100004, "Nachversteuerung_102100004", ef,
       uebertragungOhneUebernehmer(kEF)},
      {R::Nachversteuerung_102100006, "Nachversteuerung_102100006", ef,
       datumOhneUebertragungsart(kEF)},
      {R::Beguenstigungsbetrag_2900115, "Beguenstigungsbetrag_2900115", ef,
       entnahmenFehlen(kEF)},
      {R::Beguenstigungsbetrag_2900125, "Beguenstigungsbetrag_2900125", ef,
       entnahmenZuKlein(kEF)},
      {R::Regel_34a_EF_2015_102150009, "Regel_34a_EF_2015_102150009", ef,
       nachversteuerungKombiniert(kEF)},
      {R::Regel_34a_EF_2015_102150011, "Regel_34a_EF_2015_102150011", ef,
       datumAusserhalbZeitraum(kEF, vz)},
      {R::Regel_34a_EF_2015_102150012, "Regel_34a_EF_2015_102150012", ef,
       datumFehlt(kEF)},
      {R::Vorsatzdaten_unterfallart_Pflichtfeld_kavo,
       "Vorsatzdaten_unterfallart_Pflichtfeld_kavo", vs,
       vorsatzPflicht("unterfallart")},
      {R::Vorsatzdaten_AbsName_Pflichtfeld_kavo,
       "Vorsatzdaten_AbsName_Pflichtfeld_kavo", vs, vorsatzPflicht("AbsName")},
      {R::Vorsatzdaten_AbsStr_Pflichtfeld_kavo,
       "Vorsatzdaten_AbsStr_Pflichtfeld_kavo", vs, vorsatzPflicht("AbsStr")},
      {R::Vorsatzdaten_AbsOrt_Pflichtfeld_kavo,
       "Vorsatzdaten_AbsOrt_Pflichtfeld_kavo", vs, vorsatzPflicht("AbsOrt")},
      {R::Vorsatzdaten_ID_nicht_erlaubt_kavo,
       "Vorsatzdaten_ID_nicht_erlaubt_kavo", vs,
       alleGesetzt({vorsatzFeld("ID")}), Meldung::kValueError},
      {R::Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo,
       "Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo", vs,
       alleGesetzt({vorsatzFeld("IDEhefrau")}), Meldung::kValueError},
      {R::Vorsatzdaten_vorgang_Pflichtfeld_kavo,
       "Vorsatzdaten_vorgang_Pflichtfeld_kavo", vs, vorsatzPflicht("vorgang")},
      {R::Vorsatzdaten_Zeitraum_Pflichtfeld,
       "Vorsatzdaten_Zeitraum_Pflichtfeld", vs, vorsatzPflicht("Zeitraum")},
      {R::Vorsatzdaten_Zeitraum_VZ, "Vorsatzdaten_Zeitraum_VZ", vs,
       zeitraumNichtVZ(vz)},
      {R::Vorsatzdaten_ordNrArt_NeuaufnahmeStNr,
       "Vorsatzdaten_ordNrArt_NeuaufnahmeStNr", vs,
       ordNrArtMitSteuernummer("O", true)},
      {R::Vorsatzdaten_ordNrArt_Pflichtfeld,
       "Vorsatzdaten_ordNrArt_Pflichtfeld", vs, vorsatzPflicht("ordNrArt")},
      {R::Vorsatzdaten_ordNrArt_Steuernummer,
       "Vorsatzdaten_ordNrArt_Steuernummer", vs,
       ordNrArtMitSteuernummer("S", false)},
  };
}

// Finds the table entry of a rule by a linear search, which is acceptable because it runs in the
// constructor and not during a check.
const velkarrules_46_0::RegelBeschreibung& tableEntry(const char* name) {
  // Two nested lists with different end marks: the outer one ends with a null pointer, an inner
  // one with an entry whose PfadName is null. A real entry without a path would hide everything
  // behind it.
  for (const velkarrules_46_0::RegelBeschreibung* const* table =
           kRuleTables;
       *table != nullptr; ++table) {
    for (const velkarrules_46_0::RegelBeschreibung* r = *table;
         r->PfadName != nullptr; ++r) {
      // Compares the text and not the pointer; the first match wins.
      if (std::strcmp(r->Name, name) == 0) return *r;
    }
  }
  // A rule without a table entry stops the construction, so no rule can run without its path and
  // error code.
  throw std::logic_error(std::string("Fehlerhafte Codeerzeugung: Regel ") +
                         name + " fehlt in der Regeltabelle");
}

// The per-instance rule lists of the sections.
using R = R_kavo_34a_2018;

// Rules that have to run whether or not a section exists, since most of them report something
// missing. With the three lists below, 17, 11, 11 and 5 rules, it covers each of the 44 rules
// once. A new rule must be entered in one of the lists, otherwise the full check skips it while a
// partial check still finds it through its error field.
const std::vector<R::Regel> kRegelnESt1A = {
    R::VordruckVorhanden_Pflicht_2900005,
    R::Vorsatzdaten_Bescheidabholung_sperren,
    R::Name_Pflicht_2910001,
    R::Einkunftsart_Pflicht_2910041,
    R::Betriebsbezeichnung_Pflicht_2910051,
    R::Beguenstigungsbetrag_2900100,
    R::Name_Pflicht_2920001,
    R::Einkunftsart_Pflicht_2920041,
    R::Betriebsbezeichnung_Pflicht_2920051,
    R::Beguenstigungsbetrag_2900105,
    R::Vorsatzdaten_unterfallart_Pflichtfeld_kavo,
    R::Vorsatzdaten_AbsName_Pflichtfeld_kavo,
    R::Vorsatzdaten_AbsStr_Pflichtfeld_kavo,
    R::Vorsatzdaten_AbsOrt_Pflichtfeld_kavo,
    R::Vorsatzdaten_vorgang_Pflichtfeld_kavo,
    R::Vorsatzdaten_Zeitraum_Pflichtfeld,
    R::Vorsatzdaten_ordNrArt_Pflichtfeld,
};

// Runs only for an existing section instance. The order of this list is the order in which the
// rules are evaluated.
const std::vector<R::Regel> kInstanz_34a_EM = {
    R::Name_bedingt_Pflicht_2910001, R::Summenpruefung_EM,
    R::Regel_34a_EM_2015_102100010,  R::Nachversteuerung_102100001,
    R::Nachversteuerung_102100003,   R::Nachversteuerung_102100005,
    R::Beguenstigungsbetrag_2900110, R::Beguenstigungsbetrag_2900120,
    R::Regel_34a_EM_2015_102100009,  R::Regel_34a_EM_2015_102100011,
    R::Regel_34a_EM_2015_102100012,
};

// Kept in the same order as the list of 34a_EM, so both persons are checked in the same sequence.
const std::vector<R::Regel> kInstanz_34a_EF = {
    R::Name_bedingt_Pflicht_2920001, R::Summenpruefung_EF,
    R::Regel_34a_EF_2015_102150010,  R::Nachversteuerung_102100002,
    R::Nachversteuerung_102100004,   R::Nachversteuerung_102100006,
    R::Beguenstigungsbetrag_2900115, R::Beguenstigungsbetrag_2900125,
    R::Regel_34a_EF_2015_102150009,  R::Regel_34a_EF_2015_102150011,
    R::Regel_34a_EF_2015_102150012,
};

// The conditions of these rules start from a given field, so nothing is lost when they are skipped
// for an absent Vorsatz.
const std::vector<R::Regel> kInstanz_Vorsatzdat = {
    R::Vorsatzdaten_ID_nicht_erlaubt_kavo,
    R::Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo,
    R::Vorsatzdaten_Zeitraum_VZ,
    R::Vorsatzdaten_ordNrArt_NeuaufnahmeStNr,
    R::Vorsatzdaten_ordNrArt_Steuernummer,
};

// rulesOfField returns it by reference, so it has to outlive the call.
const std::vector<R::Regel> kNoRules;

// Never returns. checkTeil relies on that, because its default branch leaves no checker behind.
[[noreturn]] void ruleKindNotSupported(int32_t regelart) {
  throw std::runtime_error("Regelart " + std::to_string(regelart) +
                           " wird nicht unterstuetzt.");
}

}  // namespace

// The finished form of a rule: its template joined with strings from the rules table. Its index in
// rules_ is the value of the enum Regel.
struct R_kavo_34a_2018::Definition {
  const char* name;
  Family family;
  Bedingung bedingung;
  Meldung message;
  // From the rules table.
  std::string path;
  std::string fehlercode;
  std::string fehlertext;
  std::string fehlerfeld;  // unique name
  // Built once in the constructor, so measuring a rule does not put the name together for every
  // run.
  std::string dauerName;   // "mvk_" + name
};

// Fails as a whole if templates, rules table and fields do not fit together; a check never meets a
// half-built rule. The model is referred to and not owned, so it has to outlive this object.
R_kavo_34a_2018::R_kavo_34a_2018(const Meta_kavo_34a_2018* meta) : meta_(meta) {
  const velkarrules_46_0::IMetaDataValidierung& facade =
      meta_->getMetaDataValidierung();
  // Read once and built into the conditions that compare with it. The rules therefore belong to
  // the year of this model.
  const VYTRationalNumber vz(facade.getVZ());
  std::vector<RuleTemplate> alle = vorlagen(vz);
  rules_.reserve(alle.size());
  for (std::size_t i = 0; i < alle.size(); ++i) {
    // Not const, so that the condition can be moved out further down. The template must not be
    // used for evaluation after that.
    RuleTemplate& v = alle[i];
    // Guards the use of the enum as an index. If two entries were swapped, a caller asking for one
    // rule would silently get the other.
    if (v.regel != static_cast<Regel>(i)) {
      throw std::logic_error(std::string("Fehlerhafte Codeerzeugung: Regel ") +
                             v.name + " steht nicht an ihrer Stelle");
    }
    const velkarrules_46_0::RegelBeschreibung& entry =
        tableEntry(v.name);
    // getUniqueName throws for a field the model does not know, so a wrong error field shows here
    // and not when the rule first reports.
    rules_.push_back(Definition{v.name, v.family, std::move(v.bedingung),
                                 v.message, entry.PfadName,
                                 entry.Fehlercode, entry.Fehlertext,
                                 facade.getUniqueName(entry.Fehlerfeld),
                                 std::string("mvk_") + v.name});
  }
  // Builds the index for partial checks, from the number of a field to the rules that report at
  // it.
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const std::size_t num =
        static_cast<std::size_t>(facade.getValidierung(rules_[i].fehlerfeld));
    // Grows on demand: field number 72 needs 73 lists. Numbers without a rule keep an empty list.
    if (byErrorField_.size() <= num) byErrorField_.resize(num + 1);
    // Rules are added in ascending order, so the list of a field keeps the table order.
    byErrorField_[num].push_back(static_cast<Regel>(i));
  }
}

// Just drops the pointer; the model is not deleted here.
R_kavo_34a_2018::~R_kavo_34a_2018() { meta_ = nullptr; }

// Nothing to do in advance, since pruefe works out the states of a rule when it runs.
void R_kavo_34a_2018::prepare(MainValidatorController&) {}

// The form has error rules and no others. FEHLER and ALLE therefore do the same, and HINWEIS and
// INFO end without a check.
void R_kavo_34a_2018::checkRegelart(MainValidatorController& controller,
                                    const ValidierungsModus& modus) {
  switch (modus.getRegelart()) {
    case ValidierungsModus::FEHLER:
    case ValidierungsModus::ALLE:
      checkRules(controller);
      return;
    case ValidierungsModus::HINWEIS:
    case ValidierungsModus::INFO:
      return;
    default:
      // A kind outside the four known ones is an error of the caller and is not passed over in
      // silence.
      ruleKindNotSupported(modus.getRegelart());
  }
}

// Finds rules through their error field alone. Vorsatzdaten_ordNrArt_Steuernummer reports at StNr,
// so a group that holds ordNrArt but not StNr does not start it. The caller has to put the error
// fields into the group.
void R_kavo_34a_2018::checkTeil(MainValidatorController& controller,
                                const ValidierungsModus& modus,
                                const GroupMap& relevant) {
  // Chosen before the first loop, so an unsupported kind throws before any field has been looked
  // at.
  std::unique_ptr<velkarrules_46_0::ITeilValidierungChecker> checker;
  switch (modus.getRegelart()) {
    case ValidierungsModus::FEHLER:
      checker = std::make_unique<TVCheckFehler_kavo_34a_2018>(this);
      break;
    case ValidierungsModus::HINWEIS:
      checker = std::make_unique<TVCheckHinweis_kavo_34a_2018>();
      break;
    case ValidierungsModus::INFO:
      checker = std::make_unique<TVCheckInfo_kavo_34a_2018>();
      break;
    case ValidierungsModus::ALLE:
      checker = std::make_unique<TVCheckAlle_kavo_34a_2018>(this);
      break;
    default:
      ruleKindNotSupported(modus.getRegelart());
  }
  const velkarrules_46_0::IMetaDataValidierung& facade =
      meta_->getMetaDataValidierung();
  TVCheckPreliminary_kavo_34a_2018 preliminary;
  // Goes through the whole group before the first rule runs. Merging the two loops would let rules
  // run while later fields have not had their preliminary check.
  for (const auto& [name, id] : relevant) {
    preliminary.check(controller, facade.getValidierung(name), id.getIndices());
  }
  for (const auto& [name, id] : relevant) {
    checker->check(controller, facade.getValidierung(name), id.getIndices());
  }
}

// Evaluates one rule in all states of its family. It decides on the states itself, so the same
// call serves full and partial checks.
void R_kavo_34a_2018::pruefe(Regel regel, MainValidatorController& c) const {
  const Definition& r = rules_.at(regel);
  const bool withUsb = r.family == Family::kEM || r.family == Family::kEF;
  // Set once before the loop and valid for all states of the rule. The rule kind is passed by
  // address and lives in static storage, so the pointer stays valid after this call.
  c.setAktuelleRegel(r.path, &kRuleKindError, withUsb ? 1 : 0);
  // A state is Untersachbereich followed by two indices. If the highest index of 34a_EM is 2, the
  // range runs from {1, 1, 1} to {2, 1, 1} and gives two states. The persons use their own
  // maximum, so they may differ in length.
  const IterationRange range = [&] {
    switch (r.family) {
      case Family::kEM:
        return IterationRange({1, 1, 1}, {c.getMaxIndex({"34a_EM"}), 1, 1});
      case Family::kEF:
        return IterationRange({1, 1, 1}, {c.getMaxIndex({"34a_EF"}), 1, 1});
      case Family::kVorsatz:
        return IterationRange({-2, 1, 1}, {-2, 1, 1});
      // Leaves the switch for the single state below, which also gives the lambda a result on
      // every path.
      case Family::kESt1A:
        break;
    }
    return IterationRange({1, 1, 1}, {1, 1, 1});
  }();
  // Encloses the whole loop: an exception in one state ends the remaining states of this rule, but
  // not the rules after it.
  try {
    for (IterationStateIterator it(range); it.hasNext();) {
      IterationState state;
      it.next(state);
      const Auswertung a{&c, state};
      // The short pass comes first and spares most states the full evaluation. For value errors it
      // is the only test.
      if (!r.bedingung.kannGelten(a)) continue;
      if (r.message == Meldung::kValueError) {
        c.fuegeWertFehlerEin(r.fehlerfeld, state, r.fehlercode, r.fehlertext);
        // Skips the three-valued pass; otherwise the same state could be reported a second time.
        continue;
      }
      // Three outcomes: FALSCH reports nothing, WAHR reports with 1, and the remaining value
      // reports with 0. An undecided result is thus passed on and not dropped.
      const ValidType ergebnis = r.bedingung.werte(a);
      if (ergebnis == FALSCH) continue;
      c.fuegeMeldungEin(r.fehlerfeld, state, r.fehlercode,
                        ergebnis == WAHR ? 1 : 0, r.fehlertext);
    }
  } catch (const ValidatorException&) {
    // Goes on to the caller and ends the whole check, unlike the exceptions below, which are
    // booked as an evaluation error of this rule.
    throw;
  } catch (const std::exception& e) {
    // The state of the loop is out of scope here, so the entry carries the first state of the
    // range.
    c.fuegeAuswertungsFehlerEin(r.fehlerfeld, range.firstState(),
                                r.fehlercode, e);
  }
}

// Runs a rule and logs how long it took. The indices only label the log entry and do not limit
// what pruefe evaluates. If pruefe throws, nothing is logged.
void R_kavo_34a_2018::checkMeasured(
    Regel regel, MainValidatorController& c,
    const std::vector<int32_t>& indices) const {
  const auto start = c.getZeitstempel();
  pruefe(regel, c);
  // An empty index list is logged as 0, because front() on it would be undefined.
  c.logRegelDauer(rules_.at(regel).dauerName,
                  indices.empty() ? 0 : indices.front(), start);
}

// Gives an empty list for numbers below 0 or beyond the last error field, so callers can pass any
// field number and loop over the result. The reference points into this object or to kNoRules.
const std::vector<R_kavo_34a_2018::Regel>& R_kavo_34a_2018::rulesOfField(
    int32_t fieldNumber) const {
  if (fieldNumber < 0 ||
      static_cast<std::size_t>(fieldNumber) >= byErrorField_.size()) {
    return kNoRules;
  }
  return byErrorField_[static_cast<std::size_t>(fieldNumber)];
}

// at() throws for a value outside the enum's range.
const char* R_kavo_34a_2018::name(Regel regel) const {
  return rules_.at(regel).name;
}

// The fixed sequence decides the order in which messages reach the controller: missing entries of
// all sections first, then the rules of the existing ones.
void R_kavo_34a_2018::checkRules(MainValidatorController& c) const {
  pruefeAbschnitt_ESt1A(c);
  pruefeAbschnitt_34a_EM(c);
  pruefeAbschnitt_34a_EF(c);
  pruefeAbschnitt_Vorsatzdat(c);
}

void R_kavo_34a_2018::pruefeAbschnitt_ESt1A(MainValidatorController& c) const {
  // These rules belong to no section instance, so the log shows 0 where the other lists show an
  // instance from 1 upwards.
  const std::vector<int32_t> indices{0};
  for (Regel regel : kRegelnESt1A) checkMeasured(regel, c, indices);
}

void R_kavo_34a_2018::pruefeAbschnitt_34a_EM(MainValidatorController& c) const {
  checkSection(c, "34a_EM", kInstanz_34a_EM);
}

void R_kavo_34a_2018::pruefeAbschnitt_34a_EF(MainValidatorController& c) const {
  checkSection(c, "34a_EF", kInstanz_34a_EF);
}

void R_kavo_34a_2018::pruefeAbschnitt_Vorsatzdat(
    MainValidatorController& c) const {
  checkSection(c, "Vorsatzdat", kInstanz_Vorsatzdat);
}

// Runs the given rules once for every existing instance of a section. The section name has to be
// known to the model, since the number of instances comes from there.
void R_kavo_34a_2018::checkSection(
    MainValidatorController& c, const char* abschnitt,
    const std::vector<Regel>& instanceRules) const {
  // Indices 0, 0 ask for the section in general and save the loop when there is none. Only a clear
  // FALSCH ends the method; any other answer goes on.
  if (c.containerVorhanden(abschnitt, 0, 0) == FALSCH) return;
  const std::vector<int32_t>& maxIndices =
      meta_->getMetaDataValidierung().getMaxIndicesContainer(abschnitt);
  // An empty list gives 0, and then the loop does not run.
  const int32_t maxInstance = maxIndices.empty() ? 0 : maxIndices.front();
  for (int32_t i = 1; i <= maxInstance; ++i) {
    // Skips a gap and goes on, so instance 2 would still be checked if instance 1 were missing.
    if (c.containerVorhanden(abschnitt, i, 0) == FALSCH) continue;
    const std::vector<int32_t> indices{i};
    for (Regel regel : instanceRules) checkMeasured(regel, c, indices);
  }
}

// The link between a partial check and the rules: a field without rules gives an empty list and no
// work. The indices go into the log and do not select a row.
void TVCheckFehler_kavo_34a_2018::check(MainValidatorController& controller,
                                        int32_t fieldNumber,
                                        const std::vector<int32_t>& indices) {
  for (R_kavo_34a_2018::Regel regel : rules_->rulesOfField(fieldNumber)) {
    rules_->checkMeasured(regel, controller, indices);
  }
}

// Calls the three checkers in a fixed order, errors first, with the same field and indices.
// Requests for ALLE thus take the same way through rulesOfField as requests for FEHLER.
void TVCheckAlle_kavo_34a_2018::check(MainValidatorController& controller,
                                      int32_t fieldNumber,
                                      const std::vector<int32_t>& indices) {
  errors_.check(controller, fieldNumber, indices);
  hinweis_.check(controller, fieldNumber, indices);
  info_.check(controller, fieldNumber, indices);
}

}  // namespace kavo_34a_2018

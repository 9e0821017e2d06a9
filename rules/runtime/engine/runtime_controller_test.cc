/*
 * Runs the rule functions of MainValidatorController on small in-memory data sets and compares
 * their answers, rendered as text, with expected strings. A Case pairs stored values with a lambda
 * and its expected text; BuiltinTest passes them through compute to computeWith, which fills the
 * data, wraps the lambda as a rule set and lets a ValidationCommand call it. The text overloads
 * put a value and its uncertainty marks into one string, so a single comparison covers both.
 * BuiltinUsbIndexTable takes the same path over a different container declaration. The plain tests
 * cover exceptions, a restricted set of relevant fields, the test date and the ordering of number
 * sets.
 */
#include "rules/runtime/engine/runtime_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <functional>
#include <string>
#include <vector>

#include "rules/runtime/engine/repetition_cache.h"
#include "rules/runtime/engine/semantic_index.h"
#include "rules/runtime/engine/testing/regelwerk_test_support.h"
#include "rules/runtime/rule_operators.h"

namespace velkarrules_46_0 {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using namespace testing_regelwerk;

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// newly added truth value. The "?" after it is reached when the argument is none of the three.
std::string text(ValidType v) {
  switch (v) {
    case WAHR:
      return "WAHR";
    case UNBESTIMMT:
      return "UNBESTIMMT";
    case FALSCH:
      return "FALSCH";
  }
  return "?";
}

// The value, then "NA" not evaluable, ">" may be larger, "<" may be
// smaller.
std::string text(const VYTRationalNumber& z) {
  // getWert is called just for valid numbers; an invalid one prints "ungueltig" in place of a
  // value. Fractions print in reduced form, so 1.3 appears as 13/10.
  std::string t = z.isUngueltig() ? "ungueltig" : z.getWert().toString();
  // The marks are independent and are appended in a fixed order, which the expected strings depend
  // on: a value open in both directions reads "0 > <", not "0 < >".
  if (z.isNichtAuswertbar()) t += " NA";
  if (z.kannGroesserSein()) t += " >";
  if (z.kannKleinerSein()) t += " <";
  return t;
}

// The date, then the time of day when it is not midnight.
std::string text(const VYTDate& d) {
  // getWert is reached when hatWert holds; otherwise the text is "ohne". Having no value and being
  // empty are separate states, so "ohne", "ohne leer" and even "2018-01-01 leer" are distinct
  // answers.
  std::string t =
      d.hatWert() ? boost::gregorian::to_iso_extended_string(d.getWert().date())
                  : "ohne";
  // Whole seconds decide here, so a result that lands exactly on midnight prints as a bare date,
  // as when 30 seconds are added to 23:59:30.
  if (d.hatWert() && d.getWert().time_of_day().total_seconds() != 0) {
    t += " " + boost::posix_time::to_simple_string(d.getWert().time_of_day());
  }
  if (d.isNichtAuswertbar()) t += " NA";
  if (d.isLeer()) t += " leer";
  return t;
}

// An empty text without content prints as " leer" with its leading space, which is why some
// expected strings start with a blank. Here the empty mark comes before NA, the reverse of the
// order used for dates.
std::string text(const VYTString& s) {
  return s.getWert() + (s.isLeer() ? " leer" : "") +
         (s.isNichtAuswertbar() ? " NA" : "");
}

// A ptime built from a date alone is at midnight, so text prints no time of day for it. The boost
// date constructor throws for a day that does not exist; impossible dates are therefore tested
// through c.datum and c.datumAusText instead.
VYTDate tag(int j, int m, int t) {
  return VYTDate(ptime(date(j, m, t)), false, false);
}
// The same as tag but with a time of day, for the cases that carry over midnight or take a moment
// apart.
VYTDate zeit(int j, int m, int t, int h, int mi, int se) {
  return VYTDate(ptime(date(j, m, t), boost::posix_time::time_duration(h, mi, se)),
                 false, false);
}
// Numbers are given as text so that decimals such as "1.21" do not pass through a binary
// floating-point literal before they reach the rational type.
VYTRationalNumber number(const char* t) { return VYTRationalNumber(t); }
VYTString word(const char* t) { return VYTString(t, false, false); }
// Plain bool answers print as "ja" or "nein", so an expected string also shows whether a function
// answers in two values or in the three of ValidType.
std::string text(bool b) { return b ? "ja" : "nein"; }

// A reference to rows `von` to `bis` of field `name` in the state's
// Untersachbereich.
SemanticIndexElement rows(const std::string& name, int32_t von,
                            int32_t bis) {
  // The -1 for the Untersachbereich leaves it to the state, while the first index is fixed at 1
  // and the row runs from `von` to `bis`. Calling it with equal bounds addresses one row, as in
  // rows("Bereich", 2, 2).
  SemanticIndexElementBuilder b;
  return b.setName(name)
      .setModus(true)
      .setUsb(-1)
      .addIndex(1)
      .addIndexRange(von, bis)
      .build();
}

// A condition that lets every state pass: it puts its reference under
// reservation without filtering anything.
class EveryState : public IIterationFilter {
 public:
  // The answer is the same for each state, so a changed result in the Provisional cases comes from
  // the presence of a condition and not from rows being filtered out.
  bool pruefe(const IterationState&) const override { return true; }
};

// Rows `von` to `bis` of field `name`, under reservation.
SemanticIndexElement vorbehalt(const std::string& name, int32_t von,
                               int32_t bis) {
  // The element is given the address of this condition and is returned to the caller. Static
  // storage keeps that address valid for as long as a reference may use it; an ordinary local
  // would be gone on return.
  static const EveryState bedingung;
  // Addresses the same rows as the function rows does, with -1 again standing for the state's
  // Untersachbereich; what differs is the condition passed as the last argument.
  return SemanticIndexElement(name, {-1, -1}, {{1, 1}, {von, bis}}, nullptr,
                              true, "", 0, false, &bedingung);
}

using Arithmetic =
    std::function<std::string(MainValidatorController&, const IterationState&)>;

// Runs `arithmetic` in the rule pass of `meta` over `values`, logging to
// `logger`; the state is the first Untersachbereich's, row 1.
std::string computeWith(MetaDatenartVZApp& meta, MerkLogger& logger,
                      const std::vector<Wert>& values, const Arithmetic& arithmetic,
                      const ValidierungsModus& modus = ValidierungsModus()) {
  // Data, rule set, message sink and command are local to the call, so values stored for one case
  // cannot leak into the next.
  DatenImpl daten;
  fuelle(daten, values);
  // This text survives if the rule pass never calls the lambda, so a skipped run fails with a
  // readable difference instead of comparing an empty string.
  std::string ergebnis = "nicht gelaufen";
  // The lambda captures by reference, which is valid because the command runs it inside checkAll,
  // while `ergebnis` and `arithmetic` are still in scope.
  FunktionsRegeln regeln([&](MainValidatorController& c) {
    ergebnis = arithmetic(c, IterationState({1, 1, 1}, ""));
  });
  ErgebnisFacade meldungen;
  // The command receives the addresses of the rule set, metadata and logger. They must outlive it,
  // hence the declaration order here and the caller's ownership of `meta` and `logger`.
  ValidationCommand command(&regeln, modus, &meta.getMetaDataValidierung(),
                             &logger);
  // Control passes to the rule set during this call and `ergebnis` is filled as a side effect. The
  // collected messages are not compared; the returned text is the sole result.
  command.checkAll(&daten, {}, &meldungen);
  return ergebnis;
}

// The usual entry for a case: default metadata and a throwaway logger. Tests that need other
// metadata, or want to read the log afterwards, call computeWith directly.
std::string compute(const std::vector<Wert>& values, const Arithmetic& arithmetic,
                   const ValidierungsModus& modus = ValidierungsModus()) {
  MerkLogger logger;
  // What erzeugeMeta returns is a temporary that lives until the end of this return statement,
  // which covers the whole run inside computeWith.
  return computeWith(*erzeugeMeta(), logger, values, arithmetic, modus);
}

// One row of a test table. `values` is the stored data, `arithmetic` calls the functions under
// test and joins their answers into one string, and `expected` is that string in full, separators
// included. `name` becomes part of the test's name.
struct Case {
  const char* name;
  std::vector<Wert> values;
  Arithmetic arithmetic;
  std::string expected;
};

// Cases are supplied by the suites below, grouped by subject; they share this one body.
class BuiltinTest : public ::testing::TestWithParam<Case> {};

TEST_P(BuiltinTest, AnswersItsThreeValuedTruth) {
  EXPECT_EQ(compute(GetParam().values, GetParam().arithmetic), GetParam().expected);
}

// GoogleTest appends this to the test name, so names within a suite must be unique and made of
// letters, digits and underscores.
std::string fallName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

using MVC = MainValidatorController;
using Z = IterationState;

// zeilenNichtEindeutig of rows 1, 2 and 3 of the state's section over the
// fields `names` in the row of each state, with one cache for all three.
Arithmetic zeilenNichtEindeutig(std::vector<std::string> names) {
  // `names` is captured by copy because the parameter ends when this function returns, while the
  // lambda is stored in a Case and runs later.
  return [names](MVC& c, const Z& z) {
    std::vector<SemanticIndexElement> references;
    for (const std::string& name : names) {
      SemanticIndexElementBuilder b;
      // The second index of -1 stands for the row of the state, so the same references address row
      // 1, 2 or 3 depending on the state passed in the loop below.
      b.setName(name).setModus(true).setUsb(-1).addIndex(1).addIndex(-1);
      references.push_back(b.build());
    }
    // Declared outside the loop on purpose: the three calls must share what the cache holds, as
    // the rows of one repetition check would. A cache per row would test something else.
    RepetitionNotUniqueErrorCache cache;
    std::string answer;
    for (int32_t row = 1; row <= 3; ++row) {
      // The first two indices are kept from the incoming state and just the row is replaced.
      const Z state({z.getIndex(0), z.getIndex(1), row}, "");
      if (row > 1) answer += " ";
      answer += text(c.zeilenNichtEindeutig(state, {}, references, cache));
    }
    return answer;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Presence, BuiltinTest,
    ::testing::Values(
        Case{"AlleGesetztWandertDenDeklariertenBereich",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "b", 2),
              s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               // Rows 1 to 3 are filled but the reference reaches to row 5. The unset rows 4 and 5
               // count, so the answer is FALSCH; looking at stored rows alone would give WAHR.
               return text(c.alleGesetzt(z, {element("Zeilen", 5)}));
             },
             "FALSCH"},
        Case{"AlleGesetztEinzeln",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.alleGesetzt(z, {element("Name")}));
             },
             "WAHR"},
        Case{"AlleLeerOhneWertMeldetAuslassung",
             {s("Vorname", 1, "E")},
             [](MVC& c, const Z& z) {
               // Name is missing, yet the answer is UNBESTIMMT and not WAHR, because the missing
               // value may have been left out. Vorname is stored so that the Untersachbereich
               // itself has data.
               return text(c.alleLeer(z, {element("Name")}));
             },
             "UNBESTIMMT"},
        Case{"AlleLeerMitWert",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // A stored value refutes "all empty" for certain, so this direction needs no
               // reservation.
               return text(c.alleLeer(z, {element("Name")}));
             },
             "FALSCH"},
        Case{"AlleOderKeineGemischt",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // The answer tells whether the all-or-none rule is broken, the reverse of what the
               // name suggests. One of two fields set is a breach, but the missing field might
               // still be supplied, so it is UNBESTIMMT.
               return text(c.alleOderKeineGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "UNBESTIMMT"},
        Case{"AlleOderKeineAlle",
             {s("Name", 1, "M"), s("Vorname", 1, "E")},
             [](MVC& c, const Z& z) {
               // Both fields are set, the rule is kept and the answer is therefore FALSCH.
               return text(c.alleOderKeineGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "FALSCH"},
        Case{"NichtGenauEinesKeines",
             {s("Gewinn", 1, "1")},
             [](MVC& c, const Z& z) {
               // With neither field set the count is 0, not 1, but a value left out could still
               // make it 1; hence UNBESTIMMT. Gewinn just gives the Untersachbereich some data.
               return text(c.nichtGenauEinesGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "UNBESTIMMT"},
        Case{"NichtGenauEinesEines",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // One of two fields is set, so "not exactly one" is denied outright, although the
               // empty second field could still change the count.
               return text(c.nichtGenauEinesGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "FALSCH"},
        Case{"NichtGenauEinesZwei",
             {s("Name", 1, "M"), s("Vorname", 1, "E")},
             [](MVC& c, const Z& z) {
               // Two set fields are already too many and no further value can undo that, so this
               // breach is certain, unlike the case with none.
               return text(c.nichtGenauEinesGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "WAHR"},
        Case{"EinesGesetztInEinerZeile",
             {s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               // One filled row in the range is enough, even the third of five; the empty rows
               // around it do not weaken the answer.
               return text(c.einesGesetzt(z, {element("Zeilen", 5)}));
             },
             "WAHR"},
        Case{"ContainerFehltOhneAbschnitt",
             {Wert{"/V/D/Zeitraum", -2, {1, 1}, "2018"}},
             [](MVC& c, const Z&) {
               // The single stored value lies outside section S. The two functions are not
               // negations of each other: presence is denied with FALSCH while absence is merely
               // UNBESTIMMT.
               return text(c.containerVorhanden("S", 0, 0)) + " " +
                      text(c.containerFehlt("S", 0, 0));
             },
             "FALSCH UNBESTIMMT"},
        Case{"ZeilenNichtAufsteigendInZeileEins",
             {s("Zeilen", 1, "a", 1)},
             [](MVC& c, const Z& z) {
               // The state is in row 1, which has no row before it to compare with, so no breach
               // of the order can be found.
               return text(c.zeilenNichtAufsteigend(z, {element("Zeilen")}));
             },
             "FALSCH"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    Aggregate, BuiltinTest,
    ::testing::Values(
        Case{"SummeOhneVorzeichenMitFehlenderZeile",
             {s("Betrag", 1, "10", 1), s("Betrag", 1, "20", 3)},
             [](MVC& c, const Z& z) {
               // Rows 1 and 3 add up to 30 and row 2 is missing. A field without sign can only add
               // to the sum, so just ">" is set.
               return text(c.summe(z, {element("Betrag", 3)}));
             },
             "30 >"},
        Case{"SummeMitVorzeichenMitFehlenderZeile",
             {s("Verlust", 1, "10", 1), s("Verlust", 1, "20", 3)},
             [](MVC& c, const Z& z) {
               // The same gap in a field that allows negative values: the missing row could move
               // the sum either way, so both marks appear.
               return text(c.summe(z, {element("Verlust", 3)}));
             },
             "30 > <"},
        Case{"MaxWertOhneGespeicherteInstanz",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // With no stored instance the maximum falls back to 0, open in both directions.
               return text(c.maxWert(z, {element("Betrag", 3)}));
             },
             "0 > <"},
        Case{"MinWertMitFehlenderZeile",
             {s("Betrag", 1, "10", 1), s("Betrag", 1, "20", 3)},
             [](MVC& c, const Z& z) {
               // The minimum of 10 and 20 is 10. The missing row 2 could lower it but never raise
               // it, so "<" stands alone.
               return text(c.minWert(z, {element("Betrag", 3)}));
             },
             "10 <"},
        Case{"ErsterStringWertUeberspringtLeere",
             {s("Zeilen", 1, "b", 2), s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               // Row 1 is missing and is skipped, so the first text comes from row 2. The result
               // carries no mark for the skipped row, unlike ersterZahlWert, which marks such a
               // gap with "<".
               return text(c.ersterStringWert(z, {element("Zeilen", 3)}));
             },
             "b"},
        Case{"AnzahlVerschiedenerZahlWerte",
             {s("Betrag", 1, "1", 1), s("Betrag", 1, "1", 2),
              s("Betrag", 1, "2", 3)},
             [](MVC& c, const Z& z) {
               // The values 1, 1 and 2 hold two different numbers; the repeated 1 is counted once.
               return text(
                   c.anzahlVerschiedenerZahlWerte(z, {element("Betrag", 3)}));
             },
             "2"},
        Case{"AnzahlGesetztMitLuecke",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               // Two of the five rows are filled. The three empty ones could raise the count,
               // hence ">".
               return text(c.anzahlGesetzt(z, {element("Zeilen", 5)}));
             },
             "2 >"},
        Case{"AnzahlMitWert",
             {s("Betrag", 1, "5", 1), s("Betrag", 1, "5", 2),
              s("Betrag", 1, "7", 3)},
             [](MVC& c, const Z& z) {
               // Counts the rows equal to 5, which is two of three. The range is fully filled, so
               // the count carries no mark.
               return text(
                   c.anzahlMitWert(z, {element("Betrag", 3)}, number("5")));
             },
             "2"},
        Case{"SummeUeberNichtAuswertbareInstanz",
             {s("Betrag", 1, "x", 1), s("Betrag", 1, "10", 2)},
             [](MVC& c, const Z& z) {
               // Row 1 holds a text that is no number, which makes the whole sum not evaluable:
               // the 10 in row 2 is dropped and NA is reported, without ">" for the missing row 3.
               return text(c.summe(z, {element("Betrag", 3)}));
             },
             "0 NA"},
        Case{"SkalarproduktOhneReferenz",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) { return text(c.skalarprodukt(z, {})); },
             "0"},
        Case{"Skalarprodukt",
             {s("Betrag", 1, "2", 1), s("Betrag", 1, "3", 2),
              s("Verlust", 1, "5", 1), s("Verlust", 1, "7", 2)},
             [](MVC& c, const Z& z) {
               // The two references are paired row by row: 2 * 5 + 3 * 7 = 31.
               return text(c.skalarprodukt(
                   z, {element("Betrag", 2), element("Verlust", 2)}));
             },
             "31"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    Comparisons, BuiltinTest,
    ::testing::Values(
        Case{"LeereZahlGleichNullIstUnsicher",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // The empty Gewinn reads as 0 with both marks. It equals 0 at the moment, but the
               // true value may be different, so the comparison stays UNBESTIMMT.
               return text(c.vergleiche(
                   GLEICH, c.getZahlWert(z, element("Gewinn")), number("0")));
             },
             "UNBESTIMMT"},
        Case{"GroesserAlsLeeresFeldOhneVorzeichen",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // An empty Betrag counts as 0 and 5 > 0 would hold, but the missing amount may be
               // larger than 5, so the result is not certain.
               return text(c.vergleiche(GROESSER, number("5"),
                                        c.getZahlWert(z, element("Betrag"))));
             },
             "UNBESTIMMT"},
        Case{"ToleranzNichtUeberschritten",
             {},
             [](MVC& c, const Z&) {
               // WAHR means that the tolerance is exceeded. 10 and 14 differ by 4, within 5, so
               // FALSCH; 10 and 16 differ by 6, so WAHR.
               return text(c.vergleiche(TOLERANZ_5, number("10"), number("14"))) +
                      " " +
                      text(c.vergleiche(TOLERANZ_5, number("10"), number("16")));
             },
             "FALSCH WAHR"},
        Case{"MusterNichtPassend",
             {},
             [](MVC& c, const Z&) {
               // WAHR reports a text that does not match, the reverse of the name. An empty text
               // is not held against the pattern and gives FALSCH, although "\\d+" needs at least
               // one digit.
               return text(c.passtZuMuster(12, VYTString("abc", false, false),
                                           "\\d+")) +
                      " " + text(c.passtZuMuster(12, VYTString::LEER, "\\d+"));
             },
             "WAHR FALSCH"},
        Case{"NichtInZahlenmengeMitLeeremElement",
             {s("Betrag", 1, "3")},
             [](MVC& c, const Z& z) {
               // 3 differs from 1, but the empty element of the set might stand for 3, so "not
               // contained" cannot be confirmed.
               return text(c.istNichtInZahlenmenge(
                   z, element("Betrag"),
                   Zahlenmenge{number("1"), VYTRationalNumber::LEER}));
             },
             "UNBESTIMMT"},
        Case{"InZahlenmengeNachWert",
             {s("Betrag", 1, "3")},
             [](MVC& c, const Z& z) {
               // Membership goes by numeric value; the 4 in the set plays no part once the 3 is
               // found.
               return text(c.istInZahlenmenge(
                   z, element("Betrag"), Zahlenmenge{number("3"), number("4")}));
             },
             "WAHR"},
        Case{"WerteNichtEindeutig",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2)},
             [](MVC& c, const Z& z) {
               // Two equal rows settle the question. The missing row 3 cannot take the repetition
               // back, so the answer is WAHR without reservation.
               return text(c.werteNichtEindeutig(z, {element("Zeilen", 3)}));
             },
             "WAHR"},
        Case{"ZeilenNichtEindeutigNurDieFruehereZeile",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2),
              s("Zeilen", 1, "b", 3)},
             zeilenNichtEindeutig({"Zeilen"}),
             "WAHR FALSCH FALSCH"},
        Case{"ZeilenNichtEindeutigDreiGleicheZeilen",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2),
              s("Zeilen", 1, "a", 3)},
             zeilenNichtEindeutig({"Zeilen"}),
             "WAHR WAHR FALSCH"},
        Case{"ZeilenNichtEindeutigBeideOhneBetragUnbestimmt",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2),
              s("Zeilen", 1, "b", 3), s("Betrag", 1, "5", 3)},
             zeilenNichtEindeutig({"Zeilen", "Betrag"}),
             "UNBESTIMMT FALSCH FALSCH"},
        Case{"KeinWertInMengeMitFehlenderZeile",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "b", 3)},
             [](MVC& c, const Z& z) {
               // Neither a nor b is x, but row 2 within the range is missing and could hold x, so
               // the denial is UNBESTIMMT.
               return text(
                   c.keinWertInMenge(z, {element("Zeilen", 3)},
                                     Textmenge{VYTString("x", false, false)}));
             },
             "UNBESTIMMT"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    Daten, BuiltinTest,
    ::testing::Values(
        Case{"MonatEinesLeerenDatums",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // A part of an empty date is 0 with both marks, in the same way as an empty number.
               return text(c.getMonat(c.getDatumWert(z, element("Datum"))));
             },
             "0 > <"},
        Case{"QuartalImNovember",
             {s("Datum", 1, "15.11.2018")},
             [](MVC& c, const Z& z) {
               // November is month 11, which falls into the fourth block of three months.
               return text(c.getQuartal(c.getDatumWert(z, element("Datum"))));
             },
             "4"},
        Case{"MonateAmMonatsende",
             {},
             [](MVC& c, const Z&) {
               // Adding a month to 31 January is cut back to 28 February, yet 28 February plus a
               // month stays on the 28th instead of moving to 31 March. Years behave differently:
               // the last day of February 2019 becomes the last day of February 2020, the 29th.
               // The two must not be merged into one routine with one month-end rule.
               return text(c.plusMonate(tag(2018, 1, 31), number("1"))) + " " +
                      text(c.plusMonate(tag(2019, 2, 28), number("1"))) + " " +
                      text(c.plusJahre(tag(2019, 2, 28), number("1")));
             },
             "2018-02-28 2019-03-28 2020-02-29"},
        Case{"DifferenzMonateAmMonatsende",
             {},
             [](MVC& c, const Z&) {
               // From 31 January to 28 February 2018 counts as a full month because both are month
               // ends. In 2020 the 28th is not the last day of February, so the month is
               // incomplete. 15 March to 14 April is one day short.
               return text(c.differenzMonate(tag(2018, 1, 31),
                                             tag(2018, 2, 28))) +
                      " " +
                      text(c.differenzMonate(tag(2020, 1, 31),
                                             tag(2020, 2, 28))) +
                      " " +
                      text(c.differenzMonate(tag(2018, 3, 15),
                                             tag(2018, 4, 14)));
             },
             "1 0 0"},
        Case{"DifferenzTageAbgeschnitten",
             {},
             [](MVC& c, const Z&) {
               // From noon to 11:00 the next day is 23 hours. Counting goes by elapsed time and
               // cuts off the remainder, so the change of calendar day does not count.
               return text(c.differenzTage(
                   VYTDate(ptime(date(2018, 1, 1), hours(12)), false, false),
                   VYTDate(ptime(date(2018, 1, 2), hours(11)), false, false)));
             },
             "0"},
        Case{"DatumAusZahlen",
             {},
             [](MVC& c, const Z&) {
               // Day 0 and 31 February give a date without value instead of an exception. The form
               // with four numbers takes century and year apart: 20 and 0 make the year 2000.
               return text(c.datum(number("0"), number("5"), number("2018"))) + " " +
                      text(c.datum(number("31"), number("2"), number("2018"))) + " " +
                      text(
                          c.datum(number("1"), number("1"), number("20"), number("0")));
             },
             "ohne ohne 2000-01-01"},
        Case{"GespeichertesDatum",
             {s("Datum", 1, "15.06.2018")},
             [](MVC& c, const Z& z) {
               return text(c.getDatumWert(z, element("Datum")));
             },
             "2018-06-15"},
        Case{"ZeitraeumeMitGemeinsamemTag",
             {s("Bereich", 1, "01.01.2018-31.03.2018", 1),
              s("Bereich", 1, "31.03.2018-30.06.2018", 2)},
             [](MVC& c, const Z& z) {
               // The first period ends on 31 March and the second begins on that day. Both bounds
               // belong to a period, so one shared day is an overlap.
               return text(
                   c.zeitraeumeUeberschneidenSich(z, {element("Bereich", 5)}));
             },
             "WAHR"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    FieldAccess, BuiltinTest,
    ::testing::Values(
        Case{"FehlenderWertAlsTextZahlUndDatum",
             {s("Vorname", 1, "E")},
             [](MVC& c, const Z& z) {
               // One missing value seen through three accessors: an empty text, a 0 open both ways
               // and a date without value marked empty.
               return text(c.getStringWert(z, element("Name"))) + "|" +
                      text(c.getZahlWert(z, element("Gewinn"))) + "|" +
                      text(c.getDatumWert(z, element("Datum")));
             },
             " leer|0 > <|ohne leer"},
        Case{"WertTextUndLaenge",
             {s("Name", 1, "M\xC3\xBCller")},
             [](MVC& c, const Z& z) {
               // The identifier resolves the reference against the state once, for the calls that
               // take an identifier instead of a state and a reference.
               const RtInternalIdentifier id =
                   c.toRtInternalIdentifier(z, element("Name"));
               // The u umlaut takes two bytes in UTF-8, so the name has 7 bytes but a length of 6:
               // characters are counted. The length of a missing text is 0 and may be larger.
               return c.getWertText(id) + " " +
                      text(c.getLaenge(z, element("Name"))) + " " +
                      text(c.getLaenge(z, element("Vorname")));
             },
             "M\xC3\xBCller 6 0 >"},
        Case{"TeilStringZaehltCodepunkte",
             {s("Name", 1, "\xC3\xBC" "bel")},
             [](MVC& c, const Z& z) {
               // The literal is split after the umlaut bytes because "b" and "e" are hexadecimal
               // digits and would otherwise be read as part of the escape.
               const RtInternalIdentifier id =
                   c.toRtInternalIdentifier(z, element("Name"));
               // Positions start at 0 and the end is exclusive. The text has four characters: 0 to
               // 2 gives the first two, 1 to 4 the last three. An end past the length, as in 2 to
               // 5, gives an empty text and is not cut back; so does an end before the start.
               return text(c.getTeilString(id, 0, 2)) + "|" +
                      text(c.getTeilString(id, 2, 5)) + "|" +
                      text(c.getTeilString(id, 1, 4)) + "|" +
                      text(c.getTeilString(id, 3, 2));
             },
             "\xC3\xBC" "b||bel|"},
        Case{"TeilStringAlsZahl",
             {s("Name", 1, "12ab")},
             [](MVC& c, const Z& z) {
               const RtInternalIdentifier id =
                   c.toRtInternalIdentifier(z, element("Name"));
               const RtInternalIdentifier leer =
                   c.toRtInternalIdentifier(z, element("Vorname"));
               // Digits give 12. A part that is no number and a part reaching past the end both
               // give a plain 0 without any mark, so callers cannot tell them from a stored 0.
               // Just the missing field keeps ">".
               return text(c.getTeilStringAlsZahl(id, 0, 2)) + "|" +
                      text(c.getTeilStringAlsZahl(id, 2, 4)) + "|" +
                      text(c.getTeilStringAlsZahl(id, 2, 9)) + "|" +
                      text(c.getTeilStringAlsZahl(leer, 0, 2));
             },
             "12|0|0|0 >"},
        Case{"ErsterUndLetzterIndex",
             {s("Zeilen", 1, "a", 3)},
             [](MVC& c, const Z& z) {
               const RtInternalIdentifier row3 =
                   c.toRtInternalIdentifier(z, rows("Zeilen", 3, 3));
               // The identifier carries the indices 1 and 3, so its first and last differ. Asked
               // through the field reference instead, with row 3 as the sole stored row, the first
               // index is 0 and not evaluable.
               return text(c.getErsterIndex(row3)) + "|" +
                      text(c.getLetzterIndex(row3)) + "|" +
                      text(c.getErsterIndex(z, element("Zeilen")));
             },
             "1|3|0 NA"},
        Case{"ZahlOhnePruefungUeberNichtAuswertbareWerte",
             {s("Betrag", 1, "x"), s("Gewinn", 1, "7")},
             [](MVC& c, const Z& z) {
               const auto id = [&](const char* n) {
                 return c.toRtInternalIdentifier(z, element(n));
               };
               // The stored text is no number. The checked read reports NA; the unchecked one
               // treats the field as if it were empty and answers "0 >". For a readable value such
               // as 7 the unchecked read gives the plain number.
               return text(c.isAuswertbar(id("Betrag"), false)) + " " +
                      text(c.getZahlWert(id("Betrag"))) + "|" +
                      text(c.getZahlWertOhnePruefung(id("Betrag"))) + "|" +
                      text(c.getZahlWertOhnePruefung(id("Gewinn")));
             },
             "nein 0 NA|0 >|7"},
        Case{"ZaehltUntersachbereiche",
             {s("Name", 1, "a"), s("Name", 2, "b"), s("Name", 4, "c")},
             [](MVC& c, const Z&) {
               // Untersachbereiche 1, 2 and 4 count as 3, so the number is how many exist and not
               // the highest one. Each count keeps ">", even 0 for an Untersachbereich without
               // data or an unknown container.
               return text(c.anzahlUntersachbereiche()) + " " +
                      text(c.anzahlInstanzen("S", 1)) + " " +
                      text(c.anzahlInstanzen("S", 7)) + " " +
                      text(c.anzahlInstanzen("X", 1)) + " " +
                      text(c.alleUntersachbereicheRelevant("Name"));
             },
             "3 > 1 > 0 > 0 > ja"},
        Case{"ReferenzdatenDesLaufs",
             {},
             [](MVC& c, const Z&) {
               // Both answers are available without any stored value: the date comes from the
               // setup of the run, and the check of index fields passes when the sections declare
               // none.
               return text(c.getVZDatum()) + " " +
                      text(c.pruefeUsbIndexFelder());
             },
             "2018-01-01 ja"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    PresenceAndGaps, BuiltinTest,
    ::testing::Values(
        Case{"EinesLeer",
             {s("Name", 1, "M"), s("Zeilen", 1, "a", 1),
              s("Zeilen", 1, "b", 2)},
             [](MVC& c, const Z& z) {
               // A missing field makes "one is empty" UNBESTIMMT, as the value may just have been
               // left out; a filled range gives FALSCH. Zeilen shows this by its range alone: two
               // filled rows up to 2, three missing ones up to 5. No reference at all gives
               // FALSCH.
               return text(c.einesLeer(z, {element("Name")})) + " " +
                      text(c.einesLeer(z,
                                       {element("Name"), element("Vorname")})) +
                      " " + text(c.einesLeer(z, {element("Zeilen", 2)})) +
                      " " + text(c.einesLeer(z, {element("Zeilen", 5)})) +
                      " " + text(c.einesLeer(z, {}));
             },
             "FALSCH UNBESTIMMT FALSCH UNBESTIMMT FALSCH"},
        Case{"LeereReferenzliste",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // Fixes the answers for no references, which do not follow from one another.
               // Statements over all fields hold (alleGesetzt, keinWertInMenge), those needing one
               // field fail (einesGesetzt, einerDerWerteInMenge), and those that rest on something
               // being absent stay UNBESTIMMT (alleLeer, nichtGenauEinesGesetzt).
               return text(c.alleGesetzt(z, {})) + " " +
                      text(c.alleLeer(z, {})) + " " +
                      text(c.einesGesetzt(z, {})) + " " +
                      text(c.alleOderKeineGesetzt(z, {})) + " " +
                      text(c.nichtGenauEinesGesetzt(z, {})) + " " +
                      text(c.keinWertInMenge(z, {}, {word("M")})) + " " +
                      text(c.einerDerWerteInMenge(z, {}, {word("M")})) + " " +
                      text(c.werteNichtEindeutig(z, {}));
             },
             "WAHR UNBESTIMMT FALSCH FALSCH UNBESTIMMT WAHR FALSCH FALSCH"},
        Case{"MehrAlsEinesGesetzt",
             {s("Name", 1, "M"), s("Vorname", 1, "E"), s("Zeilen", 1, "a", 1),
              s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               // Two values count whether they come from two fields or from rows 1 and 3 of one
               // field. With fewer than two the answer is FALSCH and not UNBESTIMMT, even where
               // fields in the range are missing.
               return text(c.mehrAlsEinesGesetzt(
                          z, {element("Name"), element("Vorname")})) +
                      " " +
                      text(c.mehrAlsEinesGesetzt(z, {element("Zeilen", 5)})) +
                      " " +
                      text(c.mehrAlsEinesGesetzt(z, {element("Zeilen", 2)})) +
                      " " +
                      text(c.mehrAlsEinesGesetzt(
                          z, {element("Gewinn"), element("Name")})) +
                      " " + text(c.mehrAlsEinesGesetzt(z, {}));
             },
             "WAHR WAHR FALSCH FALSCH FALSCH"},
        Case{"KeinesGesetzt",
             {s("Name", 1, "M"), s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               // A two-valued answer: missing fields give a plain "ja", while alleLeer would say
               // UNBESTIMMT. Row 3 counts only when the range reaches it, so up to row 2 gives
               // "ja" and up to row 5 "nein".
               return text(c.keinesGesetzt(z, {element("Name")})) + " " +
                      text(c.keinesGesetzt(z, {element("Vorname")})) + " " +
                      text(c.keinesGesetzt(z, {element("Zeilen", 2)})) + " " +
                      text(c.keinesGesetzt(z, {element("Zeilen", 5)})) + " " +
                      text(c.keinesGesetzt(z, {}));
             },
             "nein ja ja nein ja"},
        Case{"ContainerNachIndexUndUntersachbereich",
             {s("Name", 1, "a"), s("Name", 2, "b"),
              Wert{"/R/RText", kKeinUsb, {3, 1}, "c"}},
             [](MVC& c, const Z&) {
               // A row of the question table; a 0 for index or usb leaves that side open.
               struct Frage {
                 const char* container;
                 int32_t index;
                 int32_t usb;
               };
               std::string t;
               // S exists with index 1 in Untersachbereiche 1 and 2, R with index 3 and no
               // Untersachbereich. So S is found for usb 2 but not 5, and R for index 3 but not 1.
               // For a container without Untersachbereich, kKeinUsb matches as 0 does, while
               // asking for usb 1 fails.
               for (const Frage& f : {Frage{"S", 0, 0}, Frage{"S", 0, 2},
                                      Frage{"S", 0, 5}, Frage{"S", 1, 0},
                                      Frage{"S", 2, 0}, Frage{"S", 1, 2},
                                      Frage{"R", 3, 0}, Frage{"R", 1, 0},
                                      Frage{"R", 3, kKeinUsb},
                                      Frage{"R", 3, 1}}) {
                 // A blank follows each answer, the last one too, so the expected string ends with
                 // a blank.
                 t += text(c.containerVorhanden(f.container, f.index, f.usb)) +
                      " ";
               }
               return t;
             },
             "WAHR WAHR FALSCH WAHR FALSCH WAHR WAHR FALSCH WAHR FALSCH "},
        Case{"UsbNummernMitLuecke",
             {s("Name", 1, "a"), s("Name", 3, "b")},
             [](MVC& c, const Z&) {
               // Numbers 1 and 3 leave out 2. The gap is reported as UNBESTIMMT, since
               // Untersachbereich 2 may exist without having been supplied. R has no stored value
               // here and shows no gap.
               return text(c.usbNummernLueckenhaft("S")) + " " +
                      text(c.usbNummernLueckenhaft("R"));
             },
             "UNBESTIMMT FALSCH"},
        Case{"UsbNummernOhneLuecke",
             {s("Name", 2, "a"), s("Name", 1, "b")},
             [](MVC& c, const Z&) {
               // The values are stored with number 2 first; order of arrival does not matter, just
               // the set of numbers.
               return text(c.usbNummernLueckenhaft("S"));
             },
             "FALSCH"},
        Case{"IndizesLueckenhaft",
             {Wert{"/R/RText", kKeinUsb, {1, 1}, "a"},
              Wert{"/R/RText", kKeinUsb, {3, 1}, "b"}, s("Name", 1, "c")},
             [](MVC& c, const Z&) {
               // R has the indices 1 and 3, hence a gap. A container with the single index 1, one
               // without data in that Untersachbereich and one with nothing stored all give
               // FALSCH.
               return text(c.indizesLueckenhaft("R", kKeinUsb)) + " " +
                      text(c.indizesLueckenhaft("S", 1)) + " " +
                      text(c.indizesLueckenhaft("S", 2)) + " " +
                      text(c.indizesLueckenhaft("V", 1));
             },
             "UNBESTIMMT FALSCH FALSCH FALSCH"},
        Case{"IndizesOhneLuecke",
             {Wert{"/R/RText", kKeinUsb, {2, 1}, "a"},
              Wert{"/R/RWert", kKeinUsb, {1, 1}, "1"}},
             [](MVC& c, const Z&) {
               // Index 2 comes from RText and index 1 from RWert. Indices are collected over the
               // fields of the container; each field on its own would not show the full sequence.
               return text(c.indizesLueckenhaft("R", kKeinUsb));
             },
             "FALSCH"},
        Case{"ZeilenLueckenlos",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "b", 2),
              s("Betrag", 1, "1", 1), s("Betrag", 1, "3", 3)},
             [](MVC& c, const Z& z) {
               // Rows 1 and 2 in sequence give UNBESTIMMT and not WAHR. A gap at row 2 gives
               // FALSCH, and so does a field without any filled row.
               return text(c.zeilenLueckenlos(z, {element("Zeilen", 5)})) +
                      " " +
                      text(c.zeilenLueckenlos(z, {element("Betrag", 5)})) +
                      " " +
                      text(c.zeilenLueckenlos(z, {element("Verlust", 5)}));
             },
             "UNBESTIMMT FALSCH FALSCH"},
        Case{"ZeilenLueckenlosMitNichtAuswertbarerZeile",
             {s("Betrag", 1, "1", 1), s("Betrag", 1, "x", 2)},
             [](MVC& c, const Z& z) {
               // The unreadable row 2 matters once it lies in the range: up to row 1 the sequence
               // is UNBESTIMMT, up to row 2 it is FALSCH.
               return text(c.zeilenLueckenlos(z, {element("Betrag", 1)})) +
                      " " + text(c.zeilenLueckenlos(z, {element("Betrag", 2)}));
             },
             "UNBESTIMMT FALSCH"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    AggregatesAndCounts, BuiltinTest,
    ::testing::Values(
        Case{"ErsterZahlWert",
             {s("Betrag", 1, "5", 2), s("Betrag", 1, "7", 3)},
             [](MVC& c, const Z& z) {
               // Row 1 is missing, so the 5 from row 2 is provisional and carries "<". Nothing
               // stored gives 0 open both ways, while no reference gives a plain 0.
               return text(c.ersterZahlWert(z, {element("Betrag", 3)})) + "|" +
                      text(c.ersterZahlWert(z, {element("Verlust", 3)})) +
                      "|" + text(c.ersterZahlWert(z, {}));
             },
             "5 <|0 > <|0"},
        Case{"ErsterDatumWert",
             {s("Datum", 1, "15.06.2018")},
             [](MVC& c, const Z& z) {
               // A reference to a missing field leaves the date empty; an empty list has a result
               // without value and without the empty mark.
               return text(c.ersterDatumWert(z, {element("Datum")})) + "|" +
                      text(c.ersterDatumWert(z, {element("Gewinn")})) + "|" +
                      text(c.ersterDatumWert(z, {}));
             },
             "2018-06-15|ohne leer|ohne"},
        Case{"MaxUndMinDatum",
             {s("Datum", 1, "15.06.2018")},
             [](MVC& c, const Z& z) {
               // An empty operand does not displace the date that is present, but it leaves its
               // mark on the result: "2018-06-15 leer".
               return text(c.maxDatum(z, {element("Datum")})) + "|" +
                      text(c.minDatum(z, {element("Datum"), element("Gewinn")})) +
                      "|" + text(c.maxDatum(z, {}));
             },
             "2018-06-15|2018-06-15 leer|ohne"},
        Case{"AnzahlVerschiedenerTexteUndDaten",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2),
              s("Zeilen", 1, "b", 3), s("Datum", 1, "15.06.2018")},
             [](MVC& c, const Z& z) {
               // Repeated texts count once, giving 2. Missing instances add ">" for texts and
               // dates alike, since each could hold a further value.
               return text(c.anzahlVerschiedenerStringWerte(
                          z, {element("Zeilen", 3)})) +
                      "|" +
                      text(c.anzahlVerschiedenerStringWerte(
                          z, {element("Zeilen", 5)})) +
                      "|" +
                      text(c.anzahlVerschiedenerDatumWerte(
                          z, {element("Datum")})) +
                      "|" +
                      text(c.anzahlVerschiedenerDatumWerte(
                          z, {element("Datum"), element("Gewinn")}));
             },
             "2|2 >|1|1 >"},
        Case{"AnzahlMitText",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2),
              s("Zeilen", 1, "b", 3)},
             [](MVC& c, const Z& z) {
               // Compares exact texts and counts rows; missing rows in the range could match too
               // and so add ">".
               return text(c.anzahlMitText(z, {element("Zeilen", 3)}, "a")) +
                      "|" +
                      text(c.anzahlMitText(z, {element("Zeilen", 5)}, "a")) +
                      "|" + text(c.anzahlMitText(z, {}, "a"));
             },
             "2|2 >|0"},
        Case{"AnzahlGesetztVerschachteltZaehltJedeAeussereInstanzEinmal",
             {s("Name", 1, "a"), s("Vorname", 2, "b"), s("Name", 3, "c"),
              s("Zeilen", 1, "x", 1), s("Zeilen", 1, "y", 2)},
             [](MVC& c, const Z& z) {
               // The outer reference walks Untersachbereiche 1 to 5. The inner ones leave the
               // Untersachbereich at 0, 0, to be supplied by the outer instance.
               const SemanticIndexElement usbs("S", {1, 5}, {}, nullptr, true,
                                               "", 0, false);
               const auto inner = [](const char* n, int32_t bis) {
                 return SemanticIndexElement(n, {0, 0}, {{1, 1}, {1, bis}},
                                             nullptr, true, "", 0, false);
               };
               // Name is set in 1 and 3, giving 2 with room for more. With Vorname as a second
               // inner field, 2 counts as well: the 3 covers each stored Untersachbereich and
               // carries no mark. Two filled Zeilen rows within Untersachbereich 1 count once.
               return text(c.anzahlGesetztVerschachtelt(
                          z, {{usbs, {inner("Name", 1)}}})) +
                      "|" +
                      text(c.anzahlGesetztVerschachtelt(
                          z, {{usbs, {inner("Name", 1), inner("Vorname", 1)}}})) +
                      "|" +
                      text(c.anzahlGesetztVerschachtelt(
                          z, {{usbs, {inner("Zeilen", 5)}}})) +
                      "|" + text(c.anzahlGesetztVerschachtelt(z, {}));
             },
             "2 >|3|1 >|0"},
        Case{"HoechsterBelegterIndex",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               // Row 3 is the highest filled one. With the range ending there the answer is final;
               // up to row 5 a higher row might be missing.
               return text(
                          c.hoechsterBelegterIndex(z, {element("Zeilen", 3)})) +
                      "|" +
                      text(c.hoechsterBelegterIndex(z, {element("Zeilen", 5)}));
             },
             "3|3 >"},
        Case{"HoechsterBelegterIndexNichtAuswertbar",
             {s("Betrag", 1, "x", 2)},
             [](MVC& c, const Z& z) {
               // An unreadable value makes the answer NA with 0 instead of reporting its row 2.
               return text(c.hoechsterBelegterIndex(z, {element("Betrag", 3)}));
             },
             "0 NA"},
        Case{"ExtremeGegebenerWerte",
             {},
             [](MVC& c, const Z&) {
               // These overloads work on given values without state or data. An empty list of
               // numbers gives 0 and an empty list of dates gives no value, neither with a mark.
               return text(c.maxWert(Zahlenmenge{number("1"), number("-5")})) +
                      "|" + text(c.minWert(Zahlenmenge{number("1"), number("-5")})) +
                      "|" + text(c.maxWert(Zahlenmenge{})) + "|" +
                      text(c.maxDatum({tag(2018, 1, 1), tag(2017, 5, 5)})) +
                      "|" +
                      text(c.minDatum({tag(2018, 1, 1), tag(2017, 5, 5)})) +
                      "|" + text(c.minDatum({}));
             },
             "1|-5|0|2018-01-01|2017-05-05|ohne"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    SingleValuesAndSets, BuiltinTest,
    ::testing::Values(
        Case{"GesetztUndNichtGesetzt",
             {},
             [](MVC& c, const Z&) {
               std::string t;
               // Needs a name of its own because the list below takes its address.
               const VYTString a = word("a");
               // The list type is spelled out because pointers to VYTString and VYTDate have no
               // common type the compiler would deduce by itself; both convert to the base class
               // pointer.
               for (const VYTValue* v : std::initializer_list<const VYTValue*>{
                        &a, &VYTString::LEER, &VYTString::NICHT_AUSWERTBAR,
                        &VYTDate::OHNE_WERT}) {
                 // The two questions are not opposites. An empty text is FALSCH for set but
                 // UNBESTIMMT for not set, a value that cannot be evaluated is FALSCH for both,
                 // and a date without value is certainly not set.
                 t += text(c.istGesetzt(*v)) + "/" +
                      text(c.istNichtGesetzt(*v)) + " ";
               }
               return t;
             },
             "WAHR/FALSCH FALSCH/UNBESTIMMT FALSCH/FALSCH FALSCH/WAHR "},
        Case{"VordefinierterTyp",
             {s("Name", 1, "86095742719"), s("Vorname", 1, "86095742710")},
             [](MVC& c, const Z& z) {
               std::string t;
               // The two stored texts differ in their last digit alone, which makes one valid and
               // the other invalid. The missing Gewinn is neither, so an empty field does not
               // trigger a type error.
               for (const char* n : {"Name", "Vorname", "Gewinn"}) {
                 t += text(c.istGueltigerTyp(z, element(n), "IDNr")) + "/" +
                      text(c.istUngueltigerTyp(z, element(n), "IDNr")) + " ";
               }
               return t;
             },
             "WAHR/FALSCH FALSCH/WAHR FALSCH/FALSCH "},
        Case{"RundenUndBetrag",
             {s("Verlust", 1, "-3"), s("Betrag", 1, "x")},
             [](MVC& c, const Z& z) {
               const RtInternalIdentifier id =
                   c.toRtInternalIdentifier(z, element("Verlust"));
               // runden takes halves away from zero (-2.5 becomes -3). aufrunden goes towards
               // larger values (-2.5 to -2) and abrunden towards smaller ones (-2.5 to -3, 2.5 to
               // 2). With one decimal, 1.21 rises to 1.3 and 1.29 falls to 1.2, printed as 13/10
               // and 6/5. The absolute value of unreadable content stays NA.
               return text(c.runden(number("-2.5"), 0)) + " " +
                      text(c.aufrunden(number("-2.5"), 0)) + " " +
                      text(c.abrunden(number("-2.5"), 0)) + " " +
                      text(c.abrunden(number("2.5"), 0)) + " " +
                      text(c.runden(id, 0)) + " " +
                      text(c.aufrunden(number("1.21"), 1)) + " " +
                      text(c.abrunden(number("1.29"), 1)) + " " +
                      text(c.betrag(id)) + " " +
                      text(c.betrag(z, element("Betrag")));
             },
             "-3 -2 -3 2 -3 13/10 6/5 3 0 NA"},
        Case{"InTextmenge",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               const SemanticIndexElement name = element("Name");
               const SemanticIndexElement leer = element("Vorname");
               // An empty field is in no set, not even one holding the empty text, and "not in" is
               // denied for it too. For the stored M an empty element leaves "not in" UNBESTIMMT,
               // whereas an element that cannot be evaluated turns it into FALSCH.
               return text(c.istInTextmenge(z, name, {word("M"), word("X")})) +
                      " " + text(c.istInTextmenge(z, name, {word("X")})) + " " +
                      text(c.istInTextmenge(z, leer, {VYTString::LEER})) + "|" +
                      text(c.istNichtInTextmenge(z, name, {word("X")})) + " " +
                      text(c.istNichtInTextmenge(z, name, {word("M")})) + " " +
                      text(c.istNichtInTextmenge(
                          z, name, {word("X"), VYTString::LEER})) +
                      " " +
                      text(c.istNichtInTextmenge(
                          z, name, {word("X"), VYTString::NICHT_AUSWERTBAR})) +
                      " " + text(c.istNichtInTextmenge(z, leer, {word("X")}));
             },
             "WAHR FALSCH FALSCH|WAHR FALSCH UNBESTIMMT FALSCH FALSCH"},
        Case{"EinerDerWerteInMenge",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "b", 2),
              s("Name", 1, "b")},
             [](MVC& c, const Z& z) {
               const References r{element("Zeilen", 5)};
               // Rows 3 to 5 are missing and are passed over in both questions: with a and b in
               // the set no row lies outside it, so the answer is FALSCH. An empty set contains
               // nothing, which makes the second question WAHR.
               return text(c.einerDerWerteInMenge(z, r, {word("b")})) + " " +
                      text(c.einerDerWerteInMenge(z, r, {word("x")})) + " " +
                      text(c.einerDerWerteInMenge(z, r, {})) + " " +
                      text(c.einerDerWerteInMenge(z, {element("Name")},
                                                  {word("b")})) +
                      "|" + text(c.einerDerWerteNichtInMenge(z, r, {word("a")})) +
                      " " +
                      text(c.einerDerWerteNichtInMenge(z, r,
                                                       {word("a"), word("b")})) +
                      " " + text(c.einerDerWerteNichtInMenge(z, r, {}));
             },
             "WAHR FALSCH FALSCH WAHR|WAHR FALSCH WAHR"},
        Case{"WertNichtInKategorien",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               // Here an empty category gives FALSCH, where istNichtInTextmenge answers UNBESTIMMT
               // for the same kind of set. An empty field gives FALSCH as well.
               return text(c.wertNichtInKategorien(z, {element("Name")},
                                                   {word("A")})) +
                      " " +
                      text(c.wertNichtInKategorien(
                          z, {element("Name")}, {word("A"), VYTString::LEER})) +
                      " " +
                      text(c.wertNichtInKategorien(z, {element("Vorname")},
                                                   {word("A")}));
             },
             "WAHR FALSCH FALSCH"},
        Case{"MengenEinesZahlenfeldsVergleichenZahlen",
             {s("Betrag", 1, "5"), s("Verlust", 1, "5")},
             [](MVC& c, const Z& z) {
               const References betrag{element("Betrag")};
               // For a number field the texts of the set are compared as numbers: "5.0" and "05"
               // both equal the stored 5. The same holds when the set comes from another number
               // field.
               return text(c.einerDerWerteInMenge(z, betrag, {word("5.0")})) +
                      " " + text(c.keinWertInMenge(z, betrag, {word("05")})) +
                      " " +
                      text(c.keinWertInWertenVon(z, betrag,
                                                 {element("Verlust")})) +
                      " " +
                      text(c.einerDerWerteInWertenVon(z, betrag,
                                                      {element("Verlust")}));
             },
             "WAHR FALSCH FALSCH WAHR"},
        Case{"WerteInWertenAndererFelder",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "b", 2),
              s("Name", 1, "b"), s("Vorname", 1, "c")},
             [](MVC& c, const Z& z) {
               // Both lists cover the stored a and b. `zwei` is completely filled while `three`
               // includes the missing row 3, so comparing the two shows the effect of a gap.
               const References zwei{element("Zeilen", 2)};
               const References three{element("Zeilen", 3)};
               std::string t;
               for (const char* n : {"Name", "Vorname", "Gewinn"}) {
                 const References r{element(n)};
                 // Name holds b, which is found, so the gap changes nothing. Vorname holds c,
                 // which is not: against `zwei` that is certain, against `three` the missing row
                 // could be c, so both denials become UNBESTIMMT. The missing Gewinn leaves "no
                 // value is contained" open and the other questions FALSCH.
                 t += text(c.keinWertInWertenVon(z, r, zwei)) + "/" +
                      text(c.keinWertInWertenVon(z, r, three)) + "/" +
                      text(c.einerDerWerteInWertenVon(z, r, three)) + "/" +
                      text(c.einerDerWerteNichtInWertenVon(z, r, zwei)) + "/" +
                      text(c.einerDerWerteNichtInWertenVon(z, r, three)) + " ";
               }
               // No values to look up means none is contained, hence WAHR. Looking for b among the
               // values of an empty field finds nothing.
               return t + text(c.keinWertInWertenVon(z, {}, zwei)) + " " +
                      text(c.einerDerWerteInWertenVon(z, {element("Name")},
                                                      {element("Gewinn")}));
             },
             "FALSCH/FALSCH/WAHR/FALSCH/FALSCH "
             "WAHR/UNBESTIMMT/FALSCH/WAHR/UNBESTIMMT "
             "UNBESTIMMT/UNBESTIMMT/FALSCH/FALSCH/FALSCH WAHR FALSCH"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    Provisional, BuiltinTest,
    ::testing::Values(
        Case{"TrefferInBereichenUnterVorbehaltSindUnbestimmt",
             {s("Name", 1, "a"), s("Zeilen", 1, "a", 1),
              s("Zeilen", 1, "a", 2)},
             [](MVC& c, const Z& z) {
               // The local `rows` hides the function of the same name in this lambda. It reaches
               // to row 5 while rows 1 and 2 are filled.
               const References rows{vorbehalt("Zeilen", 1, 5)};
               // Each filled row might yet be excluded by the condition, so hits that would be
               // WAHR become UNBESTIMMT; the single-row reference to Name keeps its WAHR.
               // keinesGesetzt is two-valued and stays "nein". The sum and the count gain "<"
               // besides ">", because the condition could take instances away as well as a gap
               // could add some.
               return text(c.alleGesetzt(z, {vorbehalt("Zeilen", 1, 2)})) +
                      " " + text(c.einesGesetzt(z, rows)) + " " +
                      text(c.einesGesetzt(z, {vorbehalt("Name", 1, 1)})) +
                      " " + text(c.mehrAlsEinesGesetzt(z, rows)) + " " +
                      text(c.werteNichtEindeutig(z, rows)) + " " +
                      text(c.einerDerWerteInMenge(z, rows, {word("a")})) +
                      " " +
                      text(c.einerDerWerteNichtInMenge(z, rows,
                                                       {word("b")})) +
                      " " +
                      text(c.einerDerWerteInWertenVon(z, {element("Name")},
                                                      rows)) +
                      " " +
                      text(c.keinWertInWertenVon(z, {element("Name")},
                                                 {vorbehalt("Vorname", 1, 1)})) +
                      " " + text(c.keinesGesetzt(z, rows)) + " " +
                      text(c.summe(z, {vorbehalt("Betrag", 1, 1)})) + " " +
                      text(c.anzahlGesetzt(z, rows));
             },
             "UNBESTIMMT UNBESTIMMT WAHR UNBESTIMMT UNBESTIMMT UNBESTIMMT "
             "UNBESTIMMT UNBESTIMMT UNBESTIMMT nein 0 > < 2 > <"},
        Case{"UeberschneidungenUnterVorbehalt",
             {s("Bereich", 1, "01.01.2018-31.03.2018", 1),
              s("Bereich", 1, "01.03.2018-30.06.2018", 2)},
             [](MVC& c, const Z& z) {
               // The periods share the days from 1 to 31 March. Under reservation the overlap is
               // UNBESTIMMT, whether the reservation covers both periods or just the others. The
               // last call repeats the question with plain rows and gives WAHR, so the data itself
               // is not in doubt.
               return text(c.zeitraeumeUeberschneidenSich(
                          z, {vorbehalt("Bereich", 1, 5)})) +
                      " " +
                      text(c.zeitraumUeberschneidetAndere(
                          z, rows("Bereich", 1, 1),
                          {vorbehalt("Bereich", 2, 5)})) +
                      " " +
                      text(c.zeitraumUeberschneidetAndere(
                          z, rows("Bereich", 1, 1),
                          {rows("Bereich", 2, 5)}));
             },
             "UNBESTIMMT UNBESTIMMT WAHR"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    DateArithmetic, BuiltinTest,
    ::testing::Values(
        Case{"UhrzeitteileEinesZeitpunkts",
             {},
             [](MVC& c, const Z&) {
               const VYTDate d = zeit(2018, 6, 15, 13, 5, 7);
               // Parts of a date that cannot be evaluated inherit NA, while a date without value
               // gives a plain 0.
               return text(c.getJahr(d)) + " " + text(c.getTag(d)) + " " +
                      text(c.getStunde(d)) + " " + text(c.getMinute(d)) +
                      " " + text(c.getSekunde(d)) + "|" +
                      text(c.getStunde(VYTDate::NICHT_AUSWERTBAR)) + "|" +
                      text(c.getSekunde(VYTDate::OHNE_WERT));
             },
             "2018 15 13 5 7|0 NA|0"},
        Case{"EinheitenAddieren",
             {},
             [](MVC& c, const Z&) {
               const VYTDate d = zeit(2018, 12, 31, 23, 59, 30);
               // The moment lies 30 seconds before the new year, so each unit has to carry into
               // the next. Fractions are cut towards zero: -1.9 days moves back one day, from 1
               // March to 28 February. The sum with 30 seconds is exactly midnight and prints
               // without a time, and 29 February plus a year becomes 28 February.
               return text(c.plusTage(d, number("1"))) + "|" +
                      text(c.plusTage(tag(2018, 3, 1), number("-1.9"))) + "|" +
                      text(c.plusStunden(d, number("1"))) + "|" +
                      text(c.plusMinuten(d, number("1"))) + "|" +
                      text(c.plusSekunden(d, number("30"))) + "|" +
                      text(c.plusJahre(tag(2020, 2, 29), number("1")));
             },
             "2019-01-01 23:59:30|2018-02-28|2019-01-01 00:59:30|"
             "2019-01-01 00:00:30|2019-01-01|2021-02-28"},
        Case{"AddierenMitUnsicherenEingaben",
             {},
             [](MVC& c, const Z&) {
               const VYTDate d = tag(2018, 1, 1);
               // NA on either side wipes out the date. An empty amount counts as 0, so the date
               // stays but is marked empty; an invalid amount leaves no value and no mark, and an
               // empty date stays empty.
               return text(c.plusTage(VYTDate::NICHT_AUSWERTBAR, number("1"))) +
                      "|" +
                      text(c.plusTage(d, VYTRationalNumber::NICHT_AUSWERTBAR)) +
                      "|" + text(c.plusTage(d, VYTRationalNumber::LEER)) + "|" +
                      text(c.plusStunden(d, VYTRationalNumber::UNGUELTIG)) +
                      "|" + text(c.plusSekunden(VYTDate::LEER, number("1")));
             },
             "ohne NA|ohne NA|2018-01-01 leer|ohne|ohne leer"},
        Case{"DifferenzenInEinheiten",
             {},
             [](MVC& c, const Z&) {
               const VYTDate a = zeit(2018, 1, 1, 12, 0, 0);
               const VYTDate b = zeit(2018, 1, 2, 11, 59, 30);
               // From 29 February 2020 to 28 February 2021 is a full year, as both end their
               // month; 1 March to 28 February is a day short and gives 0 in either direction. The
               // moments are 23:59:30 apart: 23 whole hours, 1439 whole minutes. Seconds are asked
               // with the later moment first, so 86400 - 30 comes out negative.
               return text(c.differenzJahre(tag(2020, 2, 29),
                                            tag(2021, 2, 28))) +
                      " " +
                      text(c.differenzJahre(tag(2018, 3, 1), tag(2019, 2, 28))) +
                      " " +
                      text(c.differenzJahre(tag(2019, 2, 28), tag(2018, 3, 1))) +
                      " " + text(c.differenzStunden(a, b)) + " " +
                      text(c.differenzMinuten(a, b)) + " " +
                      text(c.differenzSekunden(b, a));
             },
             "1 0 0 23 1439 -86370"},
        Case{"DifferenzMitUnsicherenEingaben",
             {},
             [](MVC& c, const Z&) {
               // The state of the operands decides the marks on the 0: NA for not evaluable, open
               // both ways for empty, none for a date without value.
               return text(c.differenzSekunden(VYTDate::NICHT_AUSWERTBAR,
                                               tag(2018, 1, 1))) +
                      "|" + text(c.differenzTage(tag(2018, 1, 1), VYTDate::LEER)) +
                      "|" +
                      text(c.differenzJahre(VYTDate::OHNE_WERT,
                                            tag(2018, 1, 1)));
             },
             "0 NA|0 > <|0"},
        Case{"UhrzeitAusZahlen",
             {},
             [](MVC& c, const Z&) {
               // A time of day is carried on 1 January 1970. Hour 24 is out of range and gives no
               // value, and an empty or not evaluable part passes its own mark on to the result.
               return text(c.uhrzeit(number("13"), number("5"), number("7"))) + "|" +
                      text(c.uhrzeit(number("24"), number("0"), number("0"))) + "|" +
                      text(c.uhrzeit(number("13"), VYTRationalNumber::LEER,
                                     number("0"))) +
                      "|" +
                      text(c.uhrzeit(number("13"), number("0"),
                                     VYTRationalNumber::NICHT_AUSWERTBAR));
             },
             "1970-01-01 13:05:07|ohne|ohne leer|ohne NA"},
        Case{"DatumUndZeitZerlegenUndVerbinden",
             {},
             [](MVC& c, const Z&) {
               const VYTDate d = zeit(2018, 6, 15, 13, 5, 7);
               // Splitting puts the time on 1 January 1970, and datumUndZeit drops that day again
               // and uses the date of its first argument. If either half is empty or not evaluable
               // the whole result is, so a known time does not survive an unknown date.
               return text(c.nurDatum(d)) + "|" + text(c.nurUhrzeit(d)) + "|" +
                      text(c.datumUndZeit(tag(2019, 2, 1), c.nurUhrzeit(d))) +
                      "|" +
                      text(c.datumUndZeit(VYTDate::LEER, c.nurUhrzeit(d))) +
                      "|" +
                      text(c.datumUndZeit(d, VYTDate::NICHT_AUSWERTBAR)) + "|" +
                      text(c.nurDatum(VYTDate::LEER)) + "|" +
                      text(c.nurUhrzeit(VYTDate::NICHT_AUSWERTBAR));
             },
             "2018-06-15|1970-01-01 13:05:07|2019-02-01 13:05:07|"
             "ohne leer|ohne NA|ohne leer|ohne NA"},
        Case{"DatumAusText",
             {},
             [](MVC& c, const Z&) {
               // A format without a year yields 2018, the same year that getVZDatum reports in
               // this setup. Impossible dates and an empty text give no value instead of raising
               // an error.
               return text(c.datumAusText("15.06.2018", "dd.MM.yyyy")) + "|" +
                      text(c.datumAusText("15.06.", "dd.MM.")) + "|" +
                      text(c.datumAusText("31.02.2018", "dd.MM.yyyy")) + "|" +
                      text(c.datumAusText("", "dd.MM.yyyy"));
             },
             "2018-06-15|2018-06-15|ohne|ohne"},
        Case{"DatumMitFormatErgaenztUnbekannteTeile",
             {s("Name", 1, "00.02.2020"), s("Vorname", 1, "00.00.0000"),
              s("Gewinn", 1, "x")},
             [](MVC& c, const Z& z) {
               const auto id = [&](const char* n) {
                 return c.toRtInternalIdentifier(z, element(n));
               };
               // Zeros stand for unknown parts. The second argument selects the bound to fill in:
               // 0 gives the first day, 1 the last, which is 29 February in the leap year 2020. A
               // date unknown in all parts is NA, like text that is no date, while a missing field
               // is just empty.
               return text(c.getDatumWertMitFormat(id("Name"), 0,
                                                   "dd.MM.yyyy")) +
                      "|" +
                      text(c.getDatumWertMitFormat(id("Name"), 1,
                                                   "dd.MM.yyyy")) +
                      "|" +
                      text(c.getDatumWertMitFormat(id("Vorname"), 0,
                                                   "dd.MM.yyyy")) +
                      "|" +
                      text(c.getDatumWertMitFormat(id("Datum"), 0,
                                                   "dd.MM.yyyy")) +
                      "|" +
                      text(c.getDatumWertMitFormat(id("Gewinn"), 0,
                                                   "dd.MM.yyyy"));
             },
             "2020-02-01|2020-02-29|ohne NA|ohne leer|ohne NA"},
        Case{"AnfangUndEndeEinesZeitraums",
             {s("Bereich", 1, "01.01.2018-31.03.2018"), s("Name", 1, "x")},
             [](MVC& c, const Z& z) {
               const auto id = [&](const char* n, int32_t row) {
                 return c.toRtInternalIdentifier(z, rows(n, row, row));
               };
               // The stored text holds both ends of the period. A row that is missing gives an
               // empty date; a text that is no period gives a date without value and without mark.
               return text(c.getDatumBereichVon(id("Bereich", 1))) + "|" +
                      text(c.getDatumBereichBis(id("Bereich", 1))) + "|" +
                      text(c.getDatumBereichVon(id("Bereich", 2))) + "|" +
                      text(c.getDatumBereichBis(id("Name", 1)));
             },
             "2018-01-01|2018-03-31|ohne leer|ohne"},
        Case{"ZeitraumUeberschneidetAndere",
             {s("Bereich", 1, "01.01.2018-31.03.2018", 1),
              s("Bereich", 1, "01.04.2018-30.06.2018", 2),
              s("Bereich", 1, "15.06.2018-31.12.2018", 3)},
             [](MVC& c, const Z& z) {
               const auto row = [](int32_t n) {
                 return rows("Bereich", n, n);
               };
               const References others{rows("Bereich", 2, 5)};
               // 31 March and 1 April are neighbours without a shared day, so row 1 is free of
               // overlap, also when rows 1 and 2 are compared among themselves. Rows 2 and 3 share
               // 15 to 30 June. A missing period and an empty list of others both give FALSCH.
               return text(c.zeitraumUeberschneidetAndere(z, row(1),
                                                          others)) +
                      " " +
                      text(c.zeitraumUeberschneidetAndere(
                          z, row(2), {rows("Bereich", 3, 5)})) +
                      " " +
                      text(c.zeitraumUeberschneidetAndere(z, row(4),
                                                          others)) +
                      " " +
                      text(c.zeitraumUeberschneidetAndere(z, row(1), {})) +
                      " " +
                      text(c.zeitraeumeUeberschneidenSich(
                          z, {rows("Bereich", 1, 2)}));
             },
             "FALSCH WAHR FALSCH FALSCH FALSCH"}),
    fallName);

TEST(BuiltinErrorTest, FaultsOfGeneratedCodeRaise) {
  // The expectations sit inside the lambda because the calls need a running controller. The text
  // returned at the end just satisfies the signature and is not compared.
  compute({s("Name", 1, "M")}, [](MVC& c, const Z& z) {
    EXPECT_THAT(
        [&] { c.vergleiche(GROESSER, std::string("a"), std::string("b")); },
        ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(
            "Bei Strings sind nur die Vergleichsoperatoren")));
    // The same operator with an empty operand does not throw and answers FALSCH, so a wrong
    // operator shows up only when both texts are filled.
    EXPECT_EQ(text(c.vergleiche(GROESSER, std::string(""), std::string("b"))),
              "FALSCH");
    EXPECT_THAT(
        [&] {
          // This state has two indices and no row, and without a row there is nothing to compare
          // with a predecessor.
          c.zeilenNichtAufsteigend(Z({1, 2}, ""), {element("Zeilen")});
        },
        ::testing::Throws<std::invalid_argument>());
    // The function needs at least one reference; unlike the functions in the case of empty
    // reference lists, it has no neutral answer.
    EXPECT_THAT([&] { c.wertNichtInKategorien(z, {}, {}); },
                ::testing::Throws<std::out_of_range>());
    return std::string();
  });
}

TEST(BuiltinPartialValidationTest, AnswersOutsideTheRelevantSetAreNotDecided) {
  const auto meta = erzeugeMeta();
  // This test sets up the run by hand because it calls check with a set of relevant fields, where
  // computeWith uses checkAll.
  DatenImpl daten;
  fuelle(daten, {Wert{"/V/D/Zeitraum", -2, {1, 1}, "2018"},
                 s("Name", 3, "a")});
  std::string ergebnis;
  FunktionsRegeln regeln([&](MainValidatorController& c) {
    // Untersachbereich 3 has a stored name, but S lies outside the relevant set. Absence and gaps
    // are therefore denied with FALSCH and not reported as UNBESTIMMT, and the counts are 0 NA
    // instead of a number that would look reliable.
    ergebnis =
        text(c.containerFehlt("S", 0, 0)) + " " +
        text(c.anzahlInstanzen("S", 1)) + " " +
        text(c.alleLeer(IterationState({1, 1, 1}, ""), {element("Name")})) +
        " " + text(c.usbNummernLueckenhaft("S")) + " " +
        text(c.indizesLueckenhaft("S", 3)) + " " +
        text(c.anzahlUntersachbereiche()) + " " +
        text(c.alleUntersachbereicheRelevant("Name"));
  });
  ErgebnisFacade meldungen;
  MerkLogger logger;
  ValidationCommand command(&regeln, ValidierungsModus(),
                             &meta->getMetaDataValidierung(), &logger);
  // The set holds a pointer to this identifier, so it has to stay alive until check returns.
  const RtExternalIdentifier relevant("/V/D/Zeitraum", {1, 1}, -2);
  command.check(&daten, IdentifierSet{&relevant}, {}, &meldungen);
  EXPECT_EQ(ergebnis, "FALSCH 0 NA FALSCH FALSCH FALSCH 0 NA nein");
}

// The section's Untersachbereich numbers come from its field Gewinn.
const ContainerBeschreibung kContainerMitUsbIndex[] = {
    {"/S", 1, "", 9, "/S/A/Gewinn", nullptr},
    {"/S/A", 0, "", -1, "", nullptr},
    {"/V", 1, "", -1, "", nullptr},
    {"/V/D", 0, "", -1, "", nullptr},
    {"/R", 3, "", -1, "", nullptr},
    {nullptr, 0, nullptr, -1, nullptr, nullptr},
};

TEST(BuiltinUsbIndexTest, AnUnmatchedUntersachbereichStopsTheRule) {
  const auto meta = erzeugeMeta(kHeader, kContainerMitUsbIndex);
  MerkLogger logger(true);
  EXPECT_EQ(computeWith(*meta, logger, {},
                      [](MVC& c, const Z&) {
                        // Read into a variable before the new Untersachbereich is added; calling
                        // both checks within the return expression would lose the state before the
                        // change.
                        const bool before = c.pruefeUsbIndexFelder();
                        // A Untersachbereich that no index field names.
                        c.getDataStore()->getIndexAbbildung().intern(
                            RtInternalIdentifier("Name", {1, 1}, 5));
                        return text(before) + " " +
                               text(c.pruefeUsbIndexFelder());
                      }),
            "ja nein");
  // Besides the answer "nein", the check leaves a message in the log saying why the rule is not
  // evaluated, and this test keeps the logger to look for it.
  EXPECT_THAT(logger.rows,
              ::testing::Contains(::testing::HasSubstr(
                  "Regel wird nicht ausgewertet, da nicht alle USB Index "
                  "Felder korrekt angegeben sind.")));
}

// Over a declaration of the section whose Untersachbereiche take their
// numbers from Gewinn: the gap test over those numbers, the check of the
// index fields, a stored value and the Untersachbereich a message of the
// second internal number carries.
class BuiltinUsbIndexTable : public ::testing::TestWithParam<Case> {};

TEST_P(BuiltinUsbIndexTable, NumbersComeFromTheIndexField) {
  // Each case gets metadata of its own, held in `meta` for the duration of the run.
  const auto meta = erzeugeMeta(kHeader, kContainerMitUsbIndex);
  MerkLogger logger;
  EXPECT_EQ(computeWith(*meta, logger, GetParam().values, GetParam().arithmetic),
            GetParam().expected);
}

std::string usbIndexFindings(MVC& c, const Z& z) {
  // The four findings are joined in a fixed order: gap, index field check, the name read in the
  // state's Untersachbereich, and the external number that belongs to internal number 2. The last
  // one shows that internal numbers are counted through and must be translated back before they
  // appear in a message.
  return text(c.usbNummernLueckenhaft("S")) + " " +
         text(c.pruefeUsbIndexFelder()) + " " +
         text(c.getStringWert(z, element("Name"))) + " " +
         std::to_string(c.getDataStore()
                            ->zuExternemIdentifier(
                                RtInternalIdentifier("Name", {1, 1}, 2))
                            .getUsb());
}

INSTANTIATE_TEST_SUITE_P(
    UsbIndex, BuiltinUsbIndexTable,
    ::testing::Values(
        // Consecutive Untersachbereiche, index numbers 1 and 3.
        Case{"GapBetweenIndexNumbers",
             {s("Gewinn", 1, "1"), s("Gewinn", 2, "3"), s("Name", 1, "a")},
             usbIndexFindings, "UNBESTIMMT ja a 2"},
        // Untersachbereiche 1 and 3, index numbers 2 and 1.
        Case{"IndexNumbersWithoutGap",
             {s("Gewinn", 1, "2"), s("Gewinn", 3, "1"), s("Name", 1, "a")},
             usbIndexFindings, "FALSCH ja a 3"},
        Case{"IndexNumberRepeated",
             {s("Gewinn", 1, "1"), s("Gewinn", 2, "1"), s("Name", 1, "a")},
             usbIndexFindings, "FALSCH nein a 2"},
        Case{"UntersachbereichWithoutIndexField",
             {s("Gewinn", 1, "1"), s("Name", 1, "a"), s("Name", 2, "b")},
             usbIndexFindings, "FALSCH nein a 2"}),
    fallName);

TEST(BuiltinDateTest, TodayIsTheModesTestDate) {
  ValidierungsModus modus;
  // The time of day is set on purpose: heute has to drop it and jetzt has to keep it.
  modus.setAktuellesDatumFuerTest(ptime(date(2019, 3, 5), hours(13)));
  EXPECT_EQ(compute(
                {},
                [](MVC& c, const Z&) {
                  return text(c.heute()) + "|" + text(c.jetzt());
                },
                modus),
            "2019-03-05|2019-03-05 13:00:00");
}

TEST(ZahlenmengeTest, InvalidNumbersKeepTheSetWellOrdered) {
  // A std::set style container needs an ordering in which invalid numbers are equivalent to each
  // other and have a fixed place among the valid ones. If comparisons with them were merely false,
  // they would count as equal to each number and lookups would break.
  Zahlenmenge set{VYTRationalNumber::UNGUELTIG, number("2"),
                    VYTRationalNumber::UNGUELTIG, number("1"), number("2")};
  // Of five inserted numbers three remain: invalid, 1 and 2. The invalid one sorts first, and
  // finding both it and the 1 afterwards shows that the order is still intact.
  EXPECT_EQ(set.size(), 3u);
  EXPECT_TRUE(set.begin()->isUngueltig());
  EXPECT_EQ(set.count(number("1")), 1u);
  EXPECT_EQ(set.count(VYTRationalNumber::UNGUELTIG), 1u);
  // The combiner behind counting different values has to treat invalid numbers in the same way: 1,
  // 2, 1 and two invalid ones make three different values.
  NumberOfDifferentValuesCombiner<VYTRationalNumber> combiner;
  for (const char* t : {"1", "2", "1"})
    combiner.hinzufuegen(number(t), nullptr, false);
  combiner.hinzufuegen(VYTRationalNumber::UNGUELTIG, nullptr, false);
  combiner.hinzufuegen(VYTRationalNumber::UNGUELTIG, nullptr, false);
  EXPECT_EQ(text(combiner.ergebnis(false)), "3");
}

}  // namespace
}  // namespace velkarrules_46_0

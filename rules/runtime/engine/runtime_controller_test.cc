#include "rules/runtime/engine/runtime_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <functional>
#include <string>
#include <vector>

#include "rules/runtime/engine/repetition_cache.h"
#include "rules/runtime/engine/semantic_index.h"
#include "rules/runtime/engine/regelwerk_test_support.h"
#include "rules/runtime/rule_operators.h"

namespace velkarrules_46_0 {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using namespace testing_regelwerk;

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
  std::string t = z.isUngueltig() ? "ungueltig" : z.getWert().toString();
  if (z.isNichtAuswertbar()) t += " NA";
  if (z.kannGroesserSein()) t += " >";
  if (z.kannKleinerSein()) t += " <";
  return t;
}

std::string text(const VYTDate& d) {
  std::string t =
      d.hatWert() ? boost::gregorian::to_iso_extended_string(d.getWert().date())
                  : "ohne";
  if (d.isNichtAuswertbar()) t += " NA";
  if (d.isLeer()) t += " leer";
  return t;
}

std::string text(const VYTString& s) {
  return s.getWert() + (s.isLeer() ? " leer" : "") +
         (s.isNichtAuswertbar() ? " NA" : "");
}

VYTDate tag(int j, int m, int t) {
  return VYTDate(ptime(date(j, m, t)), false, false);
}
VYTRationalNumber zahl(const char* t) { return VYTRationalNumber(t); }

using Rechnung =
    std::function<std::string(MainValidatorController&, const IterationState&)>;

// Runs `rechnung` in the rule pass over `werte`; the state is the first
// Untersachbereich's, row 1.
std::string rechne(const std::vector<Wert>& werte, const Rechnung& rechnung,
                   const ValidierungsModus& modus = ValidierungsModus()) {
  const auto meta = erzeugeMeta();
  DatenImpl daten;
  fuelle(daten, werte);
  std::string ergebnis = "nicht gelaufen";
  FunktionsRegeln regeln([&](MainValidatorController& c) {
    ergebnis = rechnung(c, IterationState({1, 1, 1}, ""));
  });
  ErgebnisFacade meldungen;
  MerkLogger logger;
  ValidationCommand kommando(&regeln, modus, &meta->getMetaDataValidierung(),
                             &logger);
  kommando.checkAll(&daten, {}, &meldungen);
  return ergebnis;
}

struct Fall {
  const char* name;
  std::vector<Wert> werte;
  Rechnung rechnung;
  std::string erwartet;
};

class BuiltinTest : public ::testing::TestWithParam<Fall> {};

TEST_P(BuiltinTest, AnswersItsThreeValuedTruth) {
  EXPECT_EQ(rechne(GetParam().werte, GetParam().rechnung), GetParam().erwartet);
}

std::string fallName(const ::testing::TestParamInfo<Fall>& info) {
  return info.param.name;
}

using MVC = MainValidatorController;
using Z = IterationState;

// zeilenNichtEindeutig of rows 1, 2 and 3 of the state's section over the
// fields `namen` in the row of each state, with one cache for all three.
Rechnung zeilenNichtEindeutig(std::vector<std::string> namen) {
  return [namen](MVC& c, const Z& z) {
    std::vector<SemanticIndexElement> referenzen;
    for (const std::string& name : namen) {
      SemanticIndexElementBuilder b;
      b.setName(name).setModus(true).setUsb(-1).addIndex(1).addIndex(-1);
      referenzen.push_back(b.build());
    }
    RepetitionNotUniqueErrorCache cache;
    std::string antwort;
    for (int32_t zeile = 1; zeile <= 3; ++zeile) {
      const Z zustand({z.getIndex(0), z.getIndex(1), zeile}, "");
      if (zeile > 1) antwort += " ";
      antwort += text(c.zeilenNichtEindeutig(zustand, {}, referenzen, cache));
    }
    return antwort;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Praesenz, BuiltinTest,
    ::testing::Values(
        Fall{"AlleGesetztWandertDenDeklariertenBereich",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "b", 2),
              s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               return text(c.alleGesetzt(z, {element("Zeilen", 5)}));
             },
             "FALSCH"},
        Fall{"AlleGesetztEinzeln",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.alleGesetzt(z, {element("Name")}));
             },
             "WAHR"},
        Fall{"AlleLeerOhneWertMeldetAuslassung",
             {s("Vorname", 1, "E")},
             [](MVC& c, const Z& z) {
               return text(c.alleLeer(z, {element("Name")}));
             },
             "UNBESTIMMT"},
        Fall{"AlleLeerMitWert",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.alleLeer(z, {element("Name")}));
             },
             "FALSCH"},
        Fall{"AlleOderKeineGemischt",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.alleOderKeineGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "UNBESTIMMT"},
        Fall{"AlleOderKeineAlle",
             {s("Name", 1, "M"), s("Vorname", 1, "E")},
             [](MVC& c, const Z& z) {
               return text(c.alleOderKeineGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "FALSCH"},
        Fall{"NichtGenauEinesKeines",
             {s("Gewinn", 1, "1")},
             [](MVC& c, const Z& z) {
               return text(c.nichtGenauEinesGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "UNBESTIMMT"},
        Fall{"NichtGenauEinesEines",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.nichtGenauEinesGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "FALSCH"},
        Fall{"NichtGenauEinesZwei",
             {s("Name", 1, "M"), s("Vorname", 1, "E")},
             [](MVC& c, const Z& z) {
               return text(c.nichtGenauEinesGesetzt(
                   z, {element("Name"), element("Vorname")}));
             },
             "WAHR"},
        Fall{"EinesGesetztInEinerZeile",
             {s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               return text(c.einesGesetzt(z, {element("Zeilen", 5)}));
             },
             "WAHR"},
        Fall{"ContainerFehltOhneAbschnitt",
             {Wert{"/V/D/Zeitraum", -2, {1, 1}, "2018"}},
             [](MVC& c, const Z&) {
               return text(c.containerVorhanden("S", 0, 0)) + " " +
                      text(c.containerFehlt("S", 0, 0));
             },
             "FALSCH UNBESTIMMT"},
        Fall{"ZeilenNichtAufsteigendInZeileEins",
             {s("Zeilen", 1, "a", 1)},
             [](MVC& c, const Z& z) {
               return text(c.zeilenNichtAufsteigend(z, {element("Zeilen")}));
             },
             "FALSCH"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    Aggregate, BuiltinTest,
    ::testing::Values(
        Fall{"SummeOhneVorzeichenMitFehlenderZeile",
             {s("Betrag", 1, "10", 1), s("Betrag", 1, "20", 3)},
             [](MVC& c, const Z& z) {
               return text(c.summe(z, {element("Betrag", 3)}));
             },
             "30 >"},
        Fall{"SummeMitVorzeichenMitFehlenderZeile",
             {s("Verlust", 1, "10", 1), s("Verlust", 1, "20", 3)},
             [](MVC& c, const Z& z) {
               return text(c.summe(z, {element("Verlust", 3)}));
             },
             "30 > <"},
        Fall{"MaxWertOhneGespeicherteInstanz",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.maxWert(z, {element("Betrag", 3)}));
             },
             "0 > <"},
        Fall{"MinWertMitFehlenderZeile",
             {s("Betrag", 1, "10", 1), s("Betrag", 1, "20", 3)},
             [](MVC& c, const Z& z) {
               return text(c.minWert(z, {element("Betrag", 3)}));
             },
             "10 <"},
        Fall{"ErsterStringWertUeberspringtLeere",
             {s("Zeilen", 1, "b", 2), s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               return text(c.ersterStringWert(z, {element("Zeilen", 3)}));
             },
             "b"},
        Fall{"AnzahlVerschiedenerZahlWerte",
             {s("Betrag", 1, "1", 1), s("Betrag", 1, "1", 2),
              s("Betrag", 1, "2", 3)},
             [](MVC& c, const Z& z) {
               return text(
                   c.anzahlVerschiedenerZahlWerte(z, {element("Betrag", 3)}));
             },
             "2"},
        Fall{"AnzahlGesetztMitLuecke",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "c", 3)},
             [](MVC& c, const Z& z) {
               return text(c.anzahlGesetzt(z, {element("Zeilen", 5)}));
             },
             "2 >"},
        Fall{"AnzahlMitWert",
             {s("Betrag", 1, "5", 1), s("Betrag", 1, "5", 2),
              s("Betrag", 1, "7", 3)},
             [](MVC& c, const Z& z) {
               return text(
                   c.anzahlMitWert(z, {element("Betrag", 3)}, zahl("5")));
             },
             "2"},
        Fall{"SummeUeberNichtAuswertbareInstanz",
             {s("Betrag", 1, "x", 1), s("Betrag", 1, "10", 2)},
             [](MVC& c, const Z& z) {
               return text(c.summe(z, {element("Betrag", 3)}));
             },
             "0 NA"},
        Fall{"SkalarproduktOhneReferenz",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) { return text(c.skalarprodukt(z, {})); },
             "0"},
        Fall{"Skalarprodukt",
             {s("Betrag", 1, "2", 1), s("Betrag", 1, "3", 2),
              s("Verlust", 1, "5", 1), s("Verlust", 1, "7", 2)},
             [](MVC& c, const Z& z) {
               return text(c.skalarprodukt(
                   z, {element("Betrag", 2), element("Verlust", 2)}));
             },
             "31"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    Vergleiche, BuiltinTest,
    ::testing::Values(
        Fall{"LeereZahlGleichNullIstUnsicher",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.vergleiche(
                   GLEICH, c.getZahlWert(z, element("Gewinn")), zahl("0")));
             },
             "UNBESTIMMT"},
        Fall{"GroesserAlsLeeresFeldOhneVorzeichen",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.vergleiche(GROESSER, zahl("5"),
                                        c.getZahlWert(z, element("Betrag"))));
             },
             "UNBESTIMMT"},
        Fall{"ToleranzNichtUeberschritten",
             {},
             [](MVC& c, const Z&) {
               return text(c.vergleiche(TOLERANZ_5, zahl("10"), zahl("14"))) +
                      " " +
                      text(c.vergleiche(TOLERANZ_5, zahl("10"), zahl("16")));
             },
             "FALSCH WAHR"},
        Fall{"MusterNichtPassend",
             {},
             [](MVC& c, const Z&) {
               return text(c.passtZuMuster(12, VYTString("abc", false, false),
                                           "\\d+")) +
                      " " + text(c.passtZuMuster(12, VYTString::LEER, "\\d+"));
             },
             "WAHR FALSCH"},
        Fall{"NichtInZahlenmengeMitLeeremElement",
             {s("Betrag", 1, "3")},
             [](MVC& c, const Z& z) {
               return text(c.istNichtInZahlenmenge(
                   z, element("Betrag"),
                   Zahlenmenge{zahl("1"), VYTRationalNumber::LEER}));
             },
             "UNBESTIMMT"},
        Fall{"InZahlenmengeNachWert",
             {s("Betrag", 1, "3")},
             [](MVC& c, const Z& z) {
               return text(c.istInZahlenmenge(
                   z, element("Betrag"), Zahlenmenge{zahl("3"), zahl("4")}));
             },
             "WAHR"},
        Fall{"WerteNichtEindeutig",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2)},
             [](MVC& c, const Z& z) {
               return text(c.werteNichtEindeutig(z, {element("Zeilen", 3)}));
             },
             "WAHR"},
        Fall{"ZeilenNichtEindeutigNurDieFruehereZeile",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2),
              s("Zeilen", 1, "b", 3)},
             zeilenNichtEindeutig({"Zeilen"}),
             "WAHR FALSCH FALSCH"},
        Fall{"ZeilenNichtEindeutigDreiGleicheZeilen",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2),
              s("Zeilen", 1, "a", 3)},
             zeilenNichtEindeutig({"Zeilen"}),
             "WAHR WAHR FALSCH"},
        Fall{"ZeilenNichtEindeutigBeideOhneBetragUnbestimmt",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "a", 2),
              s("Zeilen", 1, "b", 3), s("Betrag", 1, "5", 3)},
             zeilenNichtEindeutig({"Zeilen", "Betrag"}),
             "UNBESTIMMT FALSCH FALSCH"},
        Fall{"KeinWertInMengeMitFehlenderZeile",
             {s("Zeilen", 1, "a", 1), s("Zeilen", 1, "b", 3)},
             [](MVC& c, const Z& z) {
               return text(
                   c.keinWertInMenge(z, {element("Zeilen", 3)},
                                     Textmenge{VYTString("x", false, false)}));
             },
             "UNBESTIMMT"}),
    fallName);

INSTANTIATE_TEST_SUITE_P(
    Daten, BuiltinTest,
    ::testing::Values(
        Fall{"MonatEinesLeerenDatums",
             {s("Name", 1, "M")},
             [](MVC& c, const Z& z) {
               return text(c.getMonat(c.getDatumWert(z, element("Datum"))));
             },
             "0 > <"},
        Fall{"QuartalImNovember",
             {s("Datum", 1, "15.11.2018")},
             [](MVC& c, const Z& z) {
               return text(c.getQuartal(c.getDatumWert(z, element("Datum"))));
             },
             "4"},
        Fall{"MonateAmMonatsende",
             {},
             [](MVC& c, const Z&) {
               return text(c.plusMonate(tag(2018, 1, 31), zahl("1"))) + " " +
                      text(c.plusMonate(tag(2019, 2, 28), zahl("1"))) + " " +
                      text(c.plusJahre(tag(2019, 2, 28), zahl("1")));
             },
             "2018-02-28 2019-03-28 2020-02-29"},
        Fall{"DifferenzMonateAmMonatsende",
             {},
             [](MVC& c, const Z&) {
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
        Fall{"DifferenzTageAbgeschnitten",
             {},
             [](MVC& c, const Z&) {
               return text(c.differenzTage(
                   VYTDate(ptime(date(2018, 1, 1), hours(12)), false, false),
                   VYTDate(ptime(date(2018, 1, 2), hours(11)), false, false)));
             },
             "0"},
        Fall{"DatumAusZahlen",
             {},
             [](MVC& c, const Z&) {
               return text(c.datum(zahl("0"), zahl("5"), zahl("2018"))) + " " +
                      text(c.datum(zahl("31"), zahl("2"), zahl("2018"))) + " " +
                      text(
                          c.datum(zahl("1"), zahl("1"), zahl("20"), zahl("0")));
             },
             "ohne ohne 2000-01-01"},
        Fall{"GespeichertesDatum",
             {s("Datum", 1, "15.06.2018")},
             [](MVC& c, const Z& z) {
               return text(c.getDatumWert(z, element("Datum")));
             },
             "2018-06-15"},
        Fall{"ZeitraeumeMitGemeinsamemTag",
             {s("Bereich", 1, "01.01.2018-31.03.2018", 1),
              s("Bereich", 1, "31.03.2018-30.06.2018", 2)},
             [](MVC& c, const Z& z) {
               return text(
                   c.zeitraeumeUeberschneidenSich(z, {element("Bereich", 5)}));
             },
             "WAHR"}),
    fallName);

TEST(BuiltinFehlerTest, FaultsOfGeneratedCodeRaise) {
  rechne({s("Name", 1, "M")}, [](MVC& c, const Z& z) {
    EXPECT_THAT(
        [&] { c.vergleiche(GROESSER, std::string("a"), std::string("b")); },
        ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(
            "Bei Strings sind nur die Vergleichsoperatoren")));
    EXPECT_EQ(text(c.vergleiche(GROESSER, std::string(""), std::string("b"))),
              "FALSCH");
    EXPECT_THROW(c.zeilenNichtAufsteigend(Z({1, 2}, ""), {element("Zeilen")}),
                 std::invalid_argument);
    EXPECT_THROW(c.wertNichtInKategorien(z, {}, {}), std::out_of_range);
    return std::string();
  });
}

TEST(BuiltinTeilvalidierungTest, AnswersOutsideTheRelevantSetAreNotDecided) {
  const auto meta = erzeugeMeta();
  DatenImpl daten;
  fuelle(daten, {Wert{"/V/D/Zeitraum", -2, {1, 1}, "2018"}});
  std::string ergebnis;
  FunktionsRegeln regeln([&](MainValidatorController& c) {
    ergebnis =
        text(c.containerFehlt("S", 0, 0)) + " " +
        text(c.anzahlInstanzen("S", 1)) + " " +
        text(c.alleLeer(IterationState({1, 1, 1}, ""), {element("Name")}));
  });
  ErgebnisFacade meldungen;
  MerkLogger logger;
  ValidationCommand kommando(&regeln, ValidierungsModus(),
                             &meta->getMetaDataValidierung(), &logger);
  const RtExternalIdentifier relevant("/V/D/Zeitraum", {1, 1}, -2);
  kommando.check(&daten, IdentifierSet{&relevant}, {}, &meldungen);
  EXPECT_EQ(ergebnis, "FALSCH 0 NA FALSCH");
}

TEST(BuiltinDatumTest, TodayIsTheModesTestDate) {
  ValidierungsModus modus;
  modus.setAktuellesDatumFuerTest(ptime(date(2019, 3, 5), hours(13)));
  EXPECT_EQ(rechne(
                {}, [](MVC& c, const Z&) { return text(c.heute()); }, modus),
            "2019-03-05");
}

TEST(ZahlenmengeTest, InvalidNumbersKeepTheSetWellOrdered) {
  Zahlenmenge menge{VYTRationalNumber::UNGUELTIG, zahl("2"),
                    VYTRationalNumber::UNGUELTIG, zahl("1"), zahl("2")};
  EXPECT_EQ(menge.size(), 3u);
  EXPECT_TRUE(menge.begin()->isUngueltig());
  EXPECT_EQ(menge.count(zahl("1")), 1u);
  EXPECT_EQ(menge.count(VYTRationalNumber::UNGUELTIG), 1u);
  NumberOfDifferentValuesCombiner<VYTRationalNumber> combiner;
  for (const char* t : {"1", "2", "1"})
    combiner.hinzufuegen(zahl(t), nullptr, false);
  combiner.hinzufuegen(VYTRationalNumber::UNGUELTIG, nullptr, false);
  combiner.hinzufuegen(VYTRationalNumber::UNGUELTIG, nullptr, false);
  EXPECT_EQ(text(combiner.ergebnis(false)), "3");
}

}  // namespace
}  // namespace velkarrules_46_0

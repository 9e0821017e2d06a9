/*
 * Supplies the German message texts for formal field errors, found either by a runtime number or
 * by an errorKey together with an id. The built-in table is written out as JSON, and that JSON is
 * parsed back into two maps, with the German placeholders renamed to the ones used at run time.
 * This happens once per process, on the first lookup that needs a text or on an explicit
 * ladeFehlertexte call, and later readers share the finished maps without locking. Inconsistent
 * table data makes loading throw, while an unknown number or key makes the lookup throw.
 * UtilFehlerLookup builds on the default lookup and removes a leading field name from the text.
 */
#include "rules/fieldtypes/formal_error_texts.h"

#include <atomic>
#include <locale>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "util/string_utils.h"

namespace velkarrules_46_0 {
namespace {

namespace pt = boost::property_tree;

// Decides which JSON property carries an entry's number, and through that which map the text lands
// in. kRuntime entries are found by number alone and kFehlerId entries by errorKey plus id. kKeine
// entries get no number property, so the parser passes over them and their texts can never be
// looked up.
enum class Nummer { kRuntime, kFehlerId, kKeine };

// One row of the built-in table. The pointers refer to string literals, so a row owns nothing and
// the table can be constexpr.
struct Eintrag {
  // Selects how nummer is to be read; the same value may occur under different kinds without
  // clashing, because each kind fills its own map.
  Nummer art;
  // Must be unique among the kRuntime rows, and unique per errorKey among the kFehlerId rows.
  // There -1 means one text for all ids of the key. For kKeine it is not read, and the rows carry
  // 0.
  int32_t nummer;
  const char* fieldtype;  // null: the entry belongs to no kind
  // May be empty but not null, since it is passed on unchecked. Only kFehlerId rows are looked up
  // by it; in kRuntime rows it is carried into the JSON but plays no part in finding the text.
  // That is why "zahlZuKlein" can appear at 20, 32 and 44 with no conflict.
  const char* errorKey;
  // Holds the German placeholder names; uebersetzePlatzhalter renames them during parsing, so a
  // new placeholder used here also needs a row in kTranslations. Must not be null, but may be
  // empty.
  const char* errorText;
};

// The table in its stored form (German placeholders). Entries of kind
// kKeine document keys that are reported with texts of numbered entries.
constexpr Eintrag kEntries[] = {
    {Nummer::kRuntime, 1, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' darf nur einen ganzzahligen Wert enthalten."},
    {Nummer::kRuntime, 2, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' muss vom Format '0<DezimalTrenner><Nullen>' mit genau <AnzahlNachkommastellen> Nachkommastellen sein. Leerzeichen oder <DezimalTrennerFalsch> sind nicht zulässig."},
    {Nummer::kRuntime, 3, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' muss vom Format '0<DezimalTrenner><Nullen>' oder '-0<DezimalTrenner><Nullen>' mit genau <AnzahlNachkommastellen> Nachkommastellen sein. Leerzeichen oder <DezimalTrennerFalsch> sind nicht zulässig."},
    {Nummer::kRuntime, 4, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' muss eine Zahl mit <AnzahlNachkommastellen> bis <AnzahlNachkommastellenBis> Nachkommastellen sein. Leerzeichen oder <DezimalTrennerFalsch> sind nicht zulässig."},
    {Nummer::kRuntime, 5, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' muss eine Zahl sein. Leerzeichen oder <DezimalTrennerFalsch> sind nicht zulässig."},
    {Nummer::kRuntime, 6, "Zahl", "stelligkeitZuLang",
     "Das Feld '$<FeldSchluessel>$' darf nur maximal <MaxLaenge> Stellen umfassen."},
    {Nummer::kRuntime, 7, "Zahl", "zahlMitVorzeichen",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen werden."},
    {Nummer::kRuntime, 8, "Zahl", "",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Wert <NullWert> sowie positive Werte müssen ohne Vorzeichen eingetragen werden."},
    {Nummer::kRuntime, 9, "Zahl", "zahlHatDezimalTrenner",
     "Das Feld '$<FeldSchluessel>$' darf nur einen ganzzahligen Wert enthalten."},
    {Nummer::kRuntime, 10, "Zahl", "zahlNullEnthaeltVorzeichen",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Wert <NullWert> sowie positive Werte müssen ohne Vorzeichen eingetragen werden."},
    {Nummer::kRuntime, 11, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Vorkommastellen enthalten."},
    {Nummer::kRuntime, 12, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Vorkommastellen und ein negatives Vorzeichen enthalten."},
    {Nummer::kRuntime, 13, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Stellen enthalten."},
    {Nummer::kRuntime, 14, "Zahl", "",
     "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Stellen und ein negatives Vorzeichen enthalten."},
    {Nummer::kRuntime, 15, "Zahl", "",
     "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer als 0 sein."},
    {Nummer::kRuntime, 16, "Zahl", "",
     "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss ungleich 0 sein."},
    {Nummer::kRuntime, 17, "Zahl", "zahlHatFuehrendeNullen",
     "Im Feld '$<FeldSchluessel>$' sind führende Nullen nicht zulässig."},
    {Nummer::kRuntime, 18, "Zahl", "zahlZuKurz",
     "Das Feld '$<FeldSchluessel>$' muss mindestens <MinLaenge> Zeichen enthalten."},
    {Nummer::kRuntime, 19, "Zahl", "zahlZuLang",
     "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten."},
    {Nummer::kRuntime, 20, "Zahl", "zahlZuKlein",
     "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer oder gleich <MinWert> sein."},
    {Nummer::kRuntime, 21, "Zahl", "zahlZuGross",
     "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss kleiner oder gleich <MaxWert> sein."},
    {Nummer::kRuntime, 22, "Geldbetrag ohne Cent", "",
     "Feld '$<FeldSchluessel>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig."},
    {Nummer::kRuntime, 23, "Geldbetrag ohne Cent", "",
     "Feld '$<FeldSchluessel>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen werden. Negativen Geldbeträgen ist ein negatives Vorzeichen voranzustellen."},
    {Nummer::kRuntime, 24, "Geldbetrag ohne Cent", "zahlMitVorzeichen",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden."},
    {Nummer::kRuntime, 25, "Geldbetrag ohne Cent", "",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen ohne Vorzeichen eingetragen werden."},
    {Nummer::kRuntime, 26, "Geldbetrag ohne Cent", "zahlNullEnthaeltVorzeichen",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen ohne Vorzeichen eingegeben werden."},
    {Nummer::kRuntime, 27, "Geldbetrag ohne Cent", "",
     "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Stellen enthalten."},
    {Nummer::kRuntime, 28, "Geldbetrag ohne Cent", "",
     "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Stellen und ein negatives Vorzeichen enthalten."},
    {Nummer::kRuntime, 29, "Geldbetrag ohne Cent", "zahlHatFuehrendeNullen",
     "Im Feld '$<FeldSchluessel>$' sind führende Nullen nicht zulässig."},
    {Nummer::kRuntime, 30, "Geldbetrag ohne Cent", "zahlZuKurz",
     "Das Feld '$<FeldSchluessel>$' muss mindestens <MinLaenge> Zeichen enthalten."},
    {Nummer::kRuntime, 31, "Geldbetrag ohne Cent", "zahlZuLang",
     "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten."},
    {Nummer::kRuntime, 32, "Geldbetrag ohne Cent", "zahlZuKlein",
     "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer oder gleich <MinWert> sein."},
    {Nummer::kRuntime, 33, "Geldbetrag ohne Cent", "zahlZuGross",
     "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss kleiner oder gleich <MaxWert> sein."},
    {Nummer::kRuntime, 34, "Geldbetrag mit Cent", "",
     "Feld '$<FeldSchluessel>$': Geldbeträge müssen vom Format '0<DezimalTrenner>00' mit genau 2 Nachkommastellen sein. Leerzeichen oder <DezimalTrennerFalsch> sind nicht zulässig."},
    {Nummer::kRuntime, 35, "Geldbetrag mit Cent", "",
     "Feld '$<FeldSchluessel>$': Geldbeträge müssen vom Format '0<DezimalTrenner>00' oder '-0<DezimalTrenner>00' mit genau 2 Nachkommastellen sein. Leerzeichen oder <DezimalTrennerFalsch> sind nicht zulässig."},
    {Nummer::kRuntime, 36, "Geldbetrag mit Cent", "zahlMitVorzeichen",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden."},
    {Nummer::kRuntime, 37, "Geldbetrag mit Cent", "",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Betrag 0<DezimalTrenner>00 sowie positive Beträge müssen ohne Vorzeichen eingetragen werden."},
    {Nummer::kRuntime, 38, "Geldbetrag mit Cent", "zahlNullEnthaeltVorzeichen",
     "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Betrag 0<DezimalTrenner>00 sowie positive Beträge müssen ohne Vorzeichen eingegeben werden."},
    {Nummer::kRuntime, 39, "Geldbetrag mit Cent", "",
     "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Vorkommastellen enthalten."},
    {Nummer::kRuntime, 40, "Geldbetrag mit Cent", "",
     "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Vorkommastellen und ein negatives Vorzeichen enthalten."},
    {Nummer::kRuntime, 41, "Geldbetrag mit Cent", "zahlHatFuehrendeNullen",
     "Im Feld '$<FeldSchluessel>$' sind führende Nullen nicht zulässig."},
    {Nummer::kRuntime, 42, "Geldbetrag mit Cent", "zahlZuKurz",
     "Das Feld '$<FeldSchluessel>$' muss mindestens <MinLaenge> Zeichen enthalten."},
    {Nummer::kRuntime, 43, "Geldbetrag mit Cent", "zahlZuLang",
     "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten."},
    {Nummer::kRuntime, 44, "Geldbetrag mit Cent", "zahlZuKlein",
     "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer oder gleich <MinWert> sein."},
    {Nummer::kRuntime, 45, "Geldbetrag mit Cent", "zahlZuGross",
     "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss kleiner oder gleich <MaxWert> sein."},
    {Nummer::kRuntime, 46, "String", "stringZuKurz",
     "Das Feld '$<FeldSchluessel>$' muss mindestens <MinLaenge> Zeichen enthalten."},
    {Nummer::kRuntime, 47, "String", "stringZuLang",
     "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten."},
    {Nummer::kRuntime, 48, "String", "stringMitNewline",
     "Das Feld '$<FeldSchluessel>$' darf keine Zeilenumbrüche enthalten."},
    {Nummer::kRuntime, 49, "JaNein", "feldJaNeinFalsch",
     "'$<FeldSchluessel>$': Unzulässiges Zeichen: Es darf nur '<WahrWert>' (für Ja) oder '<FalschWert>' (für Nein) eingetragen werden."},
    {Nummer::kRuntime, 50, "Ja", "feldJaFalsch",
     "'$<FeldSchluessel>$': Unzulässiges Zeichen: Es darf nur '<WahrWert>' (für Ja) eingetragen werden."},
    {Nummer::kRuntime, 51, "Datum", "datumFormatFalsch",
     "Das Datum im Feld '$<FeldSchluessel>$' ist nicht gültig. (Erforderliches Format: <Datumformat>)."},
    {Nummer::kRuntime, 52, "Datum", "datumFalsch",
     "Das Datum im Feld '$<FeldSchluessel>$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches Format: <Datumformat>)."},
    {Nummer::kRuntime, 53, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss."},
    {Nummer::kRuntime, 54, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '0' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss."},
    {Nummer::kRuntime, 55, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '0000' für das Jahr spezifiziert, obwohl eine Jahresangabe erfolgen muss."},
    {Nummer::kRuntime, 56, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '00' für den Monat spezifiziert, daher muss '00' für den Tag spezifiziert werden."},
    {Nummer::kRuntime, 57, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '0' für den Monat spezifiziert. Dies ist nicht zulässig."},
    {Nummer::kRuntime, 58, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag und '00' für den Monat spezifiziert werden."},
    {Nummer::kRuntime, 59, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '0' für den Monat spezifiziert, obwohl eine genaue Monatsangabe oder die Angabe '00' erfolgen muss."},
    {Nummer::kRuntime, 60, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '0' für den Tag spezifiziert, obwohl eine genaue Tagesangabe oder die Angabe '00' erfolgen muss."},
    {Nummer::kRuntime, 61, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '0' für den Tag spezifiziert, obwohl die Angabe '00' erfolgen muss."},
    {Nummer::kRuntime, 62, "Datum", "datumFalsch",
     "'$<FeldSchluessel>$': Es wurde '0' für den Monat spezifiziert, obwohl die Angabe '00' erfolgen muss."},
    {Nummer::kRuntime, 63, "DatumBereich", "datumBereichFormatFalsch",
     "Der Datumsbereich im Feld '$<FeldSchluessel>$' ist nicht gültig. (Erforderliches Format: <Datumsbereichsformat>)."},
    {Nummer::kRuntime, 64, "DatumBereich", "datumBereichNichtGueltig",
     "Der Datumsbereich im Feld '$<FeldSchluessel>$' beschreibt kein gültiges Datumsintervall, da das Ende des Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches Format: <Datumsbereichsformat>)."},
    {Nummer::kRuntime, 65, "DatumBereich", "datumBereichDatumFalsch",
     "Datumsangaben für das Feld '$<FeldSchluessel>$' dürfen nicht vor dem Jahr 1900 liegen. (Erforderliches Format: <Datumsbereichsformat>)."},
    {Nummer::kRuntime, 66, nullptr, "zuKleineLfdNummer",
     "Das Feld '$<FeldName>$' befindet sich auf einem Vordruck mit ungültiger Nummer."},
    {Nummer::kRuntime, 67, nullptr, "zuGrosseLfdNummer",
     "Laufende Nummer für das Feld '$<FeldSchluessel>$' ist größer als die maximal erlaubte laufende Nummer."},
    {Nummer::kRuntime, 68, nullptr, "zuKleineZeile",
     "Das Feld '$<FeldName>$' hat eine ungültige Zeilennummer."},
    {Nummer::kRuntime, 69, nullptr, "zuGrosseZeile",
     "Zeilenangabe für das Feld '$<FeldSchluessel>$' ist größer als die maximal erlaubte Zeilenangabe."},
    {Nummer::kRuntime, 70, nullptr, "zuKleinerUsb",
     "Das Feld '$<FeldName>$' hat einen ungültigen USB."},
    {Nummer::kRuntime, 71, nullptr, "zuGrosserUsb",
     "Der angegebene USB für das Feld '$<FeldSchluessel>$' ist größer als der maximal erlaubte USB."},
    {Nummer::kRuntime, 72, nullptr, "keinUsbAngegeben",
     "Für das Feld '$<FeldSchluessel>$' wurde kein oder ein ungültiger USB angegeben."},
    {Nummer::kRuntime, 73, nullptr, "usbAngegebenBeiMaxUsbNull",
     "Für das Feld '$<FeldSchluessel>$' wurde ein USB angegeben, obwohl es auf einem Vordruck ohne USB liegt."},
    {Nummer::kRuntime, 74, nullptr, "feldLeer",
     "Der Wert des Feldes '$<FeldSchluessel>$' darf kein Leerstring sein."},
    {Nummer::kRuntime, 75, nullptr, "wertZuLang",
     "Der Wert des Feldes '$<FeldSchluessel>$' überschreitet die maximal erlaubte Anzahl an Zeichen."},
    {Nummer::kRuntime, 76, nullptr, "fuehrendesBlank",
     "Der Wert des Feldes '$<FeldSchluessel>$' darf nicht mit einem Leerzeichen beginnen."},
    {Nummer::kRuntime, 77, nullptr, "nachfolgendesBlank",
     "Der Wert des Feldes '$<FeldSchluessel>$' darf nicht mit einem Leerzeichen enden."},
    {Nummer::kRuntime, 78, nullptr, "feldUnbekannt",
     "Das Feld '$<FeldName>$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen Veranlagungsart nicht unterstützt."},
    {Nummer::kRuntime, 79, nullptr, "ZeichenNichtImZeichensatz",
     "Das Feld '$<FeldSchluessel>$' enthält ein oder mehrere ungültige Zeichen."},
    {Nummer::kRuntime, 80, nullptr, "falscheAnzahlIndices",
     "Für das Feld '$<FeldPfadname>$' wurden <AnzahlIndicesAngegeben> Indices spezifiziert, aber <AnzahlIndicesErwartet> Indices erwartet."},
    {Nummer::kRuntime, 81, nullptr, "zuKleineKontextnummer",
     "Die Instanznummer für Kontext '$<KontextName>$' wurde mit <KontextIndexAngegeben> spezifiziert, es sind aber nur Zahlen größer 0 erlaubt."},
    {Nummer::kRuntime, 82, nullptr, "zuGrosseKontextnummer",
     "Die Instanznummer für Kontext '$<KontextName>$' wurde mit <KontextIndexAngegeben> spezifiziert, es sind aber maximal <MaxKontextIndex> erlaubt."},
    {Nummer::kRuntime, 83, nullptr, "mandatoryField",
     "'$<FeldName>$': Das Feld muss angegeben werden."},
    {Nummer::kRuntime, 84, nullptr, "uniqueIndex",
     "'$<FeldName>$': Die Werte des Feldes müssen eindeutig sein."},
    {Nummer::kRuntime, 85, nullptr, "solitaryIndex",
     "Sie haben angegeben, dass Sie Angaben für '$<FeldName>.Wert$' machen möchten, haben aber außer der Angabe im Feld '$<FeldName>$' keine weiteren Angaben getätigt."},
    {Nummer::kRuntime, 86, "Enumeration", "stringFalschesMuster",
     "Das Feld '$<FeldName>$' enthält einen ungültigen Wert."},
    {Nummer::kKeine, 0, "Zahl", "zahlMitPlus", ""},
    {Nummer::kKeine, 0, "Zahl", "zahlOhneDezimalTrenner", ""},
    {Nummer::kKeine, 0, "Zahl", "zahlFalscheAnzahlNachkommastellen", ""},
    {Nummer::kKeine, 0, "Zahl", "zahlHatUngueltigeZeichen", ""},
    {Nummer::kKeine, 0, "Zahl", "zahlZuvieleVorkommastellen", ""},
    {Nummer::kKeine, 0, "Zahl", "zahlIstNull", ""},
    {Nummer::kKeine, 0, "Zahl", "", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "zahlHatUngueltigeZeichen", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "stelligkeitZuLang", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "zahlHatDezimalTrenner", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "zahlMitPlus", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "zahlZuvieleVorkommastellen", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "zahlIstNull", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "", ""},
    {Nummer::kKeine, 0, "Geldbetrag ohne Cent", "", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "stelligkeitZuLang", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "zahlMitPlus", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "zahlOhneDezimalTrenner", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "zahlFalscheAnzahlNachkommastellen", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "zahlHatUngueltigeZeichen", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "zahlZuvieleVorkommastellen", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "zahlIstNull", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "", ""},
    {Nummer::kKeine, 0, "Geldbetrag mit Cent", "", ""},
    {Nummer::kKeine, 0, "String", "stringFalschesMuster", ""},
    {Nummer::kKeine, 0, "DatumBereich", "datumBereichTrennerFehlt", ""},
    {Nummer::kKeine, 0, "NichtAbgeschlosseneEnumeration", "stringZuLang", ""},
    {Nummer::kKeine, 0, "NichtAbgeschlosseneEnumeration", "stringMitNewline", ""},
    {Nummer::kFehlerId, -1, "Email", "ungueltigeEmail",
     "Feld '$<FeldSchluessel>$': ungültige E-Mail-Adresse."},
    {Nummer::kFehlerId, 705, "IDNummer", "testIDNummer",
     "Feld '$<FeldSchluessel>$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb zugelassen."},
    {Nummer::kFehlerId, -1, "IDNummer", "ungueltigeIDNummer",
     "Feld '$<FeldSchluessel>$': Ungültige Identifikationsnummer."},
    {Nummer::kFehlerId, 601, "IBAN", "ungueltigeIBAN",
     "Feld '$<FeldSchluessel>$': Ungültige IBAN: IBAN muss aus zweistelligem Ländercode gefolgt von zweistelliger Prüfziffer gefolgt von der Basic Bank Account Number bestehen. Achten Sie auch darauf, keine Leerzeichen einzugeben."},
    {Nummer::kFehlerId, 602, "IBAN", "ungueltigeIBAN",
     "Feld '$<FeldSchluessel>$': Ungültige IBAN: Der angegebene Ländercode ist ungültig oder wird aktuell im VELKAR-Verfahren nicht unterstützt."},
    {Nummer::kFehlerId, 603, "IBAN", "ungueltigeIBAN",
     "Feld '$<FeldSchluessel>$': Ungültige IBAN: Die angegebene IBAN entspricht nicht dem für das angegebene Land definierten formalen Aufbau der IBAN."},
    {Nummer::kFehlerId, 604, "IBAN", "ungueltigeIBAN",
     "Feld '$<FeldSchluessel>$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN führt zu einer abweichenden Prüfziffer."},
    {Nummer::kFehlerId, 101, "BIC", "ungueltigeBIC",
     "Feld '$<FeldSchluessel>$': Ungültiger BIC: Der formale Aufbau des angegebenen BIC ist ungültig."},
    {Nummer::kFehlerId, 102, "BIC", "ungueltigeBIC",
     "Feld '$<FeldSchluessel>$': Ungültiger BIC: Der angegebene Ländercode ist ungültig oder wird aktuell im VELKAR-Verfahren nicht unterstützt."},
    {Nummer::kFehlerId, 201, "Bundesfinanzamtsnummer", "ungueltigeBundesfinanzamtsnummer",
     "Feld '$<FeldSchluessel>$': Ungültige Bundesfinanzamtsnummer: Der formale Aufbau der angegebenen Bundesfinanzamtsnummer ist ungültig. Die Bundesfinanzamtsnummer ist als vierstellige Zahl anzugeben."},
    {Nummer::kFehlerId, 202, "Bundesfinanzamtsnummer", "ungueltigeBundesfinanzamtsnummer",
     "Feld '$<FeldSchluessel>$': Ungültige Bundesfinanzamtsnummer: Die Bundesfinanzamtsnummer ist ungültig oder wird aktuell im VELKAR-Verfahren nicht unterstützt."},
    {Nummer::kFehlerId, -1, "Länderkürzel", "ungueltigesLaenderkuerzel",
     "Feld '$<FeldSchluessel>$': Ungültiges Länderkürzel: Das Länderkürzel ist ungültig oder wird aktuell im VELKAR-Verfahren nicht unterstützt."},
    {Nummer::kFehlerId, 901, "UStIDNr", "ungueltigeUStIDNr",
     "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr muss mit zwei Großbuchstaben beginnen, dem Länderkürzel. Die folgenden Zeichen können Kleinbuchstaben, Großbuchstaben, Ziffern oder die Sonderzeichen '+' und '*', jedoch keine anderen Sonderzeichen, keine Leerzeichen und keine Umlaute sein."},
    {Nummer::kFehlerId, 902, "UStIDNr", "ungueltigeUStIDNr",
     "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland muss die UStIDNr nach dem zweistelligen Länderkürzel genau 9 Zeichen enthalten."},
    {Nummer::kFehlerId, 903, "UStIDNr", "ungueltigeUStIDNr",
     "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr muss nach dem zweistelligen Länderkürzel mindestens 5 Zeichen enthalten."},
    {Nummer::kFehlerId, 904, "UStIDNr", "ungueltigeUStIDNr",
     "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr darf nach dem zweistelligen Länderkürzel maximal 12 Zeichen enthalten."},
    {Nummer::kFehlerId, 905, "UStIDNr", "ungueltigeUStIDNr",
     "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Die angegebene Umsatzsteuer-Identifikationsnummer ist ungültig."},
    {Nummer::kFehlerId, -1, "Steuernummer", "ungueltigeSteuernummer",
     "Feld '$<FeldSchluessel>$': Sie haben eine ungültige Steuernummer angegeben."},
    {Nummer::kFehlerId, -1, "Bundesteuernummer", "ungueltigeBundessteuernummer",
     "Feld '$<FeldSchluessel>$': Sie haben eine ungültige Bundessteuernummer angegeben."},
    {Nummer::kFehlerId, 1102, "deutscheUStIDNr", "ungueltigeDeutscheUStIDNr",
     "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland besteht die UStIDNr aus 9 Ziffern, wobei die erste Ziffer von 0 verschieden ist."},
    {Nummer::kFehlerId, 1101, "deutscheUStIDNr", "ungueltigeDeutscheUStIDNr",
     "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland muss die UStIDNr genau 9 Ziffern enthalten."},
    {Nummer::kFehlerId, 1103, "deutscheUStIDNr", "ungueltigeDeutscheUStIDNr",
     "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Die angegebene Umsatzsteuer-Identifikationsnummer ist ungültig."},
    {Nummer::kFehlerId, -1, "Datum 'MM.JJ'", "ungueltigesDatumMMJJ",
     "Das Datum im Feld '$<FeldSchluessel>$' ist nicht gültig. (Erforderliches Format: MM.JJ)."},
    {Nummer::kFehlerId, -1, "Datum 'TT.MM.JJ'", "ungueltigesDatumTTMMJJ",
     "Das Datum im Feld '$<FeldSchluessel>$' ist nicht gültig. (Erforderliches Format: TT.MM.JJ)."},
    {Nummer::kFehlerId, -1, "EinheitswertAktenzeichen", "ungueltigesEinheitswertAktenzeichen",
     "Feld '$<FeldSchluessel>$': Sie haben ein ungültiges Aktenzeichen angegeben."},
};

// Describes a placeholder for readers of the JSON. It has no influence on the texts returned by
// the lookups.
struct Parameter {
  // The placeholder in its stored German spelling, without the dollar signs that surround some of
  // them in the texts.
  const char* name;
  // A description in words, not the value that is inserted into a message.
  const char* replacement;
};

// Written to the "parameters" array by buildFormalErrorJson. parseErrorTexts does not read that
// array, so a change here alters the exported JSON only; the renaming itself is driven by
// kTranslations.
constexpr Parameter kParameter[] = {
    {"<FeldName>", "Name des Feldes"},
    {"<FeldName>.Wert", "Wert des Feldes"},
    {"<KontextName>", "Name des Kontexts"},
    {"<FeldSchluessel>", "Schluessel des Feldes"},
    {"<FeldPfadname>", "Pfadname des Feldes"},
    {"<MaxLaenge>", "maximale Laenge"},
    {"<MinLaenge>", "minimale Laenge"},
    {"<MaxWert>", "groesster zulaessiger Wert"},
    {"<MinWert>", "kleinster zulaessiger Wert"},
    {"<AnzahlIndicesErwartet>", "Anzahl der erwarteten Indices"},
    {"<AnzahlIndicesAngegeben>", "Anzahl der angegebenen Indices"},
    {"<MaxKontextIndex>", "groesste zulaessige Instanznummer des Kontexts"},
    {"<KontextIndexAngegeben>", "angegebene Instanznummer des Kontexts"},
    {"<FalschWert>", "Wert fuer Nein"},
    {"<WahrWert>", "Wert fuer Ja"},
    {"<AnzahlNachkommastellen>", "Anzahl der Nachkommastellen"},
    {"<AnzahlNachkommastellenBis>", "hoechste Anzahl der Nachkommastellen"},
    {"<AnzahlVorkommastellen>", "Anzahl der Vorkommastellen"},
    {"<Nullen>", "Nullen der Nachkommastellen"},
    {"<NullWert>", "der Wert 0"},
    {"<Datumformat>", "Format des Datums"},
    {"<Datumsbereichsformat>", "Format des Datumsbereichs"},
    {"<DezimalTrenner>", "Dezimaltrenner"},
    {"<DezimalTrennerFalsch>", "unzulaessiger Dezimaltrenner"},
};

// Pairs of stored and run-time spelling, applied from top to bottom. Dollar signs belong to the
// match: '$<FeldPfadname>$' becomes '<fieldPathName>' and loses them, while '$<FeldSchluessel>$'
// becomes '$<fieldName>$' and keeps them. FeldName and FeldSchluessel end up with the same name.
// <DezimalTrenner> has no row of its own and is renamed only between a 0 and either 00 or
// <Nullen>, so a text using it elsewhere would keep the German name.
constexpr std::pair<std::string_view, std::string_view> kTranslations[] = {
    {"$<FeldName>.Wert$", "$<fieldName>.Value$"},
    {"$<FeldName>$", "$<fieldName>$"},
    {"$<FeldSchluessel>$", "$<fieldName>$"},
    {"$<FeldPfadname>$", "<fieldPathName>"},
    {"$<KontextName>$", "<groupName>"},
    {"<AnzahlIndicesAngegeben>", "<numberOfIndicesSpecified>"},
    {"<AnzahlIndicesErwartet>", "<numberOfIndicesExpected>"},
    {"<KontextIndexAngegeben>", "<groupIndexSpecified>"},
    {"<MaxKontextIndex>", "<maxGroupIndex>"},
    {"<MinLaenge>", "<minLength>"},
    {"<MaxLaenge>", "<maxLength>"},
    {"<MinWert>", "<minValue>"},
    {"<MaxWert>", "<maxValue>"},
    {"<AnzahlVorkommastellen>", "<numberOfDigitsBeforeDecimalPoint>"},
    {"<AnzahlNachkommastellen>", "<numberOfDecimalPlaces>"},
    {"<AnzahlNachkommastellenBis>", "<maxNumberOfDecimalPlaces>"},
    {"<WahrWert>", "<trueValue>"},
    {"<FalschWert>", "<falseValue>"},
    {"<Datumformat>", "<dateFormat>"},
    {"<Datumsbereichsformat>", "<timeIntervalFormat>"},
    {"0<DezimalTrenner>00", "0<decimalSeparator>00"},
    {"0<DezimalTrenner><Nullen>", "0<decimalSeparator><zeros>"},
    {"<DezimalTrennerFalsch>", "<decimalSeparatorInvalid>"},
    {"<NullWert>", "0"},
};

// Must equal the number of kRuntime rows, currently numbered 1 to 86. Adding a row 87 without
// raising this to 87 makes every load fail, and with it every lookup that needs the tables.
constexpr int32_t kRuntimeErrorCount = 86;
// Wildcard id: a text stored under it answers each nonzero id of its errorKey. It therefore has to
// be the only text of that key, which parseErrorTexts enforces.
constexpr int32_t kAllErrorIds = -1;

// Common prefix of the messages thrown while loading; lookup failures use their own wording.
const char kLoadError[] = "Fehler beim Initialisieren der Fehlertexte: ";

// Throws a plain std::runtime_error, which is not a ptree_error. The catch block in
// parseErrorTexts thus lets it through, and the prefix is not added a second time. Being noreturn,
// it can end a branch without a return after it.
[[noreturn]] void loadError(const std::string& grund) {
  throw std::runtime_error(kLoadError + grund);
}

// Tells a missing property apart from a malformed one. A missing one gives nullopt, which is how
// the parser recognises the kind of an entry; one that is present but not an integer throws a
// ptree_error, which parseErrorTexts turns into a load error.
std::optional<int32_t> optionalInt(const pt::ptree& entry, const char* name) {
  const auto child = entry.get_child_optional(name);
  if (!child) return std::nullopt;
  // The JSON writer stores numbers as quoted strings, so "601" is converted back to 601 here.
  return child->get_value<int32_t>();
}

// The process-wide maps and whether they are loaded.
struct Loaded {
  // Serialises loading only. Readers of the finished maps do not take it.
  std::mutex mutex;
  // Set once the maps are complete and never reset, so the maps must not be changed after it is
  // true.
  std::atomic<bool> done{false};
  // Written under the mutex before done is set, and read without it afterwards.
  ErrorTextTables tabellen;
};

// A function-local static is constructed on first use, and the language guarantees that this
// happens once even with several threads. It also makes the state usable from the initialisers of
// other static objects, whatever their order.
Loaded& geladen() {
  static Loaded instanz;
  return instanz;
}

// The one way the lookups reach the maps: loading comes first, so a returned reference points to
// complete tables. If loading throws, the exception passes to the caller of the lookup. The
// reference stays usable because the tables are static and are not modified after loading.
const ErrorTextTables& tabellen() {
  ladeFehlertexte();
  return geladen().tabellen;
}

}  // namespace

// Builds one tree with the arrays "formalErrors" and "parameters" and writes it as compact JSON.
// Placeholders stay in German here; they are renamed on the parsing side. The property names must
// match those read in parseErrorTexts.
std::string buildFormalErrorJson() {
  pt::ptree fehler;
  for (const Eintrag& eintrag : kEntries) {
    pt::ptree entry;
    // At most one of the two number properties is written, and kKeine falls through both branches.
    // The row for "zahlMitPlus" therefore has no number at all, instead of a 0 that the parser
    // would take for a real id.
    if (eintrag.art == Nummer::kRuntime) {
      entry.put("runtimeFormalError", eintrag.nummer);
    } else if (eintrag.art == Nummer::kFehlerId) {
      entry.put("feldTypVordefiniertFehlerId", eintrag.nummer);
    }
    // The only pointer of a row that may be null; entries without a kind, such as 66 to 85, are
    // written with an empty string.
    entry.put("fieldtype", eintrag.fieldtype ? eintrag.fieldtype : "");
    entry.put("errorKey", eintrag.errorKey);
    // Written empty for every entry, so the property exists in the JSON; the parser does not read
    // it.
    entry.put("description", "");
    entry.put("errorText", eintrag.errorText);
    // Children with an empty name are written by the JSON writer as elements of an array. The
    // entry is copied, so the local tree can be discarded with each pass.
    fehler.push_back(std::make_pair("", entry));
  }
  pt::ptree parameter;
  for (const Parameter& p : kParameter) {
    pt::ptree entry;
    entry.put("name", p.name);
    entry.put("replacement", p.replacement);
    parameter.push_back(std::make_pair("", entry));
  }
  pt::ptree root;
  root.add_child("formalErrors", fehler);
  root.add_child("parameters", parameter);

  std::ostringstream out;
  // Pins the stream to the classic locale, so that a global locale set by the host program does
  // not act on it. The reading stream in parseErrorTexts is treated the same way.
  out.imbue(std::locale::classic());
  // The false turns pretty printing off and gives output without indentation.
  pt::write_json(out, root, false);
  return out.str();
}

// Renames placeholders but fills in no values; that is left to whoever uses the text. For example
// "Der Wert <NullWert> sowie" becomes "Der Wert 0 sowie", the one case where a placeholder turns
// into fixed text. Text without known placeholders is returned as it was.
std::string uebersetzePlatzhalter(const std::string& text) {
  // This exact sentence, the text of runtime entry 86, gets the literal '$Feld$' in place of
  // '$<fieldName>$'. The test must come before the loop, which would otherwise rename <FeldName>.
  // It compares the whole string, so rewording entry 86 in the table without changing it here
  // silently sends that text through the normal renaming.
  if (text == "Das Feld '$<FeldName>$' enthält einen ungültigen Wert.") {
    return "Das Feld '$Feld$' enthält einen ungültigen Wert.";
  }
  std::string result = text;
  // Each pass works on the result of the one before, so a replacement must not contain a German
  // placeholder that a later row would match again.
  for (const auto& [german, runtime] : kTranslations) {
    result = kavo::util::replaceAll(result, german, runtime);
  }
  return result;
}

// Turns the JSON into the two maps and checks it on the way. Either a complete result is returned
// or a std::runtime_error is thrown; a partly filled result never leaves the function.
ErrorTextTables parseErrorTexts(const std::string& json) {
  ErrorTextTables result;
  // Counts accepted runtime entries. Since a repeated number throws before the increment, this
  // equals the number of distinct runtime numbers.
  int32_t runtimeCount = 0;
  // Covers invalid JSON, missing properties and numbers that cannot be converted, all of which
  // Boost reports as types derived from ptree_error.
  try {
    std::istringstream in(json);
    in.imbue(std::locale::classic());
    pt::ptree root;
    pt::read_json(in, root);
    for (const auto& [name, entry] : root.get_child("formalErrors")) {
      // Required in every entry, including those without a number: get without a default throws if
      // the property is missing. An empty string is accepted.
      const std::string key = entry.get<std::string>("errorKey");
      const std::string text = entry.get<std::string>("errorText");
      const std::optional<int32_t> fehlerId =
          optionalInt(entry, "feldTypVordefiniertFehlerId");
      const std::optional<int32_t> runtime =
          optionalInt(entry, "runtimeFormalError");
      // The id property is tested first, so an entry carrying both numbers would count only as an
      // id entry. An entry with neither is skipped without an error.
      if (fehlerId) {
        // Creates an empty inner map the first time a key is seen. Entries are grouped by errorKey
        // alone, without the field type, so "ungueltigeIBAN" collects the ids 601 to 604 in one
        // map.
        std::map<int32_t, std::string>& texte = result.keyTexts[key];
        // Checked before the wildcard rule, so a second -1 under the same key is reported as a
        // duplicate. The same id under two different keys is allowed.
        if (texte.count(*fehlerId) != 0) {
          loadError("Mehrmals verwendete feldTypVordefiniertFehlerId " +
                     std::to_string(*fehlerId));
        }
        // Keeps the wildcard exclusive whichever entry comes first: -1 is refused if the key
        // already has texts, and another id is refused if -1 is already there. With 601 stored, a
        // following -1 fails on the first half; with -1 stored, a following 601 fails on the
        // second. Without this rule the specific texts would be hidden, because the lookup tries
        // the wildcard first.
        if ((*fehlerId == kAllErrorIds && !texte.empty()) ||
            (*fehlerId != kAllErrorIds &&
             texte.count(kAllErrorIds) != 0)) {
          loadError(
              "feldTypVordefiniertFehlerId ERRORKEY_VERWENDET_KEINE_FEHLERIDS "
              "muß einziger Eintrag in der FehlerIdZuFehlertextMap sein");
        }
        texte[*fehlerId] = uebersetzePlatzhalter(text);
      } else if (runtime) {
        // Runtime numbers share one map across all field types, so they have to be unique in the
        // whole table.
        if (result.runtimeTexts.count(*runtime) != 0) {
          loadError("Mehrmals verwendeter runtimeFormalError " +
                    std::to_string(*runtime));
        }
        ++runtimeCount;
        result.runtimeTexts[*runtime] = uebersetzePlatzhalter(text);
      }
    }
  } catch (const pt::ptree_error& e) {
    // Rethrows parser errors as the same exception type as the other load errors, with the
    // parser's message after the common prefix.
    loadError(e.what());
  }
  // Catches a row added to or removed from the table without adjusting the expected count. It can
  // run only after the loop, when all entries have been seen.
  if (runtimeCount != kRuntimeErrorCount) {
    loadError("Nicht für alle RuntimeFormalErrorEnum ist ein Eintrag "
               "vorhanden.");
  }
  return result;
}

// Loads at most once with success, using a double-checked flag. It may be called early to meet
// table errors before the first lookup, and calling it again costs only an atomic read.
void ladeFehlertexte() {
  Loaded& zustand = geladen();
  // The acquire pairs with the release store below: a thread that sees true also sees the
  // completed maps, which is what permits reading them without the mutex.
  if (zustand.done.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(zustand.mutex);
  // A second look is needed because another thread may have finished loading while this one waited
  // for the mutex. Relaxed order is enough here, as the mutex already orders the accesses.
  if (zustand.done.load(std::memory_order_relaxed)) return;
  // Assigned only once parsing has succeeded. If it throws, the lock is released, done stays false
  // and the next call tries again.
  zustand.tabellen = parseErrorTexts(buildFormalErrorJson());
  // Has to follow the assignment; set any earlier, the flag would let other threads read maps that
  // are still being written.
  zustand.done.store(true, std::memory_order_release);
}

// Finds the text for a key and id. "ungueltigeIBAN" with 602 gives the text about the country
// code, and "ungueltigeEmail" gives its single text for any nonzero id. "ungueltigeIBAN" with 999
// throws, as does an unknown key.
std::string DefaultFehlerLookup::getFehlertext(const std::string& key,
                                               int32_t id) const {
  // Zero stands for no error and gives an empty text for any key, even an unknown one, without
  // loading the tables. An entry stored under id 0 could thus never be reached.
  if (id == 0) return "";
  const auto& keyTexts = tabellen().keyTexts;
  const auto texte = keyTexts.find(key);
  if (texte != keyTexts.end()) {
    // If a wildcard exists it is the only text of the key, so nothing more specific is passed over
    // by trying it first.
    const auto alle = texte->second.find(kAllErrorIds);
    if (alle != texte->second.end()) return alle->second;
    const auto text = texte->second.find(id);
    if (text != texte->second.end()) return text->second;
  }
  // Reached both when the key is unknown and when the key exists but lacks this id; the message
  // names the pair and does not say which was the case.
  throw std::runtime_error("Unbekannte Kombination aus errorKey '" + key +
                           "' und fehlerId '" + std::to_string(id) + "'\n");
}

// Finds the text of a runtime error by number alone, in a map separate from the ids of the other
// overload: 47 is valid here, while 601 throws although it exists as an id under "ungueltigeIBAN".
std::string DefaultFehlerLookup::getFehlertext(int32_t n) const {
  // As in the other overload, zero means no error and is answered before the tables are touched.
  if (n == 0) return "";
  const auto& runtimeTexts = tabellen().runtimeTexts;
  const auto text = runtimeTexts.find(n);
  if (text == runtimeTexts.end()) {
    throw std::runtime_error("Unbekannte fehlerId '" + std::to_string(n) +
                             "'\n");
  }
  return text->second;
}

// Shortens texts that begin with the field name, for callers that do not want it repeated. "Feld
// '$<fieldName>$': ungültige E-Mail-Adresse." becomes "ungültige E-Mail-Adresse.". Exceptions for
// unknown combinations pass through unchanged.
std::string UtilFehlerLookup::getFehlertext(const std::string& key,
                                            int32_t id) const {
  // The qualified name selects the base class version; an unqualified call with these arguments
  // would recurse into this method.
  std::string text = DefaultFehlerLookup::getFehlertext(key, id);
  // Compares at position 0 only, so it is a prefix test. "Das Datum im Feld ... (Erforderliches
  // Format: MM.JJ)." is left whole; searching for the colon without this test would cut it down to
  // "MM.JJ).". The empty text for id 0 also returns here.
  if (text.rfind("Feld", 0) != 0) return text;
  // The first colon ends the field part; later ones belong to the message, so "Ungültige IBAN: Die
  // Prüfziffernberechnung ..." keeps its own colon. This relies on the field name still being a
  // placeholder, since a filled-in name could contain a colon.
  const std::size_t colon = text.find(':');
  // The text for "testIDNummer" begins with the field but continues as a sentence without a colon,
  // and is returned whole.
  if (colon == std::string::npos) return text;
  const std::size_t start =
      text.find_first_not_of(kavo::util::kWhitespace, colon + 1);
  // If nothing but whitespace follows the colon there is no message left, and substr must not be
  // called with npos, which would throw.
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Gives all callers the same instance, created on the first call in a thread-safe way. The caller
// does not own it and must not delete it.
const DefaultFehlerLookup& defaultFehlerLookup() {
  static const DefaultFehlerLookup lookup;
  return lookup;
}

}  // namespace velkarrules_46_0

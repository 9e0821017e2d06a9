#include "rules/fieldtypes/darstellungs_kontext.h"

#include <string_view>

#include "util/string_utils.h"
#include "util/utf8_text.h"

namespace velkarrules_46_0 {
namespace {

using kavo::util::replaceAll;

bool enthaelt(const std::string& text, char c) {
  return text.find(c) != std::string::npos;
}

int32_t charCount(const std::string& text) {
  return static_cast<int32_t>(kavo::util::utf8Length(text));
}

// Whether a text of at most one byte is no part of a longer UTF-8 character.
bool isSingleCharacter(const std::string& text) {
  return text.empty() || static_cast<unsigned char>(text[0]) < 0x80;
}

[[noreturn]] void ungueltig(const std::string& meldung) {
  throw UngueltigeDarstellungsInformationException(meldung);
}

}  // namespace

std::string dezimalTrennerMuster(int index) {
  return index == 0 ? "\\." : ",";
}

DarstellungsKontext::DarstellungsKontext(
    char uebertragungsDezimalTrenner,
    const DarstellungsInformation& information, int32_t defaultJahr)
    : information_(information),
      uebertragungsDezimalTrenner_(uebertragungsDezimalTrenner),
      dezimalTrenner_(uebertragungsDezimalTrenner) {
  const std::string& datumTrenner = information_.getWert("DatumTrenner");
  const std::string& bereichTrenner =
      information_.getWert("DatumBereichTrenner");
  const std::string& reihenfolge = information_.getWert("DatumReihenfolge");
  if (istGegeben(reihenfolge)) {
    static const char* const kPermutations[] = {"JMT", "JTM", "MTJ",
                                                "MJT", "TMJ", "TJM"};
    bool bekannt = false;
    for (const char* p : kPermutations) bekannt = bekannt || reihenfolge == p;
    if (!bekannt) {
      ungueltig("Ungueltige Reihenfolge '" + reihenfolge +
                "' fuer Datumsbestandteile.");
    }
    for (char c : reihenfolge) {
      darstellung_.reihenfolge.push_back(partForOrder(c));
    }
  }
  const std::string& nullenOptional =
      information_.getWert("DatumNullenOptional");
  darstellung_.datumTrenner = datumTrenner;
  darstellung_.datumBereichTrenner = bereichTrenner;
  darstellung_.nullenOptional = nullenOptional == "j";
  darstellung_.defaultJahr = defaultJahr;

  if (istGegeben(nullenOptional) && nullenOptional != "j" &&
      nullenOptional != "n") {
    ungueltig("Schluessel 'DatumNullenOptional' hat unzulaessigen Wert '" +
              nullenOptional + "'");
  }
  if (istGegeben(datumTrenner)) {
    if (datumTrenner == " ") {
      ungueltig("Datumstrenner darf nicht das Leerzeichen sein");
    }
    // Dates are cut at single bytes, so a separator is one byte long, and a
    // character of its own.
    if (datumTrenner.size() > 1 || !isSingleCharacter(datumTrenner)) {
      ungueltig("Datumstrenner darf nur ein Zeichen umfassen ('" +
                datumTrenner + "')");
    }
    // A format letter, the quote of the format language or a digit would be
    // read back as part of the date.
    if (std::string_view("dMyHms'0123456789").find(datumTrenner[0]) !=
        std::string_view::npos) {
      ungueltig("Datumstrenner darf kein Formatzeichen und keine Ziffer sein ('" +
                datumTrenner + "')");
    }
  }
  if (istGegeben(bereichTrenner)) {
    if (bereichTrenner.size() != 1 || !isSingleCharacter(bereichTrenner)) {
      ungueltig("DatumsBereichtrenner darf nur ein Zeichen umfassen");
    }
    // A digit would cut a range inside one of its dates.
    if (bereichTrenner[0] >= '0' && bereichTrenner[0] <= '9') {
      ungueltig("DatumsBereichtrenner darf keine Ziffer sein ('" +
                bereichTrenner + "')");
    }
  }
  const bool none = !istGegeben(datumTrenner) &&
                      !istGegeben(bereichTrenner) &&
                      darstellung_.reihenfolge.empty();
  const bool alle = istGegeben(datumTrenner) && istGegeben(bereichTrenner) &&
                    !darstellung_.reihenfolge.empty();
  if (!none && !alle) {
    ungueltig(
        "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' "
        "oder 'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die "
        "anderen Schluessel auch ein Wert spezifiziert werden.");
  }
  if (darstellung_.nullenOptional &&
      (!istGegeben(datumTrenner) || datumTrenner.empty())) {
    ungueltig("DatumNullenOptional gewaehlt, aber keinen DatumTrenner "
              "spezifiziert.");
  }
  if (istGegeben(datumTrenner) && datumTrenner == bereichTrenner) {
    ungueltig("DatumTrenner und DatumBereichTrenner muessen verschieden sein.");
  }
  if (information_.hatEintrag("DezimalTrenner")) {
    const std::string& trenner = information_.getWert("DezimalTrenner");
    if (trenner != "." && trenner != ",") {
      ungueltig("Ungueltiger Dezimaltrenner '" + trenner +
                "' in Darstellungsinformation.");
    }
    dezimalTrenner_ = trenner[0];
    hatDezimalTrenner_ = true;
  }
  wertWahr_ = information_.getWert("WertWahr");
  wertFalsch_ = information_.getWert("WertFalsch");
  konvertiereSteuernummer_ =
      information_.getWert("KonvertiereSteuernummer") == "j";
  konvertiereEnumerationen_ =
      information_.getWert("KonvertiereEnumerationen") == "j";
}

const std::string& DarstellungsKontext::getWert(
    const std::string& schluessel) const {
  return information_.getWert(schluessel);
}

bool DarstellungsKontext::showsFormatUnchanged(
    const std::string& format) const {
  return information_.istLeer() || format.find("HH") != std::string::npos ||
         (darstellung_.reihenfolge.empty() && !darstellung_.nullenOptional);
}

std::string DarstellungsKontext::getDarstellungsFormat(
    const std::string& format) const {
  if (showsFormatUnchanged(format)) return format;
  std::string trenner;
  if (istGegeben(darstellung_.datumTrenner)) {
    trenner = darstellung_.datumTrenner;
  } else {
    for (char c : format) {
      if (c != 'd' && c != 'M' && c != 'y') {
        trenner = std::string(1, c);
        break;
      }
    }
  }
  if (darstellung_.reihenfolge.empty()) return ohneFuehrendeNullen(format);
  std::string result;
  bool erster = true;
  for (const DatumsTeil& teil : darstellung_.reihenfolge) {
    if (!enthaelt(format, teil.letter)) continue;
    if (!erster) result += trenner;
    erster = false;
    if (teil == teilJahr()) {
      result += "yyyy";
    } else if (teil == teilMonat()) {
      result += darstellung_.nullenOptional ? "M" : "MM";
    } else {
      result += darstellung_.nullenOptional ? "d" : "dd";
    }
  }
  return result;
}

bool DarstellungsKontext::brauchtSchlusspunkt(const std::string& format) const {
  const auto& reihenfolge = darstellung_.reihenfolge;
  return darstellung_.datumTrenner == "." && hatTagUndMonatOhneJahr(format) &&
         reihenfolge.size() == 3 &&
         (reihenfolge[0] == teilTag() || reihenfolge[2] == teilMonat());
}

std::string DarstellungsKontext::getDatumBereichTrenner(
    const std::string& trenner) const {
  return istGegeben(darstellung_.datumBereichTrenner)
             ? darstellung_.datumBereichTrenner
             : trenner;
}

std::string DarstellungsKontext::konvertiere(const std::string& wert,
                                             const std::string& fromFormat,
                                             const std::string& toFormat,
                                             bool teilbekannt,
                                             int32_t jahr) const {
  DatumWertFormat quelle{wert, fromFormat};
  std::vector<DatumsTeil> unbekannt;
  if (teilbekannt) ersetzeUnbekannteTeile(quelle, unbekannt);
  DatumWertFormat ziel{formatiereUm(quelle, toFormat, jahr), toFormat};
  stelleUnbekannteTeileWiederHer(ziel, unbekannt);
  return ziel.datum;
}

std::string DarstellungsKontext::konvertiereDatumInDarstellungsform(
    const std::string& wert, const std::string& format,
    bool teilbekannt) const {
  if (information_.istLeer()) return wert;
  return konvertiere(wert, format, getDarstellungsFormat(format), teilbekannt,
                     darstellung_.defaultJahr);
}

std::string DarstellungsKontext::konvertiereDatumInUebertragungsform(
    const std::string& wert, const std::string& format,
    bool teilbekannt) const {
  if (information_.istLeer()) return wert;
  return konvertiere(wert, getDarstellungsFormat(format), format, teilbekannt,
                     darstellung_.defaultJahr);
}

std::string DarstellungsKontext::konvertiereDatumBereichInDarstellungsform(
    const std::string& wert, const std::string& format,
    const std::string& trenner, int32_t jahreswechsel) const {
  if (information_.istLeer()) return wert;
  const auto [start, ende] = teileDatumBereich(wert, trenner);
  const auto [startYear, endYear] =
      bestimmeBereichsJahre(format, start, ende, jahreswechsel,
                            darstellung_.defaultJahr,
                            brauchtSchlusspunkt(format));
  const std::string anzeige = getDarstellungsFormat(format);
  return konvertiere(start, format, anzeige, false, startYear) +
         getDatumBereichTrenner(trenner) +
         konvertiere(ende, format, anzeige, false, endYear);
}

std::string DarstellungsKontext::konvertiereDatumBereichInUebertragungsform(
    const std::string& wert, const std::string& format,
    const std::string& trenner, int32_t jahreswechsel) const {
  if (information_.istLeer()) return wert;
  const std::string anzeige = getDarstellungsFormat(format);
  const auto [start, ende] =
      teileDatumBereich(wert, getDatumBereichTrenner(trenner));
  const auto [startYear, endYear] =
      bestimmeBereichsJahre(anzeige, start, ende, jahreswechsel,
                            darstellung_.defaultJahr,
                            brauchtSchlusspunkt(anzeige));
  return konvertiere(start, anzeige, format, false, startYear) + trenner +
         konvertiere(ende, anzeige, format, false, endYear);
}

int32_t DarstellungsKontext::getMaxLaengeDatum(const std::string& format) const {
  std::string anzeige = getDarstellungsFormat(format);
  if (brauchtSchlusspunkt(anzeige)) anzeige += ".";
  anzeige = mitFuehrendenNullen(anzeige);
  return charCount(replaceAll(anzeige, "'", ""));
}

int32_t DarstellungsKontext::getMinLaengeDatum(const std::string& format) const {
  return charCount(replaceAll(getDarstellungsFormat(format), "'", ""));
}

int32_t DarstellungsKontext::getMaxLaengeDatumBereich(
    const std::string& format, const std::string& trenner) const {
  return 2 * getMaxLaengeDatum(format) +
         charCount(getDatumBereichTrenner(trenner));
}

int32_t DarstellungsKontext::getMinLaengeDatumBereich(
    const std::string& format, const std::string& trenner) const {
  return 2 * getMinLaengeDatum(format) +
         charCount(getDatumBereichTrenner(trenner));
}

}  // namespace velkarrules_46_0

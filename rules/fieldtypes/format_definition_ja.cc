/*
 * Checks, converts and orders fields that hold one fixed yes text, or either a yes or a no text.
 * The constructors take the transfer texts from the record and publish them as properties. The
 * check compares with the display text where one is given, while the ordering knows just the
 * transfer texts, so values must be converted back before they are compared.
 */
#include "rules/fieldtypes/format_definition_ja.h"

#include <algorithm>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/formal_error_report.h"
#include "rules/fieldtypes/format_hilfen.h"
#include "util/string_utils.h"

namespace velkarrules_46_0 {
namespace {

using kavo::util::replaceAll;

// The display setting when it is given, else the transfer text.
const std::string& displayOr(const std::string& anzeige,
                             const std::string& transferText) {
  // The result refers to one of the two arguments, so both must live as long as the caller uses
  // it.
  return istGegeben(anzeige) ? anzeige : transferText;
}

// Counts bytes, not characters: in UTF-8 a text with one umlaut is one longer than it looks.
int32_t byteLength(const std::string& text) {
  return static_cast<int32_t>(text.size());
}

}  // namespace

FormatDefinitionJa::FormatDefinitionJa(const FormatSatzJa& satz)
    : wertWahr_(rowText(satz.WertWahr)) {
  setProperty("MinLaenge", byteLength(wertWahr_));
  setProperty("MaxLaenge", byteLength(wertWahr_));
  setProperty("Feldtyp", std::string("Ja"));
  setProperty("WertWahr", wertWahr_);
}

int32_t FormatDefinitionJa::validate(const FeldPruefKontext& kontext,
                                     const IMetaDataValidierung*) const {
  const std::string& erwartet =
      displayOr(formatKontext(kontext).getWertWahr(), wertWahr_);
  // The match is exact: case and blanks count, and an empty value fails unless the expected text
  // is itself empty.
  if (kontext.getWert() == erwartet) return 0;
  return meldeFormatFehler("feldJaFalsch", 50, kontext,
                           {{"<trueValue>", erwartet}});
}

std::string FormatDefinitionJa::konvertiere(
    const std::string& wert, const DarstellungsKontext& darstellung,
    bool zurDarstellung, IDefdatenSteuernummer*) const {
  const std::string& anzeige = darstellung.getWertWahr();
  // An empty value means the box is not ticked and must stay empty in both directions.
  if (wert.empty() || !istGegeben(anzeige)) return wert;
  return zurDarstellung ? anzeige : wertWahr_;
}

int32_t FormatDefinitionJa::vergleiche(const std::string&,
                                       const std::string&) const {
  // A valid field can hold just one text, so there is nothing to order.
  return 0;
}

FormatDefinitionJaNein::FormatDefinitionJaNein(const FormatSatzJaNein& satz)
    : wertWahr_(rowText(satz.WertWahr)),
      wertFalsch_(rowText(satz.WertFalsch)) {
  setProperty("MinLaenge",
                   std::min(byteLength(wertWahr_), byteLength(wertFalsch_)));
  setProperty("MaxLaenge",
                   std::max(byteLength(wertWahr_), byteLength(wertFalsch_)));
  setProperty("Feldtyp", std::string("JaNein"));
  setProperty("WertWahr", wertWahr_);
  setProperty("WertFalsch", wertFalsch_);
}

int32_t FormatDefinitionJaNein::validate(const FeldPruefKontext& kontext,
                                         const IMetaDataValidierung*) const {
  const DarstellungsKontext& darstellung = formatKontext(kontext);
  // The two texts fall back separately: with a display yes text alone, the transfer no text is
  // still expected.
  const std::string& ja = displayOr(darstellung.getWertWahr(), wertWahr_);
  const std::string& nein =
      displayOr(darstellung.getWertFalsch(), wertFalsch_);
  const std::string& wert = kontext.getWert();
  if (wert == ja || wert == nein) return 0;
  return meldeFormatFehler("feldJaNeinFalsch", 49, kontext,
                           {{"<trueValue>", ja}, {"<falseValue>", nein}});
}

std::string FormatDefinitionJaNein::konvertiere(
    const std::string& wert, const DarstellungsKontext& darstellung,
    bool zurDarstellung, IDefdatenSteuernummer*) const {
  if (wert.empty()) return wert;
  const std::string& ja = darstellung.getWertWahr();
  const std::string& nein = darstellung.getWertFalsch();
  std::string result = wert;
  if (zurDarstellung) {
    // Both tests look at the original `wert`, not at `result`. If the display texts were the
    // transfer texts swapped, a converted yes would otherwise be turned straight back.
    if (istGegeben(ja) && wert == wertWahr_) result = ja;
    if (istGegeben(nein) && wert == wertFalsch_) result = nein;
  } else {
    // The value equals the display text as a whole here, so the replacement exchanges all of it. A
    // value that matches neither text passes unchanged, and the check can still report it.
    if (istGegeben(ja) && wert == ja) result = replaceAll(result, ja, wertWahr_);
    if (istGegeben(nein) && wert == nein) {
      result = replaceAll(result, nein, wertFalsch_);
    }
  }
  return result;
}

int32_t FormatDefinitionJaNein::vergleiche(const std::string& a,
                                           const std::string& b) const {
  // With yes in `a` and no in `b` this gives 0 - 1 = -1; two yes texts give 0.
  return (b == wertWahr_ ? 1 : 0) - (a == wertWahr_ ? 1 : 0);
}

}  // namespace velkarrules_46_0

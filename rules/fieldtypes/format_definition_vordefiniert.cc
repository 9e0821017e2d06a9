/*
 * Checks, converts and compares values of fields whose type is given by name, leaving the type's
 * own rules to feldtyp_. A check runs the verifier first and looks up a key for its error id;
 * validate reports that key, while pruefeWert just returns 1. E-mail values that the verifier
 * accepts then go through a length check in validate. An id without a usable key ends in an
 * exception instead of a report.
 */
#include "rules/fieldtypes/format_definition_vordefiniert.h"

#include <stdexcept>

#include "rules/fieldtypes/formal_error_report.h"
#include "rules/fieldtypes/format_hilfen.h"
#include "util/string_utils.h"

namespace velkarrules_46_0 {

using kavo::util::replaceAll;

FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(
    const FormatSatzVordefiniert& satz)
    : FormatDefinitionVordefiniert(satz.MinLaenge, satz.MaxLaenge,
                                   rowText(satz.typName)) {}

FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(
    int32_t minLaenge, int32_t maxLaenge, const std::string& typName)
    : typName_(typName),
      minLaenge_(minLaenge),
      maxLaenge_(maxLaenge),
      feldtyp_(typName),
      istEMail_(typName == "EMail") {
  setProperty("MinLaenge", minLaenge);
  setProperty("MaxLaenge", maxLaenge);
  setProperty("Feldtyp", typName);
}

void FormatDefinitionVordefiniert::unsupported() const {
  throw std::runtime_error(
      replaceAll("Der vordefinierte Feldtyp '%s' wird nicht unterstuetzt.",
                 "%s", typName_));
}

int32_t FormatDefinitionVordefiniert::validate(
    const FeldPruefKontext& kontext, const IMetaDataValidierung*) const {
  const PruefErgebnis ergebnis = feldtyp_.pruefeKontext(kontext);
  // Without a verifier run there is no error id to look up, so the result is handed on as it is.
  if (!ergebnis.verifierGelaufen) return ergebnis.ergebnis;
  const int32_t id = ergebnis.fehlerId;
  // The length bounds are applied to e-mail types alone, and after the verifier has accepted the
  // value.
  if (id == 0) return istEMail_ ? pruefeLaenge(kontext) : 0;
  const std::string key = feldtyp_.getFehlerKey(id);
  if (key.empty() || key == "null") unsupported();
  return meldeFormatFehler(key, getFehlertextZuFehlerId(key, id), kontext);
}

int32_t FormatDefinitionVordefiniert::pruefeLaenge(
    const FeldPruefKontext& kontext) const {
  const int32_t laenge = valueLength(kontext.getWert());
  // Bounds below 1, such as the -1 of the rule language, switch a test off. With a minimum of 6,
  // five code points are reported as too short and six pass.
  if (minLaenge_ > 0 && laenge < minLaenge_) {
    return meldeFormatFehler("stringZuKurz", 46, kontext,
                             {{"<minLength>", std::to_string(minLaenge_)}});
  }
  if (maxLaenge_ >= 1 && laenge > maxLaenge_) {
    return meldeFormatFehler("stringZuLang", 47, kontext,
                             {{"<maxLength>", std::to_string(maxLaenge_)}});
  }
  return 0;
}

int32_t FormatDefinitionVordefiniert::pruefeWert(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  const PruefErgebnis ergebnis = feldtyp_.pruefe(wert, defdaten);
  if (!ergebnis.verifierGelaufen) return ergebnis.ergebnis;
  // An accepted value ends here; the length bounds play no part, even for e-mail types.
  if (ergebnis.fehlerId == 0) return 0;
  const std::string key = feldtyp_.getFehlerKey(ergebnis.fehlerId);
  if (key.empty() || key == "null") unsupported();
  return 1;
}

std::string FormatDefinitionVordefiniert::konvertiere(
    const std::string& wert, const DarstellungsKontext& darstellung,
    bool zurDarstellung, IDefdatenSteuernummer* defdaten) const {
  return feldtyp_.konvertiere(wert, darstellung, zurDarstellung, defdaten)
      .wert;
}

int32_t FormatDefinitionVordefiniert::vergleiche(const std::string& a,
                                                 const std::string& b) const {
  return equalsIgnoringCase(a, b);
}

}  // namespace velkarrules_46_0

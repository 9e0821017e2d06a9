#include "rules/fieldtypes/formal_error_report.h"

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/formal_error_texts.h"
#include "rules/runtime/daten.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/identifier.h"
#include "util/string_utils.h"

namespace velkarrules_46_0 {

using kavo::util::replaceAll;

const DarstellungsKontext& formatKontext(const FeldPruefKontext& kontext) {
  if (kontext.getDarstellungsKontext() != nullptr) {
    return *kontext.getDarstellungsKontext();
  }
  static const DarstellungsKontext noSettings(
      ',', DarstellungsInformation(), 2000);
  return noSettings;
}

int32_t trageFormalenFehlerEin(IErgebnis* ergebnis,
                               const std::string& fehlerKey,
                               const IIdentifier* identifier,
                               const std::string& text, bool nurPruefen) {
  if (!nurPruefen && ergebnis != nullptr && identifier != nullptr) {
    const IdentifierSet referenziert{identifier};
    const IdentifierSet leer;
    ergebnis->addFehler("formalePruefung", fehlerKey, *identifier, text,
                        WERT_FEHLER, referenziert, leer, leer);
  }
  return fehlerKey == "testIDNummer" ? 2 : 1;
}

int32_t meldeFormatFehler(const std::string& fehlerKey, const std::string& text,
                          const FeldPruefKontext& kontext,
                          const ErrorTextParameters& parameter) {
  std::string done = text;
  for (const auto& [platzhalter, wert] : parameter) {
    done = replaceAll(done, platzhalter, wert);
  }
  return trageFormalenFehlerEin(
      kontext.getErgebnis(), fehlerKey, kontext.getIdentifier(),
      ersetzeFeldName(done, kontext), kontext.isNurPruefen());
}

int32_t meldeFormatFehler(const std::string& fehlerKey, int32_t textNumber,
                          const FeldPruefKontext& kontext,
                          const ErrorTextParameters& parameter) {
  return meldeFormatFehler(fehlerKey, getFormalFehlertext(textNumber), kontext,
                           parameter);
}

std::string getFeldPfad(const FeldPruefKontext& kontext) {
  if (kontext.getDaten() == nullptr || kontext.getIdentifier() == nullptr) {
    return "";
  }
  return kontext.getDaten()->getPfad(*kontext.getIdentifier());
}

std::string ersetzeFeldName(const std::string& text,
                            const FeldPruefKontext& kontext) {
  if (text.find("<fieldName>") == std::string::npos) return text;
  return replaceAll(text, "<fieldName>", getFeldPfad(kontext));
}

std::string ersetzeFeldPlatzhalter(const std::string& text,
                                   const FeldPruefKontext& kontext) {
  const std::string withValue =
      replaceAll(text, "$Feld.Wert$", kontext.getWert());
  if (withValue.find("$Feld$") == std::string::npos) return withValue;
  return replaceAll(withValue, "$Feld$", "$" + getFeldPfad(kontext) + "$");
}

std::string getFormalFehlertext(int32_t nummer) {
  return defaultFehlerLookup().getFehlertext(nummer);
}

std::string getFehlertextZuFehlerId(const std::string& fehlerKey,
                                    int32_t fehlerId) {
  return defaultFehlerLookup().getFehlertext(fehlerKey, fehlerId);
}

}  // namespace velkarrules_46_0

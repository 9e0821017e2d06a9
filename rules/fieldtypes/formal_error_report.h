#ifndef KAVO_RULES_FIELDTYPES_FORMAL_ERROR_REPORT_H_
#define KAVO_RULES_FIELDTYPES_FORMAL_ERROR_REPORT_H_

// The one way the field types report a formal error: the text is looked up
// or given, its placeholders are replaced by the error's parameters and
// then "<fieldName>" by the field's path, and the finished text is reported
// to the check context's result.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/runtime/feld_pruef_kontext.h"

namespace velkarrules_46_0 {

// The parameters of a formal error text: each placeholder (for example
// "<minLength>") with its value, replaced in this order.
using ErrorTextParameters = std::vector<std::pair<std::string, std::string>>;

// Reports the formal error `fehlerKey` with the runtime formal error text
// `textNumber` (see getFormalFehlertext) and its parameters. Returns what
// trageFormalenFehlerEin returns.
int32_t meldeFormatFehler(const std::string& fehlerKey, int32_t textNumber,
                          const FeldPruefKontext& kontext,
                          const ErrorTextParameters& parameter = {});

// The same with a text of its own (a field's error text, a predefined type's
// error text, a conversion's error text).
int32_t meldeFormatFehler(const std::string& fehlerKey, const std::string& text,
                          const FeldPruefKontext& kontext,
                          const ErrorTextParameters& parameter = {});

// The report step beneath meldeFormatFehler: unless `nurPruefen`, adds the
// finished `text` to `ergebnis` under rule "formalePruefung" with
// `fehlerKey` as error id, kategorie WERT_FEHLER and a reference set holding
// only `identifier` (nothing is added when `ergebnis` or `identifier` is
// null). Returns 2 for the key "testIDNummer", else 1, whether reported or
// not.
int32_t trageFormalenFehlerEin(IErgebnis* ergebnis,
                               const std::string& fehlerKey,
                               const IIdentifier* identifier,
                               const std::string& text, bool nurPruefen);

// The display context of `kontext`, or a process-wide context without
// settings (transfer decimal separator ',', year 2000) when it has none.
const DarstellungsKontext& formatKontext(const FeldPruefKontext& kontext);

// The path text of the context's identifier as its input data writes it; ""
// without data or identifier.
std::string getFeldPfad(const FeldPruefKontext& kontext);

// Every "<fieldName>" replaced by getFeldPfad.
std::string ersetzeFeldName(const std::string& text,
                            const FeldPruefKontext& kontext);

// Every "$Feld.Wert$" replaced by the value, then every "$Feld$" by "$" +
// getFeldPfad + "$" (the placeholders of a field's own error text).
std::string ersetzeFeldPlatzhalter(const std::string& text,
                                   const FeldPruefKontext& kontext);

// The text of a runtime formal error number (0: ""); unknown numbers raise
// the lookup error of the formal error table.
std::string getFormalFehlertext(int32_t nummer);

// The text of a predefined type's error (id 0: "").
std::string getFehlertextZuFehlerId(const std::string& fehlerKey,
                                    int32_t fehlerId);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAL_ERROR_REPORT_H_

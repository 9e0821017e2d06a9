#ifndef KAVO_RULES_FIELDTYPES_FORMAT_TEST_SUPPORT_H_
#define KAVO_RULES_FIELDTYPES_FORMAT_TEST_SUPPORT_H_

// A check of one value that records what a format reported, for the tests
// of the formal checks, over the runtime's fakes.

#include <cstdint>
#include <string>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/runtime/feld_pruef_kontext.h"
#include "rules/runtime/format_definition.h"
#include "rules/runtime/testing/runtime_fakes.h"

namespace velkarrules_46_0::testing {

// What one check of a value gave.
struct CheckOutcome {
  int32_t ergebnis;
  std::string key;   // "" when nothing was reported
  std::string text;
};

// Checks `wert` against `format` for field "F" (path "/F") with the given
// display context, the way the check command does.
inline CheckOutcome pruefe(const IFormatDefinition& format,
                           const std::string& wert,
                           const DarstellungsKontext& darstellung) {
  static const TestIdentifier identifier("F");
  TestDaten daten;
  TestErgebnis ergebnis;
  const FeldPruefKontext kontext(wert, &identifier, &ergebnis, false,
                                 &darstellung, nullptr, nullptr, &daten);
  CheckOutcome pruefung{format.validate(kontext, nullptr), "", ""};
  if (!ergebnis.meldungen.empty()) {
    pruefung.key = ergebnis.meldungen.front().fehlerId;
    pruefung.text = ergebnis.meldungen.front().text;
  }
  return pruefung;
}

// A display context with transfer separator ',', year 2018 and `information`.
inline DarstellungsKontext contextWith(
    const DarstellungsInformation& information = DarstellungsInformation()) {
  return DarstellungsKontext(',', information, 2018);
}

}  // namespace velkarrules_46_0::testing

#endif  // KAVO_RULES_FIELDTYPES_FORMAT_TEST_SUPPORT_H_

#ifndef KAVO_RULES_FIELDTYPES_EWAZ_VERIFIER_H_
#define KAVO_RULES_FIELDTYPES_EWAZ_VERIFIER_H_

// Verifier of the file reference numbers of assessed (unit) values
// ("EinheitswertAktenzeichen"): 13 to 19 digits in transfer form, a Land
// display form written as digits with optional separators followed by "@"
// and the Land abbreviation. The Land table, the display masks and the
// tax-office sets are built in; the host confirms Land abbreviations, may
// accept further tax offices and checks the Laender whose reference number
// is a tax number.

#include <cstdint>
#include <string>

#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

// The regular expression of a display mask: "Z" a digit, "B" an upper-case
// letter, "-" an optional blank, "/", "." or "-", digits, "@" and "|" as
// they are. Any other character raises std::domain_error.
std::string maskAsPattern(const std::string& maske);

// Whether the tax office `finanzamt` is in the built-in set of file
// reference numbers of the Land code `land` (a code without set has none).
bool istAktenzeichenFinanzamt(int32_t land, int32_t finanzamt);

// Every operation raises std::invalid_argument "Der Parameter
// IDefdatenSteuernummer ist nullptr." without definitions. Error ids: 1601
// malformed for its Land, 1602 tax office not accepted, 1606 wrong kind
// digit, 1603 wrong check digit. Stateless.
class EWAzVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kMuster = 1601;
  static constexpr int32_t kFinanzamt = 1602;
  static constexpr int32_t kPruefziffer = 1603;
  static constexpr int32_t kArt = 1606;

  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
  // Display form ("ZZZ-ZZZ-...@BY") to transfer form; a text that does not
  // fit its Land's mask, or names a Land that the table or the host does
  // not know, comes back with "Sie haben ein ungültiges Aktenzeichen
  // angegeben.".
  Konvertierung zuTransferform(const std::string& wert,
                               IDefdatenSteuernummer* defdaten) const override;
  // Transfer form to the display form without separators; an invalid
  // number comes back unchanged with "Konvertiere nur gültige
  // Aktenzeichen. " and the error text.
  Konvertierung zuOberflaechenform(
      const std::string& wert, IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_EWAZ_VERIFIER_H_

#ifndef KAVO_RULES_FIELDTYPES_STEUERNUMMER_VERIFIER_H_
#define KAVO_RULES_FIELDTYPES_STEUERNUMMER_VERIFIER_H_

// Verifiers of the 13-digit tax number in transfer form, the federal tax
// office's tax number and the four-digit tax-office number. The Land rules
// (layouts, check-digit methods, tax offices, excluded numbers) come from the
// host's IDefdatenSteuernummer; without it only the pattern is checked.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "rules/fieldtypes/regex_pattern.h"
#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

// Error ids of the tax-number check.
inline constexpr int32_t kSteuernummerMuster = 1001;       // not 13 digits
inline constexpr int32_t kSteuernummerFinanzamt = 1002;    // unknown office
inline constexpr int32_t kSteuernummerBezirk = 1003;       // district 0
inline constexpr int32_t kSteuernummerNegativ = 1004;      // excluded
inline constexpr int32_t kSteuernummerPruefziffer = 1005;  // check digit

// The transfer form of a tax number, "([0-9]{2})([0-9]{2})0[0-9]{8}": groups
// 1 and 2 form the tax-office number. Compiled once per process.
const RegexPattern& steuernummerPattern();

// The check shared by tax numbers, federal tax numbers and file reference
// numbers: `wert` must match `muster`, whose groups 1 and 2 (when present)
// form the tax-office number handed to the host; then the tax-office flag,
// the district, the excluded patterns and the check digit of the host's
// method. 0 without definitions. Host values that do not fit the number
// (district length, factor and summand counts) give 1003 or 1005. An
// excluded pattern that does not compile raises std::runtime_error.
int32_t checkSteuernummerGeneral(const std::string& wert,
                                    IDefdatenSteuernummer* defdaten,
                                    const RegexPattern& muster,
                                    bool taxOfficeValid);

// "Steuernummer". Holds a lock-guarded cache of the compiled display
// patterns of the Laender met, kept for the life of the verifier.
class SteuernummerVerifier : public IFeldtypVordefiniert {
 public:
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
  // "FFF/BBB/UUUUP@LL" style display text to the 13 digits; a text that
  // does not fit the Land's layout gives the error text
  // "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer
  // angegeben.". Without definitions raises std::runtime_error.
  Konvertierung zuTransferform(const std::string& wert,
                               IDefdatenSteuernummer* defdaten) const override;
  // The 13 digits to the Land's display form followed by "@" and the Land
  // code; an invalid number comes back unchanged with an error text.
  // Without definitions raises std::runtime_error.
  Konvertierung zuOberflaechenform(
      const std::string& wert, IDefdatenSteuernummer* defdaten) const override;

 private:
  const RegexPattern& anzeigeMuster(const std::string& muster) const;

  mutable std::mutex mutex_;
  mutable std::map<std::string, RegexPattern> anzeigeMuster_;
};

// "Bundessteuernummer": the tax number of the federal tax office 9116;
// error id 301. Every value is valid without definitions.
class BundessteuernummerVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kUngueltig = 301;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

// "Bundesfinanzamtsnummer": four digits (201) that the host knows as a tax
// office (202). Every value is valid without definitions.
class BundesfinanzamtsnummerVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kMuster = 201;
  static constexpr int32_t kUnbekannt = 202;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_STEUERNUMMER_VERIFIER_H_

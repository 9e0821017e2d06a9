#ifndef KAVO_RULES_FIELDTYPES_SHORT_DATE_VERIFIER_H_
#define KAVO_RULES_FIELDTYPES_SHORT_DATE_VERIFIER_H_

// Verifiers of the short dates "MM.JJ" and "TT.MM.JJ"; error id 401 for any
// fault. Stateless.

#include <cstdint>
#include <string>

#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

inline constexpr int32_t kKurzdatumUngueltig = 401;

// "DATUM_MMJJ": month 01 to 12, any two-digit year.
class DatumMMJJVerifier : public IFeldtypVordefiniert {
 public:
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

// "DATUM_TTMMJJ": a calendar day; 29 February exactly in the years
// divisible by 4 (00 included).
class DatumTTMMJJVerifier : public IFeldtypVordefiniert {
 public:
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_SHORT_DATE_VERIFIER_H_

#ifndef KAVO_RULES_FIELDTYPES_IDNR_VERIFIER_H_
#define KAVO_RULES_FIELDTYPES_IDNR_VERIFIER_H_

#include <cstdint>
#include <string>

#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

// "IDNr": the eleven-digit tax identification number. 703 not 11
// characters, 701 not all digits, 702 digit distribution of the first ten
// digits broken, 704 wrong check digit (ISO 7064 MOD 11,10), 705 a test
// number (first digit 0; reported under "testIDNummer"). Stateless.
class IdNrVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kZeichen = 701;
  static constexpr int32_t kDistribution = 702;
  static constexpr int32_t kLaenge = 703;
  static constexpr int32_t kPruefziffer = 704;
  static constexpr int32_t kTestnummer = 705;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_IDNR_VERIFIER_H_

#ifndef KAVO_RULES_FIELDTYPES_BANK_VERIFIER_H_
#define KAVO_RULES_FIELDTYPES_BANK_VERIFIER_H_

// Verifiers of bank account numbers (IBAN, with the MOD 97-10 check of its
// check digits) and bank identifier codes (BIC). Stateless; they need no
// host definitions and do not convert.

#include <cstdint>
#include <string>

#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

// "IBAN": 601 malformed, 602 country not supported (case-sensitive), 603
// not the country's structure (or a German account number of zeros), 604
// wrong check digits.
class IBANVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kMuster = 601;
  static constexpr int32_t kLand = 602;
  static constexpr int32_t kLandesMuster = 603;
  static constexpr int32_t kPruefziffer = 604;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

// "BIC": 101 not 8 or 11 letters and digits in the BIC layout, 102 country
// not supported (case-sensitive).
class BICVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kMuster = 101;
  static constexpr int32_t kLand = 102;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_BANK_VERIFIER_H_

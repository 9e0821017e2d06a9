#ifndef KAVO_RULES_FIELDTYPES_USTIDNR_VERIFIER_H_
#define KAVO_RULES_FIELDTYPES_USTIDNR_VERIFIER_H_

// Verifiers of VAT identification numbers: with country prefix ("UStIdNr")
// and German without prefix ("deutscheUStIdNr"). Stateless; they need no
// host definitions and do not convert.

#include <cstdint>
#include <string>

#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

// "UStIdNr": 901 prefix not two upper-case letters or other characters
// than letters, digits, "+" and "*"; 902 a German number without exactly 9
// characters; 903 fewer than 5, 904 more than 12 characters after another
// prefix; 905 "+" or "*" outside the Netherlands, no rule for the prefix, or
// the national rule fails.
class UStIdNrVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kMuster = 901;
  static constexpr int32_t kLaengeDeutsch = 902;
  static constexpr int32_t kZuKurz = 903;
  static constexpr int32_t kZuLang = 904;
  static constexpr int32_t kUngueltig = 905;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

// "deutscheUStIdNr": 1101 not 9 characters, 1102 not 9 digits without a
// leading 0, 1103 wrong check digit.
class DeutscheUStIdNrVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kLaenge = 1101;
  static constexpr int32_t kMuster = 1102;
  static constexpr int32_t kUngueltig = 1103;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_USTIDNR_VERIFIER_H_

#ifndef KAVO_RULES_FIELDTYPES_EMAIL_VERIFIER_H_
#define KAVO_RULES_FIELDTYPES_EMAIL_VERIFIER_H_

#include <cstdint>
#include <string>

#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

// "EMail": an ASCII address of the usual local-part@domain syntax whose
// last domain label (or single label) is a built-in top-level domain, in
// any case; 501 otherwise. Lengths are left to the format. Stateless.
class EMailVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kUngueltig = 501;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_EMAIL_VERIFIER_H_

#ifndef KAVO_RULES_FIELDTYPES_LAENDERKUERZEL_VERIFIER_H_
#define KAVO_RULES_FIELDTYPES_LAENDERKUERZEL_VERIFIER_H_

#include <cstdint>
#include <string>

#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

// "Laenderkuerzel": a Land abbreviation that the host knows (801 when it
// does not). Every value is valid without definitions. Stateless.
class LaenderkuerzelVerifier : public IFeldtypVordefiniert {
 public:
  static constexpr int32_t kUnbekannt = 801;
  int32_t pruefe(const std::string& wert,
                 IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_LAENDERKUERZEL_VERIFIER_H_

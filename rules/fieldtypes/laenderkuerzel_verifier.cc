#include "rules/fieldtypes/laenderkuerzel_verifier.h"

namespace velkarrules_46_0 {

int32_t LaenderkuerzelVerifier::pruefe(const std::string& wert,
                                       IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) return 0;
  return defdaten->istGueltigesLaenderkuerzel(wert) ? 0 : kUnbekannt;
}

}  // namespace velkarrules_46_0

#include "rules/runtime/engine/validierungs_modus.h"

#include "rules/runtime/german_time.h"

namespace velkarrules_46_0 {

ValidierungsModus::ValidierungsModus() : aktuellesDatum_(deutscheZeitJetzt()) {}

}  // namespace velkarrules_46_0

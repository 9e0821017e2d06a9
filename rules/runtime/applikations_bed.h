#ifndef KAVO_RULES_RUNTIME_APPLIKATIONS_BED_H_
#define KAVO_RULES_RUNTIME_APPLIKATIONS_BED_H_

#include "rules/runtime/identifier.h"

namespace velkarrules_46_0 {

class IDaten;
class ILogger;

// A named application condition supplied by the caller. The runtime looks
// conditions up by name and evaluates them for one field instance.
// `evaluate` comes first in the interface, the destructor second.
class IApplikationsBed {
 public:
  // True makes the condition WAHR, false FALSCH. `relevanteFelder`: the
  // relevant instances of a partial check (empty in a full check);
  // `formalFehlerhafte`: the instances that failed the formal check.
  virtual bool evaluate(const IDaten* daten, const IIdentifier& feld,
                        const IdentifierSet& relevanteFelder,
                        const IdentifierSet& formalFehlerhafte,
                        ILogger* logger) = 0;
  virtual ~IApplikationsBed() = default;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_APPLIKATIONS_BED_H_

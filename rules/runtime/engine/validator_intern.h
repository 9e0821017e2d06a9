#ifndef KAVO_RULES_RUNTIME_ENGINE_VALIDATOR_INTERN_H_
#define KAVO_RULES_RUNTIME_ENGINE_VALIDATOR_INTERN_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

class MainValidatorController;
class ValidierungsModus;

// The relevant instances of a partial run, one covering identifier per
// field name (levels and Untersachbereich where they differ set to 0).
using GroupMap = std::map<std::string, RtInternalIdentifier>;

// The rule object of a form: runs the rules of a full or a partial run
// against the run's controller. It keeps no state of a run, so one object
// serves any number of runs; findings go through the controller only.
class IValidatorIntern {
 public:
  virtual ~IValidatorIntern() = default;
  virtual void prepare(MainValidatorController& controller) = 0;
  // The rules of the mode's rule kind.
  virtual void checkRegelart(MainValidatorController& controller,
                             const ValidierungsModus& modus) = 0;
  // The rules whose error field is among the relevant instances.
  virtual void checkTeil(MainValidatorController& controller,
                         const ValidierungsModus& modus,
                         const GroupMap& relevant) = 0;
};

// Runs the rules of one field (by internal number) for a partial run.
class ITeilValidierungChecker {
 public:
  virtual ~ITeilValidierungChecker() = default;
  virtual void check(MainValidatorController& controller, int32_t fieldNumber,
                     const std::vector<int32_t>& indices) = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_VALIDATOR_INTERN_H_

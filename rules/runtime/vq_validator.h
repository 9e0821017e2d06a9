#ifndef KAVO_RULES_RUNTIME_VQ_VALIDATOR_H_
#define KAVO_RULES_RUNTIME_VQ_VALIDATOR_H_

#include <boost/any.hpp>
#include <map>
#include <string>

#include "rules/runtime/identifier.h"

namespace velkarrules_46_0 {

class IApplikationsBed;
class IDaten;
class IErgebnis;
class ILogger;
class IMetaDatenartVZApp;
class ValidierungsModus;

// The interface of a generated validator of one data type. A validator is a
// process-wide object; runs keep no state in it, so one validator serves any
// number of runs. Findings are reported to the run's IErgebnis; exceptions of
// a run reach the caller. Nothing handed in is owned by the validator.
class IVQValidator {
 public:
  virtual ~IVQValidator() = default;

  // Full validation of one data block: the formal check of every value, then
  // the rules selected by the mode. `bedingungen` maps condition names to the
  // named application conditions of the run.
  virtual void checkAll(IDaten* daten,
                        const std::map<std::string, IApplikationsBed*>& bedingungen,
                        IErgebnis* ergebnis, const ValidierungsModus& modus,
                        ILogger* logger) = 0;

  // Partial validation restricted to the rules that depend on the relevant
  // field instances; the other arguments as for checkAll.
  virtual void check(IDaten* daten, const IdentifierSet& relevant,
                     const std::map<std::string, IApplikationsBed*>& bedingungen,
                     IErgebnis* ergebnis, const ValidierungsModus& modus,
                     ILogger* logger) = 0;

  // The meta model of the data type, owned by the validator side and valid
  // until process exit; every call returns the same object.
  virtual IMetaDatenartVZApp* getMeta() = 0;

  // A static fact of the data type by key: a text, a boolean, another scalar
  // or nothing (an empty any). Never builds the meta model. An unsupported
  // key throws std::runtime_error.
  virtual boost::any getWert(const std::string& key) = 0;

  // The same query under the name the plug-in services use for it.
  boost::any getStaticInfo(const std::string& key) { return getWert(key); }
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_VQ_VALIDATOR_H_

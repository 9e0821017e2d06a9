#ifndef KAVO_RULES_RUNTIME_ENGINE_VALIDATION_COMMAND_H_
#define KAVO_RULES_RUNTIME_ENGINE_VALIDATION_COMMAND_H_

#include <map>
#include <set>
#include <string>

#include "rules/runtime/engine/check_command.h"
#include "rules/runtime/engine/validator_intern.h"
#include "rules/runtime/identifier.h"

namespace velkarrules_46_0 {

class IApplikationsBed;

// One full (checkAll) or partial (check) validation: the formal pass, then,
// as the mode's check kind and the formal errors allow, the rules of the
// rule object against a MainValidatorController. Built by the validator for
// one call and destroyed after it; exceptions of the formal pass and of
// the rules leave the call unchanged (ValidatorException among them).
class ValidationCommand : public CheckCommand {
 public:
  ValidationCommand(IValidatorIntern* regeln, const ValidierungsModus& modus,
                    IMetaDataValidierung* meta, ILogger* logger);
  ~ValidationCommand() override;

  void checkAll(IDaten* daten,
                const std::map<std::string, IApplikationsBed*>& bedingungen,
                IErgebnis* ergebnis);
  // The relevant instances are extended by the instances that the rules
  // reading them read or report on (getAbhaengigeIdentifier); the rules
  // whose error field is among the extended instances run. The formal pass
  // reports the relevant values' errors, and index, Untersachbereich and
  // unknown-field errors of every instance; the values of the added
  // instances it checks without reporting.
  void check(IDaten* daten, const IdentifierSet& relevant,
             const std::map<std::string, IApplikationsBed*>& bedingungen,
             IErgebnis* ergebnis);

 private:
  // The formal pass with the counts the rule gate needs.
  struct FormalResult {
    int32_t reported = 0;  // formal errors this pass reported
    int32_t tolerated = 0;  // "testIDNummer" errors the result counted
  };
  FormalResult formalePruefungWithCount(
      const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis,
      const std::set<RtInternalIdentifier>* withoutMessage = nullptr);
  bool rulesRun(IErgebnis* ergebnis, const FormalResult& formal);
  std::set<RtInternalIdentifier> translate(const IdentifierSet& relevant);
  void expand(const std::string& container,
                  const std::vector<int32_t>& indices, int32_t usb,
                  std::set<RtInternalIdentifier>& aus) const;
  void setUsbGapMarker(const std::set<RtInternalIdentifier>& relevant);
  GroupMap group(const std::set<RtInternalIdentifier>& relevant);
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_VALIDATION_COMMAND_H_

#ifndef KAVO_RULES_FIELDTYPES_VERIFIER_USTIDNR_LAENDER_H_
#define KAVO_RULES_FIELDTYPES_VERIFIER_USTIDNR_LAENDER_H_

// The national rules of VAT identification numbers: one validator per
// country prefix, reached through a process-wide map.

#include <string>

namespace velkarrules_46_0 {

// The rule of one country. Validators hold no mutable state; `istGueltig`
// never raises: anything that does not fit the rule is simply invalid.
class IUstIdNrValidator {
 public:
  virtual ~IUstIdNrValidator() = default;
  // Whether `nummer`, the text after the two-letter prefix, is valid.
  virtual bool istGueltig(const std::string& nummer) const = 0;
  // The country prefix ("DE", "EL", ...).
  virtual std::string getLaenderkennung() const = 0;
};

// Second base of every validator: the character tests of the rules.
class UstIdNrValidatorBase {
 public:
  virtual ~UstIdNrValidatorBase() = default;

 protected:
  static bool istGrossbuchstabe(char c) { return c >= 'A' && c <= 'Z'; }
  static bool istZiffer(char c) { return c >= '0' && c <= '9'; }
};

// The validator of the prefix (exact match), or null. The map of the 29
// prefixes is built on first use and lives until process exit.
const IUstIdNrValidator* findUstIdNrValidator(const std::string& prefix);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_VERIFIER_USTIDNR_LAENDER_H_

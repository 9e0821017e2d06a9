#ifndef KAVO_RULES_FIELDTYPES_LEGAL_CHAR_TESTER_H_
#define KAVO_RULES_FIELDTYPES_LEGAL_CHAR_TESTER_H_

#include <cstdint>
#include <string_view>

#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {

// Decides whether every character of a value belongs to the allowed set.
// Does not own the set, which must outlive the tester; a null set allows
// nothing but the empty value.
class LegalCharTester {
 public:
  explicit LegalCharTester(const ErlaubteZeichen* erlaubt)
      : erlaubt_(erlaubt) {}
  virtual ~LegalCharTester() = default;

  // True when every code point of `wert` is in the set. Malformed UTF-8
  // (stray or missing continuation bytes, overlong forms, surrogates,
  // four-byte sequences) is never legal. The empty value is legal.
  bool isLegal(std::string_view wert) const;

 private:
  const ErlaubteZeichen* erlaubt_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_LEGAL_CHAR_TESTER_H_

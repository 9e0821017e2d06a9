#ifndef KAVO_RULES_FIELDTYPES_LEGAL_CHAR_TESTER_H_
#define KAVO_RULES_FIELDTYPES_LEGAL_CHAR_TESTER_H_

#include <bitset>
#include <cstdint>
#include <string_view>

#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {

// Decides whether every character of a value belongs to the allowed set.
// Takes its own copy of the set when built (one bit per code point), so the
// set need not outlive the tester and later changes to it are not seen; a
// null set allows nothing but the empty value.
class LegalCharTester {
 public:
  explicit LegalCharTester(const ErlaubteZeichen* erlaubt);
  virtual ~LegalCharTester() = default;

  // True when every code point of `wert` is in the set. Malformed UTF-8
  // (stray or missing continuation bytes, overlong forms, surrogates,
  // four-byte sequences) is never legal. The empty value is legal.
  bool isLegal(std::string_view wert) const;

 private:
  std::bitset<0x10000> erlaubt_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_LEGAL_CHAR_TESTER_H_

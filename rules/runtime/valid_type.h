#ifndef KAVO_RULES_RUNTIME_VALID_TYPE_H_
#define KAVO_RULES_RUNTIME_VALID_TYPE_H_

#include <cstdint>

namespace velkarrules_46_0 {

// Three-valued result of a rule condition. The codes are fixed: generated
// code and operator codes compare them.
enum class ValidType : int32_t {
  WAHR = 0,        // holds, and every value it needed was present
  UNBESTIMMT = 1,  // would hold, but rests on a missing or uncertain value
  FALSCH = 2,      // does not hold, or cannot be evaluated
};

// The process-wide constants the built-ins answer with.
inline constexpr ValidType WAHR = ValidType::WAHR;
inline constexpr ValidType UNBESTIMMT = ValidType::UNBESTIMMT;
inline constexpr ValidType FALSCH = ValidType::FALSCH;

// Three-valued OR and AND, decided on the right operand. Both evaluate both
// operands. A right operand outside the three codes throws
// std::invalid_argument "Invalid validation result type.".
ValidType operator||(ValidType left, ValidType right);
ValidType operator&&(ValidType left, ValidType right);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_VALID_TYPE_H_

#include "rules/runtime/valid_type.h"

#include <stdexcept>

namespace velkarrules_46_0 {

namespace {

[[noreturn]] void invalidType() {
  throw std::invalid_argument("Invalid validation result type.");
}

}  // namespace

ValidType operator||(ValidType left, ValidType right) {
  switch (right) {
    case ValidType::WAHR:
      return ValidType::WAHR;
    case ValidType::UNBESTIMMT:
      return left == ValidType::WAHR ? ValidType::WAHR : ValidType::UNBESTIMMT;
    case ValidType::FALSCH:
      return left;
  }
  invalidType();
}

ValidType operator&&(ValidType left, ValidType right) {
  switch (right) {
    case ValidType::WAHR:
      return left;
    case ValidType::UNBESTIMMT:
      return left == ValidType::FALSCH ? ValidType::FALSCH
                                       : ValidType::UNBESTIMMT;
    case ValidType::FALSCH:
      return ValidType::FALSCH;
  }
  invalidType();
}

}  // namespace velkarrules_46_0

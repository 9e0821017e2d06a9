#ifndef KAVO_RULES_RUNTIME_FORMAL_UNGUELTIG_EXCEPTION_H_
#define KAVO_RULES_RUNTIME_FORMAL_UNGUELTIG_EXCEPTION_H_

#include <stdexcept>
#include <string>

namespace velkarrules_46_0 {

// Raised when a value does not pass the formal check of its field while it
// is formatted for display.
class FormalUngueltigException : public std::runtime_error {
 public:
  explicit FormalUngueltigException(const std::string& message)
      : std::runtime_error(message) {}
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_FORMAL_UNGUELTIG_EXCEPTION_H_

#ifndef KAVO_RULES_RUNTIME_IDENTIFIER_H_
#define KAVO_RULES_RUNTIME_IDENTIFIER_H_

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velkarrules_46_0 {

// One field instance as the runtime's callers name it: field name,
// repetition indices (outermost first) and Untersachbereich number (-2 =
// none).
class IIdentifier {
 public:
  virtual ~IIdentifier() = default;
  virtual const std::string& getName() const = 0;
  virtual const std::vector<int32_t>& getIndices() const = 0;
  virtual int32_t getUsb() const = 0;
  // Deep copy owned by the caller.
  virtual std::unique_ptr<IIdentifier> clone() const = 0;
};

// Orders instances by name, then Untersachbereich, then indices, so that
// sets of instance pointers come out in the same order in every run.
struct IIdentifierPtrLess {
  bool operator()(const IIdentifier* a, const IIdentifier* b) const {
    if (a->getName() != b->getName()) return a->getName() < b->getName();
    if (a->getUsb() != b->getUsb()) return a->getUsb() < b->getUsb();
    return a->getIndices() < b->getIndices();
  }
};

// A set of field instances handed along with messages and conditions,
// ordered by value (one entry per instance). The pointers are not owned;
// they stay valid for the call they are passed to.
using IdentifierSet = std::set<const IIdentifier*, IIdentifierPtrLess>;

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_IDENTIFIER_H_

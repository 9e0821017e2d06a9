#ifndef KAVO_RULES_RUNTIME_DATEN_H_
#define KAVO_RULES_RUNTIME_DATEN_H_

#include <memory>
#include <string>

#include "rules/runtime/identifier.h"

namespace velkarrules_46_0 {

// Walk over the values of one data block. A reader loops while `hasNext`
// answers true: it reads `getIdentifier` and `getWert`, then calls `next`.
// The identifier reference stays valid until the iterator moves.
class IDatenIterator {
 public:
  virtual ~IDatenIterator() = default;
  // True while the position is not past the last entry.
  virtual bool hasNext() const = 0;
  // Advances by one entry.
  virtual void next() = 0;
  virtual const IIdentifier& getIdentifier() const = 0;
  virtual std::string getWert() const = 0;
};

// The input values of one data block, keyed by field instance. Owned by the
// caller for the whole run.
class IDaten {
 public:
  virtual ~IDaten() = default;
  // The value of the instance; the empty text when it holds none.
  virtual std::string getWert(const IIdentifier& id) const = 0;
  // Display path of the instance (each implementation has its own form).
  virtual std::string getPfad(const IIdentifier& id) const = 0;
  // A new iterator over all stored values, owned by the caller.
  virtual std::unique_ptr<IDatenIterator> createIterator() const = 0;
  // Stores a value; this default ignores the call.
  virtual void addWert(const IIdentifier& id, const std::string& wert) {
    (void)id;
    (void)wert;
  }
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_DATEN_H_

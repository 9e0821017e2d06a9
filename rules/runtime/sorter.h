#ifndef KAVO_RULES_RUNTIME_SORTER_H_
#define KAVO_RULES_RUNTIME_SORTER_H_

// The sorting of a form's repeated groups, as the meta model sees it.

#include <memory>

#include "rules/runtime/daten_impl.h"

namespace velkarrules_46_0 {

class IErgebnis;
class ILogger;

// Puts the instances of repeated groups into the order that the rule set
// declares and renumbers them.
class ISorter {
 public:
  virtual ~ISorter() = default;
  // The sorted data; the given object itself when nothing is sorted, else
  // a new object, the given one being destroyed. Errors that keep the data
  // from being sorted go to `ergebnis`; `logger` may be null.
  virtual std::unique_ptr<DatenImpl> sortiere(std::unique_ptr<DatenImpl> daten,
                                              IErgebnis* ergebnis,
                                              ILogger* logger) = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_SORTER_H_

#include "rules/runtime/meta_data_validierung.h"

#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

bool RtInternalIdentifierPtrLess::operator()(
    const RtInternalIdentifier* a, const RtInternalIdentifier* b) const {
  return *a < *b;
}

}  // namespace velkarrules_46_0

#ifndef KAVO_RULES_RUNTIME_ENGINE_CONTAINER_BUCHHALTUNG_H_
#define KAVO_RULES_RUNTIME_ENGINE_CONTAINER_BUCHHALTUNG_H_

#include <set>
#include <string>

#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

class IMetaDataValidierung;

// Orders container paths longest first, paths of equal length by text.
struct PathLess {
  bool operator()(const std::string& a, const std::string& b) const {
    if (a.size() != b.size()) return a.size() > b.size();
    return a < b;
  }
};

// The container instances of a partial run whose needed fields and
// sub-containers the relevant identifiers cover, per container path,
// worked off from the deepest path up; complete groups of instances are
// folded into one identifier with last index 0. Reads only the meta data.
RuntimeDataStore::NameMap bookContainer(
    const std::set<RtInternalIdentifier>& relevant,
    const IMetaDataValidierung& meta);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_CONTAINER_BUCHHALTUNG_H_

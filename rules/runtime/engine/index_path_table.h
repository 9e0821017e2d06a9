#ifndef RULES_RUNTIME_ENGINE_INDEX_PATH_TABLE_H_
#define RULES_RUNTIME_ENGINE_INDEX_PATH_TABLE_H_

// The index paths that exist in a run's data, so that large ranges visit
// only existing combinations.

#include <cstdint>
#include <set>
#include <unordered_set>
#include <vector>

#include "rules/runtime/engine/iteration_state.h"

namespace velkarrules_46_0 {

class RtInternalIdentifier;

// An index path is the Untersachbereich followed by the indices, outermost
// first; -4 in a path stands for any index at that level. Filled while the
// data store takes the values of a run, then queried by the ranges of the
// rules; one table per data store.
class IndexPathTable {
 public:
  // Enters every prefix of the identifier's index path (the Untersachbereich
  // alone, then with each further index).
  void registerIdentifier(const RtInternalIdentifier& id);
  // Whether the path exists. With `wildcard` >= 0 the element wildcard + 1
  // (wildcard counts the indices) is replaced by -4 unless it is the
  // path's last element or beyond it; the wildcard variants of all longer
  // paths are added once per wildcard position, on first use.
  bool containsPath(const std::vector<int32_t>& pfad, int32_t wildcard);

 private:
  using Ebene = std::unordered_set<std::vector<int32_t>, IndexVectorHash>;

  void trageEin(const std::vector<int32_t>& pfad);
  void erweitere(std::size_t element);

  std::vector<Ebene> ebenen_;
  std::set<std::size_t> wildcardElemente_;
};

}  // namespace velkarrules_46_0

#endif  // RULES_RUNTIME_ENGINE_INDEX_PATH_TABLE_H_

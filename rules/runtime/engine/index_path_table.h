#ifndef KAVO_RULES_RUNTIME_ENGINE_INDEX_PATH_TABLE_H_
#define KAVO_RULES_RUNTIME_ENGINE_INDEX_PATH_TABLE_H_

// The index paths that exist in a run's data, so that large ranges visit
// only existing combinations.

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <unordered_set>
#include <vector>

#include <boost/container/small_vector.hpp>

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
  bool containsPath(const std::vector<int32_t>& path, int32_t wildcard);

 private:
  using Elemente = std::span<const int32_t>;
  // A path held in place (short paths need no memory of their own).
  struct Pfad {
    explicit Pfad(Elemente elementList);
    boost::container::small_vector<int32_t, 4> elementList;
  };
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(Elemente elementList) const noexcept;
    std::size_t operator()(const Pfad& path) const noexcept {
      return (*this)(Elemente(path.elementList.data(), path.elementList.size()));
    }
  };
  struct PathEqual {
    using is_transparent = void;
    bool operator()(const Pfad& a, const Pfad& b) const {
      return a.elementList == b.elementList;
    }
    bool operator()(Elemente a, const Pfad& b) const { return gleich(a, b); }
    bool operator()(const Pfad& a, Elemente b) const { return gleich(b, a); }
    static bool gleich(Elemente a, const Pfad& b);
  };
  using PathLevel = std::unordered_set<Pfad, PathHash, PathEqual>;

  bool enthaelt(Elemente path) const;
  // Enters the path and, for each wildcard position in use, its variants.
  void enter(Elemente path);
  // Enters the one path into its level unless it is there already.
  static void insertEntry(PathLevel& level, Elemente path);
  void extend(std::size_t element);

  std::vector<PathLevel> levels_;
  std::set<std::size_t> wildcardElements_;
  std::vector<int32_t> path_;  // scratch space of registerIdentifier
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_INDEX_PATH_TABLE_H_

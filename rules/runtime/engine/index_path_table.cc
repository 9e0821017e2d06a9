#include "rules/runtime/engine/index_path_table.h"

#include <algorithm>
#include <functional>

#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

IndexPathTable::Pfad::Pfad(Elemente path) {
  // Element by element: the range constructor of small_vector trips a
  // false overread warning of GCC.
  for (const int32_t element : path) elementList.push_back(element);
}

std::size_t IndexPathTable::PathHash::operator()(
    Elemente elementList) const noexcept {
  return indexVectorHash(elementList);
}

bool IndexPathTable::PathEqual::gleich(Elemente a, const Pfad& b) {
  return std::equal(a.begin(), a.end(), b.elementList.begin(), b.elementList.end());
}

bool IndexPathTable::enthaelt(Elemente path) const {
  return levels_[path.size() - 1].find(path) != levels_[path.size() - 1].end();
}

void IndexPathTable::registerIdentifier(const RtInternalIdentifier& id) {
  path_.clear();
  path_.push_back(id.getUsb());
  path_.insert(path_.end(), id.getIndices().begin(), id.getIndices().end());
  // The table holds every prefix of each of its paths and, for each
  // wildcard position in use, their variants: a known path brings nothing
  // new.
  if (levels_.size() >= path_.size() && enthaelt(path_)) return;
  if (levels_.size() < path_.size()) levels_.resize(path_.size());
  const Elemente path(path_);
  for (std::size_t laenge = 1; laenge <= path.size(); ++laenge) {
    enter(path.first(laenge));
  }
}

void IndexPathTable::insertEntry(PathLevel& level, Elemente path) {
  // Most paths are known already; build only what is new.
  if (level.find(path) == level.end()) level.emplace(path);
}

void IndexPathTable::enter(Elemente path) {
  PathLevel& level = levels_[path.size() - 1];
  if (wildcardElements_.empty()) {
    insertEntry(level, path);
    return;
  }
  // Paths entered after a wildcard position was first used get their
  // variants at once.
  std::vector<std::vector<int32_t>> variants{
      std::vector<int32_t>(path.begin(), path.end())};
  for (std::size_t element : wildcardElements_) {
    if (element >= path.size()) continue;
    const std::size_t count = variants.size();
    for (std::size_t i = 0; i < count; ++i) {
      std::vector<int32_t> variant = variants[i];
      variant[element] = kIndexViaSpec;
      variants.push_back(std::move(variant));
    }
  }
  for (const std::vector<int32_t>& v : variants) insertEntry(level, v);
}

void IndexPathTable::extend(std::size_t element) {
  if (!wildcardElements_.insert(element).second) return;
  for (std::size_t level = element; level < levels_.size(); ++level) {
    std::vector<std::vector<int32_t>> isNew;
    isNew.reserve(levels_[level].size());
    for (const Pfad& path : levels_[level]) {
      std::vector<int32_t> variant(path.elementList.begin(),
                                    path.elementList.end());
      variant[element] = kIndexViaSpec;
      isNew.push_back(std::move(variant));
    }
    for (const std::vector<int32_t>& v : isNew) insertEntry(levels_[level], v);
  }
}

bool IndexPathTable::containsPath(const std::vector<int32_t>& path,
                                  int32_t wildcard) {
  if (path.empty() || path.size() > levels_.size()) return false;
  if (wildcard < 0) return enthaelt(path);
  const std::size_t element = static_cast<std::size_t>(wildcard) + 1;
  extend(element);
  if (element + 1 >= path.size()) return enthaelt(path);
  std::vector<int32_t> wanted = path;
  wanted[element] = kIndexViaSpec;
  return enthaelt(wanted);
}

}  // namespace velkarrules_46_0

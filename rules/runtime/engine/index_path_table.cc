#include "rules/runtime/engine/index_path_table.h"

#include <algorithm>
#include <functional>

#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

IndexPathTable::Pfad::Pfad(Elemente pfad) {
  // Element by element: the range constructor of small_vector trips a
  // false overread warning of GCC.
  for (const int32_t element : pfad) elementList.push_back(element);
}

std::size_t IndexPathTable::PathHash::operator()(
    Elemente elementList) const noexcept {
  return indexVectorHash(elementList);
}

bool IndexPathTable::PathEqual::gleich(Elemente a, const Pfad& b) {
  return std::equal(a.begin(), a.end(), b.elementList.begin(), b.elementList.end());
}

bool IndexPathTable::enthaelt(Elemente pfad) const {
  return levels_[pfad.size() - 1].find(pfad) != levels_[pfad.size() - 1].end();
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
  const Elemente pfad(path_);
  for (std::size_t laenge = 1; laenge <= pfad.size(); ++laenge) {
    enter(pfad.first(laenge));
  }
}

void IndexPathTable::insertEntry(PathLevel& level, Elemente pfad) {
  // Most paths are known already; build only what is new.
  if (level.find(pfad) == level.end()) level.emplace(pfad);
}

void IndexPathTable::enter(Elemente pfad) {
  PathLevel& level = levels_[pfad.size() - 1];
  if (wildcardElements_.empty()) {
    insertEntry(level, pfad);
    return;
  }
  // Paths entered after a wildcard position was first used get their
  // variants at once.
  std::vector<std::vector<int32_t>> variants{
      std::vector<int32_t>(pfad.begin(), pfad.end())};
  for (std::size_t element : wildcardElements_) {
    if (element >= pfad.size()) continue;
    const std::size_t anzahl = variants.size();
    for (std::size_t i = 0; i < anzahl; ++i) {
      std::vector<int32_t> variante = variants[i];
      variante[element] = kIndexViaSpec;
      variants.push_back(std::move(variante));
    }
  }
  for (const std::vector<int32_t>& v : variants) insertEntry(level, v);
}

void IndexPathTable::extend(std::size_t element) {
  if (!wildcardElements_.insert(element).second) return;
  for (std::size_t level = element; level < levels_.size(); ++level) {
    std::vector<std::vector<int32_t>> neu;
    neu.reserve(levels_[level].size());
    for (const Pfad& pfad : levels_[level]) {
      std::vector<int32_t> variante(pfad.elementList.begin(),
                                    pfad.elementList.end());
      variante[element] = kIndexViaSpec;
      neu.push_back(std::move(variante));
    }
    for (const std::vector<int32_t>& v : neu) insertEntry(levels_[level], v);
  }
}

bool IndexPathTable::containsPath(const std::vector<int32_t>& pfad,
                                  int32_t wildcard) {
  if (pfad.empty() || pfad.size() > levels_.size()) return false;
  if (wildcard < 0) return enthaelt(pfad);
  const std::size_t element = static_cast<std::size_t>(wildcard) + 1;
  extend(element);
  if (element + 1 >= pfad.size()) return enthaelt(pfad);
  std::vector<int32_t> wanted = pfad;
  wanted[element] = kIndexViaSpec;
  return enthaelt(wanted);
}

}  // namespace velkarrules_46_0

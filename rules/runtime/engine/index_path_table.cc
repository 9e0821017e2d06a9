#include "rules/runtime/engine/index_path_table.h"

#include <algorithm>
#include <functional>

#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

IndexPathTable::Pfad::Pfad(Elemente pfad) {
  // Element by element: the range constructor of small_vector trips a
  // false overread warning of GCC.
  for (const int32_t element : pfad) elemente.push_back(element);
}

std::size_t IndexPathTable::PfadHash::operator()(
    Elemente elemente) const noexcept {
  return indexVectorHash(elemente);
}

bool IndexPathTable::PfadGleich::gleich(Elemente a, const Pfad& b) {
  return std::equal(a.begin(), a.end(), b.elemente.begin(), b.elemente.end());
}

bool IndexPathTable::enthaelt(Elemente pfad) const {
  return ebenen_[pfad.size() - 1].find(pfad) != ebenen_[pfad.size() - 1].end();
}

void IndexPathTable::registerIdentifier(const RtInternalIdentifier& id) {
  pfad_.clear();
  pfad_.push_back(id.getUsb());
  pfad_.insert(pfad_.end(), id.getIndices().begin(), id.getIndices().end());
  // The table holds every prefix of each of its paths and, for each
  // wildcard position in use, their variants: a known path brings nothing
  // new.
  if (ebenen_.size() >= pfad_.size() && enthaelt(pfad_)) return;
  if (ebenen_.size() < pfad_.size()) ebenen_.resize(pfad_.size());
  const Elemente pfad(pfad_);
  for (std::size_t laenge = 1; laenge <= pfad.size(); ++laenge) {
    trageEin(pfad.first(laenge));
  }
}

void IndexPathTable::fuegeEin(Ebene& ebene, Elemente pfad) {
  // Most paths are known already; build only what is new.
  if (ebene.find(pfad) == ebene.end()) ebene.emplace(pfad);
}

void IndexPathTable::trageEin(Elemente pfad) {
  Ebene& ebene = ebenen_[pfad.size() - 1];
  if (wildcardElemente_.empty()) {
    fuegeEin(ebene, pfad);
    return;
  }
  // Paths entered after a wildcard position was first used get their
  // variants at once.
  std::vector<std::vector<int32_t>> varianten{
      std::vector<int32_t>(pfad.begin(), pfad.end())};
  for (std::size_t element : wildcardElemente_) {
    if (element >= pfad.size()) continue;
    const std::size_t anzahl = varianten.size();
    for (std::size_t i = 0; i < anzahl; ++i) {
      std::vector<int32_t> variante = varianten[i];
      variante[element] = kIndexUeberSpec;
      varianten.push_back(std::move(variante));
    }
  }
  for (const std::vector<int32_t>& v : varianten) fuegeEin(ebene, v);
}

void IndexPathTable::erweitere(std::size_t element) {
  if (!wildcardElemente_.insert(element).second) return;
  for (std::size_t ebene = element; ebene < ebenen_.size(); ++ebene) {
    std::vector<std::vector<int32_t>> neu;
    neu.reserve(ebenen_[ebene].size());
    for (const Pfad& pfad : ebenen_[ebene]) {
      std::vector<int32_t> variante(pfad.elemente.begin(),
                                    pfad.elemente.end());
      variante[element] = kIndexUeberSpec;
      neu.push_back(std::move(variante));
    }
    for (const std::vector<int32_t>& v : neu) fuegeEin(ebenen_[ebene], v);
  }
}

bool IndexPathTable::containsPath(const std::vector<int32_t>& pfad,
                                  int32_t wildcard) {
  if (pfad.empty() || pfad.size() > ebenen_.size()) return false;
  if (wildcard < 0) return enthaelt(pfad);
  const std::size_t element = static_cast<std::size_t>(wildcard) + 1;
  erweitere(element);
  if (element + 1 >= pfad.size()) return enthaelt(pfad);
  std::vector<int32_t> gesucht = pfad;
  gesucht[element] = kIndexUeberSpec;
  return enthaelt(gesucht);
}

}  // namespace velkarrules_46_0

#include "rules/runtime/engine/index_path_table.h"

#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

void IndexPathTable::registerIdentifier(const RtInternalIdentifier& id) {
  std::vector<int32_t> pfad;
  pfad.reserve(id.getIndices().size() + 1);
  pfad.push_back(id.getUsb());
  trageEin(pfad);
  for (int32_t index : id.getIndices()) {
    pfad.push_back(index);
    trageEin(pfad);
  }
}

void IndexPathTable::trageEin(const std::vector<int32_t>& pfad) {
  if (ebenen_.size() < pfad.size()) ebenen_.resize(pfad.size());
  Ebene& ebene = ebenen_[pfad.size() - 1];
  if (wildcardElemente_.empty()) {
    // Most prefixes are known already; copy only what is new.
    if (ebene.find(pfad) == ebene.end()) ebene.insert(pfad);
    return;
  }
  // Paths entered after a wildcard position was first used get their
  // variants at once.
  std::vector<std::vector<int32_t>> varianten{pfad};
  for (std::size_t element : wildcardElemente_) {
    if (element >= pfad.size()) continue;
    const std::size_t anzahl = varianten.size();
    for (std::size_t i = 0; i < anzahl; ++i) {
      std::vector<int32_t> variante = varianten[i];
      variante[element] = kIndexUeberSpec;
      varianten.push_back(std::move(variante));
    }
  }
  for (std::vector<int32_t>& v : varianten) {
    ebenen_[v.size() - 1].insert(std::move(v));
  }
}

void IndexPathTable::erweitere(std::size_t element) {
  if (!wildcardElemente_.insert(element).second) return;
  for (std::size_t ebene = element; ebene < ebenen_.size(); ++ebene) {
    std::vector<std::vector<int32_t>> neu;
    neu.reserve(ebenen_[ebene].size());
    for (const std::vector<int32_t>& pfad : ebenen_[ebene]) {
      std::vector<int32_t> variante = pfad;
      variante[element] = kIndexUeberSpec;
      neu.push_back(std::move(variante));
    }
    ebenen_[ebene].insert(neu.begin(), neu.end());
  }
}

bool IndexPathTable::containsPath(const std::vector<int32_t>& pfad,
                                  int32_t wildcard) {
  if (pfad.empty() || pfad.size() > ebenen_.size()) return false;
  if (wildcard < 0) return ebenen_[pfad.size() - 1].count(pfad) > 0;
  const std::size_t element = static_cast<std::size_t>(wildcard) + 1;
  erweitere(element);
  if (element + 1 >= pfad.size()) return ebenen_[pfad.size() - 1].count(pfad) > 0;
  std::vector<int32_t> gesucht = pfad;
  gesucht[element] = kIndexUeberSpec;
  return ebenen_[pfad.size() - 1].count(gesucht) > 0;
}

}  // namespace velkarrules_46_0

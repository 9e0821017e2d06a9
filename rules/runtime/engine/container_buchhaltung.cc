#include "rules/runtime/engine/container_buchhaltung.h"

#include <map>
#include <vector>

#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {
namespace {

// Container instance -> the identifiers recorded for it.
using Instanzen =
    std::map<RtInternalIdentifier, std::set<RtInternalIdentifier>>;
using Warteschlange = std::map<std::string, Instanzen, PfadLess>;

std::vector<int32_t> ohneLetzten(const std::vector<int32_t>& indices) {
  if (indices.size() <= 1) return indices;
  return std::vector<int32_t>(indices.begin(), indices.end() - 1);
}

// Enters `id` (a field at `pfad`, or a container instance of path `pfad`)
// under its parent path.
void trageEin(Warteschlange& schlange, const RtInternalIdentifier& id,
              const std::string& pfad) {
  const std::string eltern = parentPath(pfad);
  if (eltern.empty()) return;
  const RtInternalIdentifier instanz(eltern, ohneLetzten(id.getIndices()),
                                     id.getUsb());
  schlange[eltern][instanz].insert(id);
}

std::set<std::string, PfadLess> namenVon(
    const std::set<RtInternalIdentifier>& ids) {
  std::set<std::string, PfadLess> namen;
  for (const RtInternalIdentifier& id : ids) namen.insert(id.getName());
  return namen;
}

template <typename A, typename B>
bool deckt(const A& vorhanden, const B& gebraucht) {
  for (const std::string& name : gebraucht) {
    if (vorhanden.count(name) == 0) return false;
  }
  return true;
}

// Complete groups of instances (all last indices 1..h under the same outer
// indices) become one identifier with last index 0 and no Untersachbereich.
std::set<RtInternalIdentifier> reduziere(std::set<RtInternalIdentifier> t,
                                         int32_t h) {
  if (t.size() < 2 || h == 1) return t;
  std::set<RtInternalIdentifier> ergebnis;
  std::map<std::pair<std::string, std::vector<int32_t>>,
           std::vector<RtInternalIdentifier>>
      gruppen;
  for (const RtInternalIdentifier& id : t) {
    const int32_t letzter =
        id.getIndices().empty() ? 0 : id.getIndices().back();
    if (letzter == 0) {
      ergebnis.insert(id);
    } else if (letzter <= h) {
      gruppen[{id.getName(), ohneLetzten(id.getIndices())}].push_back(id);
    }
  }
  for (const auto& [schluessel, mitglieder] : gruppen) {
    if (static_cast<int32_t>(mitglieder.size()) < h) {
      ergebnis.insert(mitglieder.begin(), mitglieder.end());
      continue;
    }
    std::vector<int32_t> indices = schluessel.second;
    if (mitglieder.front().getIndices().size() > 1) {
      indices.push_back(0);
    } else {
      indices.back() = 0;
    }
    ergebnis.insert(RtInternalIdentifier(schluessel.first, indices, kKeinUsb));
  }
  return ergebnis;
}

}  // namespace

RuntimeDataStore::NamensMap buchhalteContainer(
    const std::set<RtInternalIdentifier>& relevant,
    const IMetaDataValidierung& meta) {
  Warteschlange schlange;
  for (const RtInternalIdentifier& x : relevant) {
    trageEin(schlange, x, meta.getPfadName(x.getName()));
  }
  RuntimeDataStore::NamensMap ergebnis;
  while (!schlange.empty()) {
    const std::string pfad = schlange.begin()->first;
    Instanzen instanzen = std::move(schlange.begin()->second);
    schlange.erase(schlange.begin());

    const std::set<std::string> gebraucht = meta.getNamenUnterContainer(pfad);
    std::set<RtInternalIdentifier> genommen;
    for (auto it = instanzen.begin(); it != instanzen.end();) {
      if (deckt(namenVon(it->second), gebraucht)) {
        genommen.insert(it->first);
        it = instanzen.erase(it);
      } else {
        ++it;
      }
    }
    if (!instanzen.empty()) {
      std::set<RtInternalIdentifier> alleMitglieder;
      std::set<RtInternalIdentifier> menge;
      for (const auto& [instanz, mitglieder] : instanzen) {
        menge.insert(instanz);
        alleMitglieder.insert(mitglieder.begin(), mitglieder.end());
      }
      const auto namen = namenVon(alleMitglieder);
      if (deckt(namen, gebraucht)) {
        for (const std::string& name : namen) {
          std::set<RtInternalIdentifier> naechste;
          for (const RtInternalIdentifier& s : menge) {
            for (const RtInternalIdentifier& m : alleMitglieder) {
              if (m.getName() != name) continue;
              if (auto konkret = s.concretise(m)) naechste.insert(*konkret);
            }
          }
          menge = std::move(naechste);
        }
        genommen.insert(menge.begin(), menge.end());
      }
    }
    const std::vector<int32_t>& maxIndices = meta.getMaxIndicesContainer(pfad);
    const int32_t h = maxIndices.empty() ? 1 : maxIndices.back();
    std::set<RtInternalIdentifier> reduziert =
        reduziere(std::move(genommen), h);
    if (reduziert.empty()) continue;
    for (const RtInternalIdentifier& id : reduziert) {
      const int32_t letzter =
          id.getIndices().empty() ? 0 : id.getIndices().back();
      if (letzter == 0 || (letzter == 1 && h == 1))
        trageEin(schlange, id, pfad);
    }
    ergebnis[pfad] = std::move(reduziert);
  }
  return ergebnis;
}

}  // namespace velkarrules_46_0

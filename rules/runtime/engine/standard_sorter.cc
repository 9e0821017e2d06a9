#include "rules/runtime/engine/standard_sorter.h"

#include <stdexcept>
#include <vector>

#include "rules/fieldtypes/format_definition.h"
#include "rules/runtime/engine/check_command.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/logger_impl.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {
namespace {

// The field of `name` under a group node, its lowest row; null when none.
const DataFieldNode* feld(const DataGroupNode& knoten,
                          const std::string& name) {
  const auto it = knoten.felder.lower_bound({name, INT32_MIN});
  if (it == knoten.felder.end() || it->first.first != name) return nullptr;
  return &it->second;
}

DataGroupNode& findOrCreate(std::list<DataGroupNode>& liste,
                                const std::string& pfad, int32_t index) {
  for (DataGroupNode& knoten : liste) {
    if (knoten.index == index) return knoten;
  }
  DataGroupNode& neu = liste.emplace_back();
  neu.name = pfad;
  neu.index = index;
  return neu;
}

void schreibe(const DataGroupTree& level, const std::vector<int32_t>& indices,
              DatenImpl& ziel) {
  for (const auto& [pfad, liste] : level) {
    for (const DataGroupNode& knoten : liste) {
      std::vector<int32_t> eigene = indices;
      eigene.push_back(knoten.index);
      if (!knoten.wert.empty()) {
        ziel.addWert(RtExternalIdentifier(knoten.name, eigene, kKeinUsb),
                     knoten.wert);
      }
      for (const auto& [schluessel, fieldNode] : knoten.felder) {
        std::vector<int32_t> fieldIndices = eigene;
        fieldIndices.push_back(fieldNode.zeile);
        ziel.addWert(
            RtExternalIdentifier(fieldNode.name, fieldIndices, kKeinUsb),
            fieldNode.wert);
      }
      schreibe(knoten.children, eigene, ziel);
    }
  }
}

}  // namespace

bool DataGroupNodeComparator::operator()(const DataGroupNode& a,
                                         const DataGroupNode& b) const {
  for (const auto& [feldName, ordering] : *sorting_) {
    const std::string schluessel = path_ + "/" + feldName;
    const DataFieldNode* fa = feld(a, schluessel);
    const DataFieldNode* fb = feld(b, schluessel);
    if (fa == nullptr && fb == nullptr) continue;
    if (fa == nullptr || fb == nullptr) return fa != nullptr;
    const std::string& links = ordering == 0 ? fa->wert : fb->wert;
    const std::string& rechts = ordering == 0 ? fb->wert : fa->wert;
    const IFormatDefinition* format =
        meta_->getFormatDefinition(meta_->getUniqueName(schluessel));
    const int32_t ergebnis = format != nullptr
                                 ? format->vergleiche(links, rechts)
                                 : links.compare(rechts);
    if (ergebnis != 0) return ergebnis < 0;
  }
  return a.index < b.index;
}

bool AbstractSorter::baue(const DatenImpl& daten, DataGroupTree& tree) const {
  for (auto it = daten.createIterator(); it->hasNext(); it->next()) {
    const IIdentifier& id = it->getIdentifier();
    const std::string& name = id.getName();
    const std::vector<int32_t>& indices = id.getIndices();
    std::vector<std::string> teile;
    split(std::string_view(name).substr(name.empty() ? 0 : 1), '/', teile);
    if (indices.size() < 2 || indices.size() - 1 > teile.size()) return false;
    std::list<DataGroupNode>* liste = nullptr;
    DataGroupNode* knoten = nullptr;
    std::string pfad;
    for (std::size_t i = 0; i + 1 < indices.size(); ++i) {
      pfad += "/" + teile[i];
      liste = knoten == nullptr ? &tree[pfad] : &knoten->children[pfad];
      knoten = &findOrCreate(*liste, pfad, indices[i]);
    }
    if (meta_->isFeld(name)) {
      DataFieldNode wert;
      wert.name = name;
      wert.wert = it->getWert();
      wert.zeile = indices.back();
      knoten->felder.try_emplace({name, indices.back()}, std::move(wert));
    } else if (meta_->isContainer(name)) {
      DataGroupNode& gruppe =
          findOrCreate(knoten->children[name], name, indices.back());
      gruppe.wert = it->getWert();
    } else {
      throw std::runtime_error("Entity '" + name +
                               "' was not found in the generated code.");
    }
  }
  return true;
}

void AbstractSorter::sortLevel(const SortInfo& sortInfo,
                                   DataGroupTree& level) {
  for (auto& [pfad, liste] : level) {
    const auto sortOrder = sortInfo.find(pfad);
    if (sortOrder != sortInfo.end() && !sortOrder->second.empty()) {
      liste.sort(DataGroupNodeComparator(pfad, &sortOrder->second, meta_));
      nummeriere(liste);
    }
    for (DataGroupNode& knoten : liste) sortLevel(sortInfo, knoten.children);
  }
}

std::unique_ptr<DatenImpl> AbstractSorter::sortiere(
    std::unique_ptr<DatenImpl> daten, IErgebnis* ergebnis, ILogger* logger) {
  const SortInfo& sortInfo = getSortInfo();
  if (daten == nullptr || !pruefeDaten(sortInfo, daten.get(), ergebnis, logger))
    return daten;
  DataGroupTree tree;
  if (!baue(*daten, tree)) return daten;
  daten.reset();
  vorSortierung(tree);
  sortLevel(sortInfo, tree);
  auto sorted = std::make_unique<DatenImpl>();
  schreibe(tree, {}, *sorted);
  return sorted;
}

const SortInfo& StandardSorter::getSortInfo() const {
  return getMeta()->getSortInfo();
}

bool StandardSorter::pruefeDaten(const SortInfo& sortInfo, DatenImpl* daten,
                                 IErgebnis* ergebnis, ILogger* logger) {
  if (sortInfo.empty()) return false;
  ValidatorInternDummy regeln;
  DelegatingLoggerImpl protokoll(logger);
  CheckCommand kommando(&regeln, getMeta(), &protokoll, daten);
  DelegatingErgebnisImpl delegated(ergebnis);
  kommando.formalePruefung(nullptr, &delegated);
  return delegated.getAnzahl(1) == 0 && delegated.getAnzahl(0) == 0;
}

void StandardSorter::nummeriere(std::list<DataGroupNode>& knoten) {
  int32_t nummer = 1;
  for (DataGroupNode& k : knoten) k.index = nummer++;
}

}  // namespace velkarrules_46_0

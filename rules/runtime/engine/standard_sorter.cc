/*
 * Turns the flat list of values into a tree of group instances, sorts and renumbers the instance
 * lists that have a sort order, and writes the tree back as flat values. Numbers are changed in
 * the tree nodes alone; the new indices of the values below a node arise when the tree is written
 * out. The base class fixes this sequence, while the derived sorter supplies the sort information,
 * the check beforehand and the numbering.
 */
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
const DataFieldNode* feld(const DataGroupNode& node,
                          const std::string& name) {
  // INT32_MIN is the smallest possible row, so the search lands on the lowest row of this name. If
  // the name is absent it lands on a later name or the end, hence the test that follows.
  const auto it = node.fields.lower_bound({name, INT32_MIN});
  if (it == node.fields.end() || it->first.first != name) return nullptr;
  return &it->second;
}

DataGroupNode& findOrCreate(std::list<DataGroupNode>& liste,
                                const std::string& path, int32_t index) {
  for (DataGroupNode& node : liste) {
    if (node.index == index) return node;
  }
  // The list keeps its nodes in place when it grows, so references handed out earlier remain valid
  // while the tree is built.
  DataGroupNode& isNew = liste.emplace_back();
  isNew.name = path;
  isNew.index = index;
  return isNew;
}

void schreibe(const DataGroupTree& level, const std::vector<int32_t>& indices,
              DatenImpl& target) {
  for (const auto& [path, liste] : level) {
    for (const DataGroupNode& node : liste) {
      // The index path is rebuilt from the current node numbers. An instance moved from 3 to 1
      // thus writes its fields, and those of its child groups, under 1.
      std::vector<int32_t> own = indices;
      own.push_back(node.index);
      // A group without a value of its own gets no entry; it shows up through its fields and
      // children.
      if (!node.wert.empty()) {
        target.addWert(RtExternalIdentifier(node.name, own, kKeinUsb),
                     node.wert);
      }
      for (const auto& [key, fieldNode] : node.fields) {
        std::vector<int32_t> fieldIndices = own;
        fieldIndices.push_back(fieldNode.row);
        target.addWert(
            RtExternalIdentifier(fieldNode.name, fieldIndices, kKeinUsb),
            fieldNode.wert);
      }
      schreibe(node.children, own, target);
    }
  }
}

}  // namespace

bool DataGroupNodeComparator::operator()(const DataGroupNode& a,
                                         const DataGroupNode& b) const {
  // Later sort fields count only while the earlier ones tie.
  for (const auto& [fieldName, ordering] : *sorting_) {
    const std::string key = path_ + "/" + fieldName;
    const DataFieldNode* fa = feld(a, key);
    const DataFieldNode* fb = feld(b, key);
    if (fa == nullptr && fb == nullptr) continue;
    // This is decided before the operands are swapped, so an instance lacking the field goes last
    // in descending order too.
    if (fa == nullptr || fb == nullptr) return fa != nullptr;
    // Descending order swaps the operands: for a = 30 and b = 10 the comparison is 10 against 30,
    // which is negative and puts a first.
    const std::string& links = ordering == 0 ? fa->wert : fb->wert;
    const std::string& rechts = ordering == 0 ? fb->wert : fa->wert;
    const IFormatDefinition* format =
        meta_->getFormatDefinition(meta_->getUniqueName(key));
    // Without a format the values are compared as text, where "10" comes before "9".
    const int32_t ergebnis = format != nullptr
                                 ? format->vergleiche(links, rechts)
                                 : links.compare(rechts);
    if (ergebnis != 0) return ergebnis < 0;
  }
  // The old number breaks ties, so equal instances keep their numerical order.
  return a.index < b.index;
}

bool AbstractSorter::baue(const DatenImpl& daten, DataGroupTree& tree) const {
  for (auto it = daten.createIterator(); it->hasNext(); it->next()) {
    const IIdentifier& id = it->getIdentifier();
    const std::string& name = id.getName();
    const std::vector<int32_t>& indices = id.getIndices();
    std::vector<std::string> parts;
    split(std::string_view(name).substr(name.empty() ? 0 : 1), '/', parts);
    // The last index is the row and the ones before it number the groups along the path.
    // "/R/RWert" with {3, 1} is row 1 of the field in instance 3 of "/R". At least two indices
    // also guarantee that the loop below sets node.
    if (indices.size() < 2 || indices.size() - 1 > parts.size()) return false;
    std::list<DataGroupNode>* liste = nullptr;
    DataGroupNode* node = nullptr;
    std::string path;
    for (std::size_t i = 0; i + 1 < indices.size(); ++i) {
      path += "/" + parts[i];
      liste = node == nullptr ? &tree[path] : &node->children[path];
      node = &findOrCreate(*liste, path, indices[i]);
    }
    if (meta_->isFeld(name)) {
      DataFieldNode wert;
      wert.name = name;
      wert.wert = it->getWert();
      wert.row = indices.back();
      // If the same name and row occur twice, the first value stays.
      node->fields.try_emplace({name, indices.back()}, std::move(wert));
    } else if (meta_->isContainer(name)) {
      DataGroupNode& group =
          findOrCreate(node->children[name], name, indices.back());
      group.wert = it->getWert();
    } else {
      throw std::runtime_error("Entity '" + name +
                               "' was not found in the generated code.");
    }
  }
  return true;
}

void AbstractSorter::sortLevel(const SortInfo& sortInfo,
                                   DataGroupTree& level) {
  for (auto& [path, liste] : level) {
    const auto sortOrder = sortInfo.find(path);
    if (sortOrder != sortInfo.end() && !sortOrder->second.empty()) {
      // Sorting relinks whole nodes, so the fields and child groups of an instance move with it.
      liste.sort(DataGroupNodeComparator(path, &sortOrder->second, meta_));
      nummeriere(liste);
    }
    // The descent also covers groups without a sort order, since a group below them may have one;
    // their own order and numbers stay as they are.
    for (DataGroupNode& node : liste) sortLevel(sortInfo, node.children);
  }
}

std::unique_ptr<DatenImpl> AbstractSorter::sortiere(
    std::unique_ptr<DatenImpl> daten, IErgebnis* ergebnis, ILogger* logger) {
  const SortInfo& sortInfo = getSortInfo();
  if (daten == nullptr || !pruefeDaten(sortInfo, daten.get(), ergebnis, logger))
    return daten;
  DataGroupTree tree;
  if (!baue(*daten, tree)) return daten;
  // The tree holds copies of names and values, so the input can be released before the output is
  // built. From here on the unsorted data can no longer be handed back.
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
  // Leaving here skips the formal pass, so nothing is reported when there is nothing to sort.
  if (sortInfo.empty()) return false;
  ValidatorInternDummy regeln;
  DelegatingLoggerImpl record(logger);
  CheckCommand command(&regeln, getMeta(), &record, daten);
  DelegatingErgebnisImpl delegated(ergebnis);
  command.formalePruefung(nullptr, &delegated);
  return delegated.getAnzahl(1) == 0 && delegated.getAnzahl(0) == 0;
}

void StandardSorter::nummeriere(std::list<DataGroupNode>& node) {
  int32_t num = 1;
  for (DataGroupNode& k : node) k.index = num++;
}

}  // namespace velkarrules_46_0

/*
 * Records, for one run, which key text names which group row, which group rows hold values, and
 * which index-field prefixes are flagged. Registered identifiers are split into a path, the
 * indices of the enclosing groups and a row, and land in nested maps. lookupRow and keyTexts read
 * the key map, while defaultRows sets the row map against it to find lone rows without a key.
 * defaultRows also empties the row map, so the values of a run must be registered before it is
 * called.
 */
#include "rules/runtime/engine/runtime_value_store.h"

#include <boost/any.hpp>

#include "rules/fieldtypes/format_definition.h"
#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "rules/runtime/meta/meta_feld.h"
#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {

namespace {

// The indices without their last `n`; empty when there are not more.
std::vector<int32_t> withoutLast(const std::vector<int32_t>& indices,
                                std::size_t n) {
  // With n = 2, {3, 2, 1} gives {3}, while {2, 1} gives the empty prefix.
  return indices.size() > n
             ? std::vector<int32_t>(indices.begin(), indices.end() - n)
             : std::vector<int32_t>();
}

}  // namespace

RuntimeValueStore::RuntimeValueStore(const IMetaDataValidierung& meta)
    : meta_(meta), hatIndexFelder_(meta.hatIndexFelder()) {}

void RuntimeValueStore::registerValue(const RtInternalIdentifier& id,
                                      const std::string& wert,
                                      const FieldRunInfo* feld) {
  const std::vector<int32_t>& indices = id.getIndices();
  bool indexField;
  if (feld != nullptr) {
    indexField = feld->indexField;
  } else {
    // Without a field record the flag is looked up by name and kept, so consecutive values of one
    // field cost a single lookup.
    if (id.getName() != lastName_) {
      lastName_ = id.getName();
      const FieldRunInfo* info = runInfoOfUniqueName(meta_, lastName_);
      lastIndexField_ = info != nullptr && info->indexField;
    }
    indexField = lastIndexField_;
  }
  // The last two indices are the row and the field's own index: {3, 2, 1} stores row 2 under
  // prefix {3}. With fewer than two there is no row to name. A key text registered again under the
  // same prefix takes the newer row.
  if (indexField && indices.size() >= 2) {
    keyRows_[parentPath(meta_.getPfadName(id.getName()))]
               [withoutLast(indices, 2)]
               [normalizeNumberText(id.getName(), wert)] =
                   indices[indices.size() - 2];
  }
  if (!hatIndexFelder_) return;
  const std::string& path = meta_.getPfadName(id.getName());
  const std::string group = meta_.isContainer(path) ? path : parentPath(path);
  for (const std::string& indexField : indexFieldChain(group)) {
    const int32_t n = countPathSegments(indexField);
    // The group's row stands at position n - 2: with n = 3 and indices {4, 2, 1}, row 2 is noted
    // under prefix {4}. Identifiers too short to reach that level are passed over.
    if (n < 2 || static_cast<std::size_t>(n - 2) >= indices.size()) continue;
    rows_[indexField][std::vector<int32_t>(indices.begin(),
                                            indices.begin() + (n - 2))]
        .insert(indices[n - 2]);
  }
}

// Gathers the index fields of a group and of the groups around it, outermost first, and caches
// them by path. An empty or non-container path yields an empty chain, which ends the recursion.
// Inserting into a std::map leaves references valid, so the result holds until defaultRows clears
// the cache.
const std::vector<std::string>& RuntimeValueStore::indexFieldChain(
    const std::string& path) {
  const auto known = chains_.find(path);
  if (known != chains_.end()) return known->second;
  std::vector<std::string> chain;
  if (!path.empty() && meta_.isContainer(path)) {
    chain = indexFieldChain(parentPath(path));
    for (const IMetaFeld* feld : meta_.getIndexFelder(path)) {
      chain.push_back(feld->getPfadName());
    }
  }
  return chains_[path] = std::move(chain);
}

// The row index is cut off together with the field's own, so {3, 2, 1} and {3, 5, 1} share one
// flag under prefix {3}.
void RuntimeValueStore::registerRowKey(const RtInternalIdentifier& id) {
  rowKey_[id.getName()].insert(withoutLast(id.getIndices(), 2));
}

bool RuntimeValueStore::hasRowKey(const RtInternalIdentifier& id) const {
  const auto it = rowKey_.find(id.getName());
  return it != rowKey_.end() &&
         it->second.count(withoutLast(id.getIndices(), 2)) > 0;
}

int32_t RuntimeValueStore::lookupRow(const std::string& containerPath,
                                     const std::vector<int32_t>& prefix,
                                     const std::string& key) const {
  const auto container = keyRows_.find(containerPath);
  if (container == keyRows_.end()) return kRowNotFound;
  const auto rows = container->second.find(prefix);
  if (rows == container->second.end()) return kRowNotFound;
  std::string text = key;
  if (meta_.isContainer(containerPath)) {
    const std::vector<const IMetaFeld*>& fields =
        meta_.getIndexFelder(containerPath);
    // Normalising needs the format of one particular field. With several index fields the key is
    // compared exactly as given.
    if (fields.size() == 1) {
      text = normalizeNumberText(fields.front()->getUniqueName(), key);
    }
  }
  const auto row = rows->second.find(text);
  return row == rows->second.end() ? kRowNotFound : row->second;
}

std::set<std::string> RuntimeValueStore::keyTexts(
    const std::string& containerPath,
    const std::vector<int32_t>& prefix) const {
  std::set<std::string> texts;
  const auto container = keyRows_.find(containerPath);
  if (container == keyRows_.end()) return texts;
  const auto rows = container->second.find(prefix);
  if (rows == container->second.end()) return texts;
  for (const auto& [text, row] : rows->second) texts.insert(text);
  return texts;
}

std::vector<RtInternalIdentifier> RuntimeValueStore::defaultRows() {
  std::vector<RtInternalIdentifier> ergebnis;
  for (const auto& [indexField, perPrefix] : rows_) {
    const std::string group = parentPath(indexField);
    const auto key = keyRows_.find(group);
    for (const auto& [prefix, rows] : perPrefix) {
      // A standard key can name only one row, so prefixes with several rows get none.
      if (rows.size() != 1) continue;
      if (key != keyRows_.end() &&
          key->second.count(prefix) > 0) {
        continue;
      }
      const std::string name = meta_.getUniqueName(indexField);
      const IFormatDefinition* format = meta_.getFormatDefinition(name);
      // The pointer form of any_cast yields null instead of throwing when the entry holds another
      // type, so that case counts as having no standard value.
      const std::string* standard =
          format != nullptr ? boost::any_cast<std::string>(
                                  &format->getWert("SValue"))
                            : nullptr;
      if (standard == nullptr || standard->empty() ||
          meta_.isExplicitlyMandatory(name)) {
        continue;
      }
      // Rebuilds the layout registerValue takes apart: prefix {3} and row 2 become {3, 2, 1}.
      std::vector<int32_t> indices = prefix;
      indices.push_back(*rows.begin());
      indices.push_back(1);
      ergebnis.emplace_back(name, std::move(indices), kKeinUsb);
    }
  }
  // A second call returns nothing until new values are registered. The key rows and flags stay, so
  // lookups keep working.
  rows_.clear();
  chains_.clear();
  return ergebnis;
}

std::string RuntimeValueStore::normalizeNumberText(
    const std::string& feld, const std::string& text) const {
  if (text.empty() || !isNumberField(meta_, feld)) return text;
  std::string_view rest = text;
  const bool negativ = rest.front() == '-';
  if (negativ) rest.remove_prefix(1);
  while (!rest.empty() && rest.front() == '0') rest.remove_prefix(1);
  // Trailing zeros are dropped only behind a separator, so "100" keeps its value. With a comma as
  // separator, "-007,50" becomes "-7,5" and "0,5" becomes ",5".
  if (rest.find(meta_.getDezimaltrenner()) != std::string_view::npos) {
    while (!rest.empty() && rest.back() == '0') rest.remove_suffix(1);
    if (!rest.empty() && rest.back() == meta_.getDezimaltrenner()) {
      rest.remove_suffix(1);
    }
  }
  // Reached by "0", "-0" or "0,00" alike; returning before the sign is put back gives zero a
  // single key text.
  if (rest.empty()) return "0";
  return (negativ ? "-" : "") + std::string(rest);
}

}  // namespace velkarrules_46_0

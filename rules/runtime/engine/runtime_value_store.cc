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
  bool indexFeld;
  if (feld != nullptr) {
    indexFeld = feld->indexFeld;
  } else {
    if (id.getName() != lastName_) {
      lastName_ = id.getName();
      const FieldRunInfo* info = runInfoOfUniqueName(meta_, lastName_);
      lastIndexField_ = info != nullptr && info->indexFeld;
    }
    indexFeld = lastIndexField_;
  }
  if (indexFeld && indices.size() >= 2) {
    schluessel_[parentPath(meta_.getPfadName(id.getName()))]
               [withoutLast(indices, 2)]
               [normalizeNumberText(id.getName(), wert)] =
                   indices[indices.size() - 2];
  }
  if (!hatIndexFelder_) return;
  const std::string& pfad = meta_.getPfadName(id.getName());
  const std::string gruppe = meta_.isContainer(pfad) ? pfad : parentPath(pfad);
  for (const std::string& indexFeld : indexFieldChain(gruppe)) {
    const int32_t n = countPathSegments(indexFeld);
    if (n < 2 || static_cast<std::size_t>(n - 2) >= indices.size()) continue;
    zeilen_[indexFeld][std::vector<int32_t>(indices.begin(),
                                            indices.begin() + (n - 2))]
        .insert(indices[n - 2]);
  }
}

const std::vector<std::string>& RuntimeValueStore::indexFieldChain(
    const std::string& pfad) {
  const auto bekannt = chains_.find(pfad);
  if (bekannt != chains_.end()) return bekannt->second;
  std::vector<std::string> chain;
  if (!pfad.empty() && meta_.isContainer(pfad)) {
    chain = indexFieldChain(parentPath(pfad));
    for (const IMetaFeld* feld : meta_.getIndexFelder(pfad)) {
      chain.push_back(feld->getPfadName());
    }
  }
  return chains_[pfad] = std::move(chain);
}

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
                                     const std::string& schluessel) const {
  const auto container = schluessel_.find(containerPath);
  if (container == schluessel_.end()) return kRowNotFound;
  const auto zeilen = container->second.find(prefix);
  if (zeilen == container->second.end()) return kRowNotFound;
  std::string text = schluessel;
  if (meta_.isContainer(containerPath)) {
    const std::vector<const IMetaFeld*>& felder =
        meta_.getIndexFelder(containerPath);
    if (felder.size() == 1) {
      text = normalizeNumberText(felder.front()->getUniqueName(), schluessel);
    }
  }
  const auto zeile = zeilen->second.find(text);
  return zeile == zeilen->second.end() ? kRowNotFound : zeile->second;
}

std::set<std::string> RuntimeValueStore::keyTexts(
    const std::string& containerPath,
    const std::vector<int32_t>& prefix) const {
  std::set<std::string> texte;
  const auto container = schluessel_.find(containerPath);
  if (container == schluessel_.end()) return texte;
  const auto zeilen = container->second.find(prefix);
  if (zeilen == container->second.end()) return texte;
  for (const auto& [text, zeile] : zeilen->second) texte.insert(text);
  return texte;
}

std::vector<RtInternalIdentifier> RuntimeValueStore::defaultRows() {
  std::vector<RtInternalIdentifier> ergebnis;
  for (const auto& [indexFeld, perPrefix] : zeilen_) {
    const std::string gruppe = parentPath(indexFeld);
    const auto schluessel = schluessel_.find(gruppe);
    for (const auto& [prefix, zeilen] : perPrefix) {
      if (zeilen.size() != 1) continue;
      if (schluessel != schluessel_.end() &&
          schluessel->second.count(prefix) > 0) {
        continue;
      }
      const std::string name = meta_.getUniqueName(indexFeld);
      const IFormatDefinition* format = meta_.getFormatDefinition(name);
      const std::string* standard =
          format != nullptr ? boost::any_cast<std::string>(
                                  &format->getWert("SValue"))
                            : nullptr;
      if (standard == nullptr || standard->empty() ||
          meta_.isExplicitlyMandatory(name)) {
        continue;
      }
      std::vector<int32_t> indices = prefix;
      indices.push_back(*zeilen.begin());
      indices.push_back(1);
      ergebnis.emplace_back(name, std::move(indices), kKeinUsb);
    }
  }
  zeilen_.clear();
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
  if (rest.find(meta_.getDezimaltrenner()) != std::string_view::npos) {
    while (!rest.empty() && rest.back() == '0') rest.remove_suffix(1);
    if (!rest.empty() && rest.back() == meta_.getDezimaltrenner()) {
      rest.remove_suffix(1);
    }
  }
  if (rest.empty()) return "0";
  return (negativ ? "-" : "") + std::string(rest);
}

}  // namespace velkarrules_46_0

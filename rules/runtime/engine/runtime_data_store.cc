#include "rules/runtime/engine/runtime_data_store.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <boost/any.hpp>

#include "rules/fieldtypes/format_definition.h"
#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "rules/runtime/meta/meta_feld.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

const std::string& emptyText() {
  static const std::string leer;
  return leer;
}

// The first segment of a path, without its "/".
std::string firstSection(const std::string& path) {
  const std::size_t start = startsWith(path, "/") ? 1 : 0;
  return path.substr(start, path.find('/', start) - start);
}

std::size_t keyPosition(const RtInternalIdentifier& id) {
  const std::vector<int32_t>& indices = id.getIndices();
  return static_cast<std::size_t>(
      std::find(indices.begin(), indices.end(), kIndexViaSpec) -
      indices.begin());
}

const std::string* defaultValueOf(const IFormatDefinition* format) {
  return format != nullptr
             ? boost::any_cast<std::string>(&format->getWert("SValue"))
             : nullptr;
}

}  // namespace

RuntimeDataStore::RuntimeDataStore(const IMetaDataValidierung& meta,
                                   const ValidierungsModus& modus,
                                   const DarstellungsKontext& darstellung)
    : meta_(meta),
      modus_(modus),
      darstellung_(darstellung),
      mapping_(meta),
      valueStore_(meta) {}

IApplikationsBed* RuntimeDataStore::getApplikationsBed(
    const std::string& name) const {
  const auto it = bedingungen_.find(name);
  return it == bedingungen_.end() ? nullptr : it->second;
}

std::string RuntimeDataStore::pathOf(const std::string& name) const {
  return startsWith(name, "/") ? name : meta_.getPfadName(name);
}

std::size_t RuntimeDataStore::ValueHash::operator()(
    const RtInternalIdentifier& id) const noexcept {
  // FNV-1a over the numbers.
  uint64_t h = 0xcbf29ce484222325ull;
  const auto mix = [&h](uint64_t wert) {
    h ^= wert;
    h *= 0x100000001b3ull;
  };
  mix(static_cast<uint32_t>(id.getUsb()));
  for (const int32_t index : id.getIndices()) {
    mix(static_cast<uint32_t>(index));
  }
  return static_cast<std::size_t>(h ^ (h >> 32));
}

RuntimeDataStore::ValueKey::ValueKey(const RtInternalIdentifier& id)
    : hash(ValueHash()(id)), usb(id.getUsb()) {
  for (const int32_t index : id.getIndices()) indices.push_back(index);
}

bool RuntimeDataStore::ValueEqual::gleich(const ValueKey& s,
                                          const RtInternalIdentifier& id) {
  const std::vector<int32_t>& indices = id.getIndices();
  return id.getSpec().isNone() && s.usb == id.getUsb() &&
         std::equal(s.indices.begin(), s.indices.end(), indices.begin(),
                    indices.end());
}

RuntimeDataStore::NameValues& RuntimeDataStore::nameValues(
    const std::string& name) {
  return werte_.try_emplace(name).first->second;
}

RuntimeDataStore::StoreInfo& RuntimeDataStore::fieldStoreInfo(
    const FieldRunInfo& feld) {
  if (fieldStoreInfos_.empty()) {
    fieldStoreInfos_.resize(meta_.getFieldRunInfos().size());
  }
  StoreInfo& info = fieldStoreInfos_[feld.index];
  if (!info.known) {
    info.eindeutig = true;
    hasUsbMapping_ |= feld.usbMapping;
    // Fields come grouped by section.
    if (lastSection_ == nullptr || *lastSection_ != feld.abschnitt) {
      const auto entry = containerInstances_.try_emplace(feld.abschnitt);
      lastSection_ = &entry.first->first;
      lastInstances_ = &entry.first->second;
    }
    info.instances = lastInstances_;
    info.werte = &nameValues(feld.uniqueName);
    info.known = true;
  }
  return info;
}

RuntimeDataStore::StoreInfo& RuntimeDataStore::storeInfo(
    const std::string& name, const FieldRunInfo* feld) {
  if (feld != nullptr) return fieldStoreInfo(*feld);
  if (lastStoreName_ != nullptr && *lastStoreName_ == name) {
    return *lastStoreInfo_;
  }
  StoreInfo* info;
  if (const FieldRunInfo* gefunden = runInfoOfUniqueName(meta_, name)) {
    info = &fieldStoreInfo(*gefunden);
    lastStoreName_ = &gefunden->uniqueName;
  } else {
    const auto entry = storeInfos_.try_emplace(name).first;
    info = &entry->second;
    if (!info->known) {
      const std::string& path =
          startsWith(name, "/") ? name : meta_.getPfadName(name);
      info->instances = &containerInstances_[firstSection(path)];
      info->werte = &nameValues(name);
      info->known = true;
    }
    lastStoreName_ = &entry->first;
  }
  lastStoreInfo_ = info;
  return *info;
}

void RuntimeDataStore::storeWert(const RtInternalIdentifier& id,
                                 std::string konvertiert, std::string source,
                                 const FieldRunInfo* feld) {
  valueStore_.registerValue(id, source, feld);
  StoreInfo& info = storeInfo(id.getName(), feld);
  const std::vector<int32_t>& indices = id.getIndices();
  std::size_t levels = indices.size();
  if (info.eindeutig && !indices.empty()) {
    highestIndex_ = std::max(highestIndex_, indices.back());
    --levels;
  }
  if (highestIndexPerLevel_.size() < levels) {
    highestIndexPerLevel_.resize(levels, 1);
  }
  for (std::size_t k = 0; k < levels; ++k) {
    highestIndexPerLevel_[k] = std::max(highestIndexPerLevel_[k], indices[k]);
  }
  highestUsb_ = std::max(highestUsb_, id.getUsb());
  if (info.lastFirstIndices == nullptr || info.lastUsb != id.getUsb()) {
    info.lastFirstIndices = &(*info.instances)[id.getUsb()];
    info.lastUsb = id.getUsb();
  }
  if (!indices.empty()) info.lastFirstIndices->insert(indices.front());
  existence_.registerIdentifier(id);
  // The key is built in its node: its indices are not moved again.
  info.werte->emplace(std::piecewise_construct, std::forward_as_tuple(id),
                      std::forward_as_tuple(
                          Eintrag{std::move(konvertiert), std::move(source)}));
}

void RuntimeDataStore::setzeStandardwerte() {
  for (const RtInternalIdentifier& id : valueStore_.defaultRows()) {
    if (!relevant_.empty()) {
      setzeFehlerhaft(id);
      continue;
    }
    const IFormatDefinition* format = meta_.getFormatDefinition(id.getName());
    const std::string* standard = defaultValueOf(format);
    if (standard == nullptr) continue;
    storeWert(id,
              format->konvertiere(*standard, darstellung_, true,
                                  modus_.getDefdatenSteuernummer()),
              *standard);
  }
}

void RuntimeDataStore::setzeNichtAuswertbar(const RtInternalIdentifier& id) {
  nichtAuswertbar_.insert(id);
  std::optional<RtInternalIdentifier> container =
      id.getContainerIdentifier(pathOf(id.getName()));
  while (container && blockedContainers_.insert(*container).second) {
    container = container->getContainerIdentifier(container->getName());
  }
}

void RuntimeDataStore::flagIndexField(const RtInternalIdentifier& id) {
  if (meta_.isIndexFeld(id.getName())) valueStore_.registerRowKey(id);
}

void RuntimeDataStore::setzeFehlerhaft(const RtInternalIdentifier& id) {
  setzeNichtAuswertbar(id);
  formallyFaulty_.insert(zuExternemIdentifier(id));
  flagIndexField(id);
}

void RuntimeDataStore::addFormalFehler(const IIdentifier& id) {
  formallyFaulty_.emplace(id);
}

void RuntimeDataStore::uebernehmeFormalFehler() {
  for (const RtExternalIdentifier& faultyId : formallyFaulty_) {
    RtInternalIdentifier id = toInternalIdentifier(faultyId, meta_);
    id.setUsb(mapping_.intern(id));
    setzeNichtAuswertbar(id);
    flagIndexField(id);
  }
}

void RuntimeDataStore::addUnbekanntesFeld(const IIdentifier& id) {
  unbekannt_.emplace(id.getName(), RtExternalIdentifier(id));
}

void RuntimeDataStore::setzeNamensMerker(const std::string& name) {
  nameMarker_.insert(name);
}

bool RuntimeDataStore::getNameMarker(const std::string& name) const {
  return nameMarker_.count(name) > 0;
}

const RuntimeDataStore::Eintrag* RuntimeDataStore::findEntry(
    const RtInternalIdentifier& id) const {
  const auto search =
      [this](const RtInternalIdentifier& wanted) -> const Eintrag* {
    const auto name = werte_.find(wanted.getName());
    if (name == werte_.end()) return nullptr;
    const auto it = name->second.find(wanted);
    return it == name->second.end() ? nullptr : &it->second;
  };
  return id.getSpec().isNone() ? search(id) : search(normalisiere(id));
}

bool RuntimeDataStore::hatWert(const RtInternalIdentifier& id) const {
  return findEntry(id) != nullptr;
}

const std::string& RuntimeDataStore::getKonvertiertenWert(
    const RtInternalIdentifier& id) const {
  const Eintrag* entry = findEntry(id);
  return entry != nullptr ? entry->konvertiert : emptyText();
}

std::string RuntimeDataStore::getQuellWert(
    const RtInternalIdentifier& id) const {
  const Eintrag* entry = findEntry(id);
  if (entry == nullptr) return emptyText();
  if (id.getPfad().empty()) return entry->source;
  return columnValueOf(meta_, id.getName(), entry->source, id.getPfad());
}

bool RuntimeDataStore::isNichtAuswertbar(const RtInternalIdentifier& id,
                                         bool respectBlocked) const {
  return nichtAuswertbar_.count(id) > 0 ||
         (respectBlocked && blockedContainers_.count(id) > 0);
}

int32_t RuntimeDataStore::getMaxIndex(
    const std::vector<std::string>& container) const {
  int32_t highestValue = 0;
  for (const std::string& name : container) {
    const auto it = containerInstances_.find(name);
    if (it != containerInstances_.end() && !it->second.empty()) {
      highestValue = std::max(highestValue, it->second.rbegin()->first);
    }
  }
  return highestValue;
}

int32_t RuntimeDataStore::getMaxIndexEbene(int32_t level) const {
  if (level == 0) return highestUsb_;
  return getEbenenMaximum(level - 1);
}

int32_t RuntimeDataStore::getEbenenMaximum(int32_t n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= highestIndexPerLevel_.size()) {
    return 1;
  }
  return highestIndexPerLevel_[n];
}

int32_t RuntimeDataStore::getAnzahlInstanzen(const std::string& container,
                                             int32_t usb) const {
  const auto it = containerInstances_.find(container);
  if (it == containerInstances_.end()) return 0;
  const auto instances = it->second.find(usb);
  return instances == it->second.end()
             ? 0
             : static_cast<int32_t>(instances->second.size());
}

bool RuntimeDataStore::hatContainer(const std::string& container) const {
  return containerInstances_.count(container) > 0;
}

const RuntimeDataStore::ContainerInstances*
RuntimeDataStore::getContainerInstanzen(const std::string& container) const {
  const auto it = containerInstances_.find(container);
  return it == containerInstances_.end() ? nullptr : &it->second;
}

int32_t RuntimeDataStore::getAnzahlUntersachbereiche() const {
  if (!hasUsbMapping_) return 0;
  if (!meta_.getUsbIndexFeldNamen().empty()) {
    return static_cast<int32_t>(mapping_.getToExternal().size());
  }
  return highestUsb_;
}

void RuntimeDataStore::getFormalFehlerhafte(IdentifierSet& target) const {
  for (const RtExternalIdentifier& id : formallyFaulty_) target.insert(&id);
}

RtExternalIdentifier RuntimeDataStore::zuExternemIdentifier(
    const RtInternalIdentifier& id) const {
  const RtInternalIdentifier n = normalisiere(id);
  return RtExternalIdentifier(pathOf(n.getName()), n.getIndices(),
                              mapping_.extern_(n));
}

RtInternalIdentifier RuntimeDataStore::normalisiere(
    const RtInternalIdentifier& id) const {
  if (id.getSpec().isNone()) return id;
  const std::size_t p = keyPosition(id);
  if (p >= id.getIndices().size()) return id;
  const std::string container = pathPrefix(pathOf(id.getName()), p);
  const std::vector<int32_t> prefix =
      subVector(id.getIndices(), 0, static_cast<int64_t>(p));
  return id.withIndex(
      p, valueStore_.lookupRow(container, prefix,
                                  getSchluesselText(id.getSpec())));
}

RtInternalIdentifier RuntimeDataStore::getSchluesselIdentifier(
    const RtInternalIdentifier& id) const {
  const std::size_t p = keyPosition(id);
  if (p >= id.getIndices().size()) {
    throw std::invalid_argument("Kein Schluesselindex in " + id.getName());
  }
  const std::string container = pathPrefix(pathOf(id.getName()), p);
  const std::vector<const IMetaFeld*>& fields = meta_.getIndexFelder(container);
  if (fields.empty()) {
    throw std::invalid_argument("Container <" + container +
                                "> hat kein Indexfeld");
  }
  std::vector<int32_t> indices =
      subVector(id.getIndices(), 0, static_cast<int64_t>(p) + 2);
  indices.resize(p + 2, 1);
  indices.back() = 1;
  return RtInternalIdentifier(fields.front()->getUniqueName(),
                              std::move(indices), kKeinUsb, "", id.getSpec());
}

std::string RuntimeDataStore::getStandardwert(const std::string& feld) const {
  const std::string* standard =
      defaultValueOf(meta_.getFormatDefinition(feld));
  return standard != nullptr ? *standard : std::string();
}

std::set<std::string> RuntimeDataStore::getSchluesselTexte(
    const std::vector<std::string>& containerPaths,
    const std::vector<int32_t>& indices) const {
  std::set<std::string> texts;
  for (const std::string& path : containerPaths) {
    const std::vector<int32_t>& maxIndices = meta_.getMaxIndicesContainer(path);
    std::vector<int32_t> prefix;
    bool complete = true;
    for (std::size_t level = 0; level + 1 < maxIndices.size(); ++level) {
      if (maxIndices[level] == 1) {
        prefix.push_back(1);
      } else if (level + 1 < indices.size()) {
        prefix.push_back(indices[level + 1]);
      } else {
        complete = false;
        break;
      }
    }
    if (!complete) continue;
    const std::set<std::string> isNew = valueStore_.keyTexts(path, prefix);
    texts.insert(isNew.begin(), isNew.end());
  }
  return texts;
}

int32_t RuntimeDataStore::getIndexFuerSchluessel(
    const std::string& container, const std::string& key) const {
  return valueStore_.lookupRow("/" + container, {}, key);
}

IterationState RuntimeDataStore::getIterationState(
    const IterationState& basis, const std::string& feld, int32_t anzahl,
    const std::string& key) const {
  std::vector<int32_t> indices = basis.getIndices();
  if (anzahl < 1 || static_cast<std::size_t>(anzahl) >= indices.size()) {
    throw std::out_of_range("IterationState ohne Position " +
                            std::to_string(anzahl));
  }
  indices[anzahl] = valueStore_.lookupRow(
      feld, subVector(indices, 1, anzahl), key);
  return IterationState(std::move(indices), key, basis.getOuter());
}

void RuntimeDataStore::registriereContainer(const RtInternalIdentifier& id,
                                            bool allIndices) {
  const std::string path = pathOf(id.getName());
  const int32_t levels = countPathSegments(path) - 1;
  for (int32_t level = 0; level < levels; ++level) {
    const std::string container = pathPrefix(path, level);
    std::vector<int32_t> indices =
        allIndices ? id.getIndices() : subVector(id.getIndices(), 0, level + 1);
    pathMap_[container].emplace(container, std::move(indices), id.getUsb());
  }
}

std::string RuntimeDataStore::getSchluesselText(
    const SemanticIndexSpec& spec) const {
  if (spec.isText()) return spec.getText();
  if (spec.isIdentifier()) return getQuellWert(*spec.getIdentifier());
  return std::string();
}

bool RuntimeDataStore::isIndexFehlerhaft(const RtInternalIdentifier& id) const {
  return valueStore_.hasRowKey(id);
}

}  // namespace velkarrules_46_0

#include "rules/runtime/meta/meta_data_validierung_intern.h"

#include <algorithm>
#include <boost/any.hpp>
#include <stdexcept>

#include "rules/fieldtypes/format_definition_string.h"
#include "rules/fieldtypes/format_definition_zahl.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

[[noreturn]] void fieldMissing(const std::string& name) {
  throw std::invalid_argument("Feld <" + name +
                              "> in Regelmenge nicht definiert");
}

}  // namespace

MetaDataValidierungIntern::MetaDataValidierungIntern(
    const MetaDatenartVZApp& app, char decimalSeparator,
    const std::vector<std::string>& usbIndexFieldNames, int32_t jahr,
    const boost::posix_time::ptime& referenceDate,
    const std::map<std::string, int32_t>& maxUsb,
    const std::map<std::string, int32_t>& maxRow)
    : app_(app),
      decimalSeparator_(decimalSeparator),
      usbIndexFieldNames_(usbIndexFieldNames),
      jahr_(jahr),
      referenceDate_(referenceDate),
      maxUsb_(maxUsb),
      maxRow_(maxRow) {
  const auto& fields = app_.getFelder();
  runInfos_.reserve(fields.size());
  for (const auto& feld : fields) {
    FieldRunInfo info;
    info.index = runInfos_.size();
    info.feld = feld.get();
    info.uniqueName = feld->getUniqueName();
    info.pathName = feld->getPfadName();
    const std::string& path = info.pathName;
    const std::size_t start = path.empty() || path.front() != '/' ? 0 : 1;
    info.abschnitt = path.substr(start, path.find('/', start) - start);
    info.maxIndices = &feld->getMaxIndices();
    info.maxUsb = getMaxUsb(info.uniqueName);
    info.format = feld->getFormatDefinition();
    const auto* textFormat =
        dynamic_cast<const FormatDefinitionString*>(info.format);
    info.withoutValueCheck =
        textFormat != nullptr && textFormat->isNoValueValidation();
    if (info.format != nullptr) {
      const auto* typ =
          boost::any_cast<std::string>(&info.format->getWert("Feldtyp"));
      info.enumeration = typ != nullptr && *typ == "Enumeration";
    }
    info.indexField = feld->getZeile().IndexField;
    const auto* level =
        boost::any_cast<int32_t>(&feld->getWert("HierarchyLevel4UsbMapping"));
    info.usbMapping = level != nullptr && *level != -2;
    runInfos_.push_back(std::move(info));
  }
  // The vector no longer grows, so the pointers stay valid.
  for (const FieldRunInfo& info : runInfos_) {
    runInfoByUniqueName_.emplace(info.uniqueName, &info);
    runInfoByPath_.emplace(info.pathName, &info);
  }
  collectDependents();
}

void MetaDataValidierungIntern::collectDependents() {
  std::map<const MetaFeld*, std::set<const MetaFeld*>> afterRead;
  for (const auto& regel : app_.getRules()) {
    std::set<const MetaFeld*> involved;
    for (const RtInternalIdentifier* id : regel->getReferenzierteIdentifier()) {
      // A reference to a name the model does not know names no field.
      if (const MetaFeld* feld = app_.getFieldByUniqueName(id->getName())) {
        involved.insert(feld);
      }
    }
    const std::set<const MetaFeld*> gelesen = involved;
    if (regel->getErrorField() != nullptr) {
      involved.insert(regel->getErrorField());
    }
    for (const MetaFeld* feld : gelesen) {
      afterRead[feld].insert(involved.begin(), involved.end());
    }
  }
  // The container path segments of a field path.
  const auto container = [](const std::string& path) {
    std::vector<std::string> parts;
    const std::size_t ende = path.rfind('/');
    split(
        std::string_view(path).substr(0, ende == std::string::npos ? 0 : ende),
        '/', parts);
    parts.erase(std::remove(parts.begin(), parts.end(), ""), parts.end());
    return parts;
  };
  for (const auto& [gelesen, involved] : afterRead) {
    const std::vector<std::string> own = container(gelesen->getPfadName());
    std::vector<Dependent>& list = dependents_[gelesen->getUniqueName()];
    for (const MetaFeld* feld : involved) {
      const std::vector<std::string> others = container(feld->getPfadName());
      std::string commonPath;
      for (std::size_t i = 0;
           i < own.size() && i < others.size() && own[i] == others[i];
           ++i) {
        commonPath += "/" + own[i];
      }
      const MetaContainer* common = app_.getContainer(commonPath);
      Dependent a;
      a.name = feld->getUniqueName();
      a.levels = feld->getMaxIndices().size();
      a.common = common == nullptr || commonPath.empty()
                        ? 0
                        : common->getMaxIndices().size();
      a.sameSection = !commonPath.empty();
      a.withUsb = getMaxUsb(a.name) != kKeinUsb;
      list.push_back(std::move(a));
    }
  }
}

void MetaDataValidierungIntern::setTabelle(const ErlaubteZeichen& table) {
  table_ = table;
}

const std::string& MetaDataValidierungIntern::text(const char* key) const {
  static const std::string leer;
  const auto* wert = boost::any_cast<std::string>(&app_.getWert(key));
  return wert == nullptr ? leer : *wert;
}

std::string MetaDataValidierungIntern::getAnwendung() const {
  return text("Anwendung");
}

std::string MetaDataValidierungIntern::getDatenart() const {
  return text("Datenart");
}

bool MetaDataValidierungIntern::isVZbasiert() const {
  return boost::any_cast<bool>(app_.getWert("VZbasiert"));
}

std::string MetaDataValidierungIntern::getVZ() const { return text("VZ"); }

std::string MetaDataValidierungIntern::getAppVersion() const {
  return text("AppVersion");
}

std::string MetaDataValidierungIntern::getVersion() const {
  return text("Version");
}

int32_t MetaDataValidierungIntern::getVZJahr() const {
  return isVZbasiert() ? jahr_ : 2000;
}

const std::string& MetaDataValidierungIntern::getPfadName(
    const std::string& name) const {
  if (const MetaFeld* feld = app_.getFieldByUniqueName(name)) {
    return feld->getPfadName();
  }
  if (const MetaContainer* container = app_.getContainer(name)) {
    return container->getPfadName();
  }
  throw std::invalid_argument("Container <" + name +
                              "> in Regelmenge nicht definiert");
}

std::string MetaDataValidierungIntern::getUniqueName(
    const std::string& name) const {
  if (const MetaFeld* feld = app_.getFeld(name)) return feld->getUniqueName();
  if (app_.getContainer(name) != nullptr) return name;
  fieldMissing(name);
}

bool MetaDataValidierungIntern::isFeld(const std::string& name) const {
  return app_.getFeld(name) != nullptr;
}

bool MetaDataValidierungIntern::isContainer(const std::string& name) const {
  return app_.getContainer(name) != nullptr;
}

const std::vector<int32_t>& MetaDataValidierungIntern::getMaxIndices(
    const IMetaEntity& entity) const {
  if (const auto* feld = dynamic_cast<const IMetaFeld*>(&entity)) {
    return feld->getMaxIndices();
  }
  if (const auto* container = dynamic_cast<const IMetaContainer*>(&entity)) {
    return container->getMaxIndices();
  }
  return boost::any_cast<const std::vector<int32_t>&>(
      entity.getWert("MaxIndices"));
}

const std::vector<int32_t>& MetaDataValidierungIntern::getMaxIndicesFeld(
    const std::string& name) const {
  const MetaFeld* feld = app_.getFieldByUniqueName(name);
  if (feld == nullptr) fieldMissing(name);
  return feld->getMaxIndices();
}

const std::vector<int32_t>& MetaDataValidierungIntern::getMaxIndicesContainer(
    const std::string& name) const {
  const MetaContainer* container = app_.getContainer(name);
  if (container == nullptr) {
    throw std::invalid_argument("Container <" + name +
                                "> in Regelmenge nicht definiert");
  }
  return container->getMaxIndices();
}

int32_t MetaDataValidierungIntern::getValidierung(
    const std::string& name) const {
  const MetaFeld* feld = app_.getFieldByUniqueName(name);
  if (feld == nullptr) fieldMissing(name);
  return feld->getNummer();
}

bool MetaDataValidierungIntern::isFeldEindeutig(const std::string& name) const {
  return app_.getFieldByUniqueName(name) != nullptr;
}

bool MetaDataValidierungIntern::isNichtA12DV() const { return !app_.isA12DV(); }

const std::vector<const IMetaFeld*>& MetaDataValidierungIntern::getIndexFelder(
    const std::string& name) const {
  const MetaContainer* container = app_.getContainer(name);
  if (container == nullptr) {
    throw std::invalid_argument("Container <" + name +
                                "> in Regelmenge nicht definiert");
  }
  return container->getIndexFelder();
}

bool MetaDataValidierungIntern::isIndexFeld(const std::string& name) const {
  const MetaFeld* feld = app_.getFieldByUniqueName(name);
  return feld != nullptr && feld->getZeile().IndexField;
}

bool MetaDataValidierungIntern::hatIndexFelder() const {
  return app_.hatIndexFelder();
}

std::set<RtInternalIdentifier>
MetaDataValidierungIntern::getAbhaengigeIdentifier(
    const std::set<RtInternalIdentifier>& relevant) const {
  std::set<RtInternalIdentifier> dependent;
  for (const RtInternalIdentifier& id : relevant) {
    const auto entry = dependents_.find(id.getName());
    if (entry == dependents_.end()) continue;
    const std::vector<int32_t>& given = id.getIndices();
    for (const Dependent& a : entry->second) {
      std::vector<int32_t> indices(a.levels, 0);
      for (std::size_t i = 0;
           i < a.common && i < a.levels && i < given.size(); ++i) {
        indices[i] = given[i];
      }
      const int32_t usb =
          a.sameSection ? id.getUsb() : (a.withUsb ? 0 : kKeinUsb);
      dependent.emplace(a.name, std::move(indices), usb);
    }
  }
  return dependent;
}

const RtInternalIdentifierPtrSet&
MetaDataValidierungIntern::getReferenzierteIdentifier(
    const std::string& name) const {
  const MetaRegel* regel = app_.getRegel(name);
  return regel == nullptr ? leer_ : regel->getReferenzierteIdentifier();
}

bool MetaDataValidierungIntern::isExplicitlyMandatory(
    const std::string& name) const {
  const MetaFeld* feld = app_.getFeld(name);
  return feld != nullptr && feld->getZeile().ExplicitlyMandatory;
}

const IMetaFeld* MetaDataValidierungIntern::getMetaFeld(
    const std::string& name) const {
  const MetaFeld* feld = app_.getFeld(name);
  if (feld == nullptr) {
    throw std::invalid_argument("The set of fields does not contain <" + name +
                                ">.");
  }
  return feld;
}

std::set<std::string> MetaDataValidierungIntern::getNamenUnterContainer(
    const std::string& name) const {
  std::set<std::string> names;
  for (std::string& feld : getFeldNamen(name)) names.insert(std::move(feld));
  for (std::string& path : getUnterContainerPfade(name)) {
    names.insert(std::move(path));
  }
  return names;
}

std::vector<std::string> MetaDataValidierungIntern::getUnterContainerPfade(
    const std::string& name) const {
  std::vector<std::string> paths;
  if (const MetaContainer* container = app_.getContainer(name)) {
    for (const IMetaContainer* kind : container->getUnterContainer()) {
      paths.push_back(kind->getPfadName());
    }
  }
  return paths;
}

std::vector<std::string> MetaDataValidierungIntern::getFeldNamen(
    const std::string& name) const {
  std::vector<std::string> names;
  if (const MetaContainer* container = app_.getContainer(name)) {
    for (const IMetaFeld* feld : container->getFelder()) {
      names.push_back(feld->getUniqueName());
    }
  }
  return names;
}

int32_t MetaDataValidierungIntern::getMaxUsb(const std::string& name) const {
  const auto gefunden = maxUsb_.find(name);
  return gefunden == maxUsb_.end() ? -2 : gefunden->second;
}

const IFormatDefinition* MetaDataValidierungIntern::getFormatDefinition(
    const std::string& name) const {
  const MetaFeld* feld = app_.getFieldByUniqueName(name);
  return feld == nullptr ? nullptr : feld->getFormatDefinition();
}

int32_t MetaDataValidierungIntern::getFeldAttribut(
    const std::string& name) const {
  const auto gefunden = maxRow_.find(name);
  return gefunden == maxRow_.end() ? 0 : gefunden->second;
}

const SortInfo& MetaDataValidierungIntern::getSortInfo() const {
  return app_.getSortInfo();
}

const FieldRunInfo* MetaDataValidierungIntern::getFieldRunInfo(
    const std::string& name) const {
  // As the model's getFeld: by path when `name` begins with "/".
  const auto& names = !name.empty() && name.front() == '/'
                          ? runInfoByPath_
                          : runInfoByUniqueName_;
  const auto gefunden = names.find(name);
  return gefunden == names.end() ? nullptr : gefunden->second;
}

const FieldRunInfo* runInfoOfUniqueName(const IMetaDataValidierung& meta,
                                         const std::string& name) {
  const FieldRunInfo* info = meta.getFieldRunInfo(name);
  return info != nullptr && info->uniqueName == name ? info : nullptr;
}

std::string uniqueNameOf(const IMetaDataValidierung& meta,
                         const std::string& name) {
  return meta.getUniqueName(name);
}

std::size_t maxIndexCount(const IMetaDataValidierung& meta,
                          const std::string& name) {
  return meta.getMaxIndicesFeld(name).size();
}

int32_t maxIndexAt(const IMetaDataValidierung& meta, const std::string& name,
                   std::size_t position) {
  return meta.getMaxIndicesFeld(name).at(position);
}

int32_t maxUsbOfField(const IMetaDataValidierung& meta,
                      const std::string& name) {
  if (!name.empty() && name.front() == '/') {
    return meta.getMaxUsb(meta.getUniqueName(name));
  }
  return meta.getMaxUsb(name);
}

bool isNumberField(const IMetaDataValidierung& meta, const std::string& name) {
  return dynamic_cast<const FormatDefinitionZahl*>(
             meta.getFormatDefinition(name)) != nullptr;
}

std::string columnValueOf(const IMetaDataValidierung& meta,
                          const std::string& name, const std::string& wert,
                          const std::string& column) {
  const auto* format = dynamic_cast<const FormatDefinitionString*>(
      meta.getFormatDefinition(name));
  return format == nullptr ? "" : format->getSpaltenwert(wert, column);
}

bool hasUsbIndexFields(const IMetaDataValidierung& meta) {
  return !meta.getUsbIndexFeldNamen().empty();
}

std::string getVersionText(const IMetaDataValidierung& meta) {
  return meta.isVZbasiert() ? meta.getVZ() : meta.getAppVersion();
}

}  // namespace velkarrules_46_0

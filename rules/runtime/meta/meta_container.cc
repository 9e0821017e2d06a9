#include "rules/runtime/meta/meta_container.h"

#include <algorithm>
#include <utility>

#include "rules/runtime/meta/meta_feld.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

const MetaSchluessel& containerKey() {
  static const MetaSchluessel schluessel = {
      "Name",         "PfadName",    "ContainerListe", "RegelListe",
      "FelderListe",  "MaxIndices",  "MaxIndex",       "MaxUSB",
      "USBIndexFeld", "IndexFields", "Annotation"};
  return schluessel;
}

// The text after the last "/"; the whole text without one.
std::string lastPart(const std::string& path) {
  const auto intersection = path.rfind('/');
  return intersection == std::string::npos ? path : path.substr(intersection + 1);
}

}  // namespace

MetaContainer::MetaContainer(const ContainerBeschreibung& row,
                             MetaAnnotations annotations)
    : entity_(containerKey()),
      name_(lastPart(row.PfadName)),
      path_(row.PfadName) {
  entity_.setWert("Name", name_);
  entity_.setWert("PfadName", path_);
  if (row.MaxIndex != 0) entity_.setWert("MaxIndex", row.MaxIndex);
  if (row.MaxUSB != -1) entity_.setWert("MaxUSB", row.MaxUSB);
  entity_.setWert("USBIndexFeld", static_cast<const IMetaFeld*>(nullptr));
  entity_.setWert("IndexFields",
                  static_cast<const MetaFeldListe*>(&indexFields_));
  const std::string indexFields =
      row.IndexFields == nullptr ? "" : row.IndexFields;
  if (!indexFields.empty()) split(indexFields, ',', indexFieldNames_);
  if (!annotations.empty()) {
    entity_.setWert("Annotation", std::move(annotations));
  }
}

const MetaSchluessel& MetaContainer::getSchluessel() const {
  return entity_.getSchluessel();
}

const MetaEigenschaften& MetaContainer::getProperties() const {
  return entity_.getProperties();
}

const boost::any& MetaContainer::getWert(const std::string& key) const {
  return entity_.getValueFor(key, this);
}

boost::any MetaContainer::getWertParams(const std::string& key,
                                        const MetaParameter& parameter) const {
  if (key == "Annotation") return entity_.getAnnotation(parameter, this);
  return getWert(key);
}

void MetaContainer::setWert(const std::string& key, boost::any wert) {
  entity_.setWert(key, std::move(wert));
}

void MetaContainer::addFeld(const IMetaFeld* feld) {
  fields_.push_back(feld);
  const auto isIndexField = [this](const std::string& name) {
    return std::find(indexFieldNames_.begin(), indexFieldNames_.end(), name) !=
           indexFieldNames_.end();
  };
  if (isIndexField(feld->getName()) || isIndexField(feld->getPfadName())) {
    indexFields_.push_back(feld);
  }
}

void MetaContainer::addContainer(const IMetaContainer* container) {
  container_.push_back(container);
}

void MetaContainer::addRegel(const IMetaRegel* regel) {
  rules_.push_back(regel);
}

void MetaContainer::addMaxIndex(const MetaContainer* parent, int32_t wert) {
  maxIndices_ =
      parent == nullptr ? std::vector<int32_t>() : parent->getMaxIndices();
  maxIndices_.push_back(wert);
  entity_.setWert("MaxIndices", maxIndices_);
}

void MetaContainer::publishLists() {
  entity_.setWert("ContainerListe", container_);
  entity_.setWert("RegelListe", rules_);
  entity_.setWert("FelderListe", fields_);
}

}  // namespace velkarrules_46_0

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
std::string lastPart(const std::string& pfad) {
  const auto intersection = pfad.rfind('/');
  return intersection == std::string::npos ? pfad : pfad.substr(intersection + 1);
}

}  // namespace

MetaContainer::MetaContainer(const ContainerBeschreibung& zeile,
                             MetaAnnotations annotations)
    : entity_(containerKey()),
      name_(lastPart(zeile.PfadName)),
      path_(zeile.PfadName) {
  entity_.setWert("Name", name_);
  entity_.setWert("PfadName", path_);
  if (zeile.MaxIndex != 0) entity_.setWert("MaxIndex", zeile.MaxIndex);
  if (zeile.MaxUSB != -1) entity_.setWert("MaxUSB", zeile.MaxUSB);
  entity_.setWert("USBIndexFeld", static_cast<const IMetaFeld*>(nullptr));
  entity_.setWert("IndexFields",
                  static_cast<const MetaFeldListe*>(&indexFields_));
  const std::string indexFelder =
      zeile.IndexFields == nullptr ? "" : zeile.IndexFields;
  if (!indexFelder.empty()) split(indexFelder, ',', indexFieldNames_);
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
  felder_.push_back(feld);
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
  entity_.setWert("FelderListe", felder_);
}

}  // namespace velkarrules_46_0

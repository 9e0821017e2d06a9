#ifndef KAVO_RULES_RUNTIME_META_META_CONTAINER_H_
#define KAVO_RULES_RUNTIME_META_META_CONTAINER_H_

// The meta data of one section (container) of a form.

#include <boost/any.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/runtime/meta/meta_entity.h"
#include "rules/runtime/meta/meta_tables.h"
#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {

class IMetaContainer;
class IMetaFeld;
class IMetaRegel;
class MetaDatenartVZApp;

using MetaFeldListe = std::vector<const IMetaFeld*>;
using MetaContainerListe = std::vector<const IMetaContainer*>;
using MetaRegelListe = std::vector<const IMetaRegel*>;

// A container as callers see it. getWert answers, by key (held types):
//   "Name" (last path segment), "PfadName": std::string;
//   "MaxIndex", "MaxUSB": int32_t, empty when the table holds 0 / -1;
//   "USBIndexFeld": const IMetaFeld* (may be null);
//   "IndexFields": const MetaFeldListe*;
//   "MaxIndices": std::vector<int32_t> (from the top-level container down);
//   "ContainerListe": MetaContainerListe; "RegelListe": MetaRegelListe;
//   "FelderListe": MetaFeldListe; "Annotation": MetaAnnotations.
class IMetaContainer : public IMetaEntity {
 public:
  // "Annotation" looks up one annotation; every other key answers a copy of
  // getWert (the parameters are ignored).
  virtual boost::any getWertParams(const std::string& key,
                                   const MetaParameter& parameter) const = 0;

  // Typed reads of the properties above.
  virtual const std::string& getPfadName() const = 0;
  virtual const std::vector<int32_t>& getMaxIndices() const = 0;
  virtual const MetaFeldListe& getFelder() const = 0;
  virtual const MetaContainerListe& getUnterContainer() const = 0;
  virtual const MetaFeldListe& getIndexFelder() const = 0;
};

// Built from one container row by the meta model, which owns it; the lists
// do not own their elements. Read-only once the model has called
// publishLists.
class MetaContainer : public IMetaContainer {
 public:
  MetaContainer(const ContainerBeschreibung& row,
                MetaAnnotations annotations);
  MetaContainer(const MetaContainer&) = delete;
  MetaContainer& operator=(const MetaContainer&) = delete;

  const MetaSchluessel& getSchluessel() const override;
  const MetaEigenschaften& getProperties() const override;
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& key) const override;
  boost::any getWertParams(const std::string& key,
                           const MetaParameter& parameter) const override;
  const std::string& getPfadName() const override { return path_; }
  const std::vector<int32_t>& getMaxIndices() const override {
    return maxIndices_;
  }
  const MetaFeldListe& getFelder() const override { return fields_; }
  const MetaContainerListe& getUnterContainer() const override {
    return container_;
  }
  const MetaFeldListe& getIndexFelder() const override { return indexFields_; }

  // Building operations of the meta model.
  void setWert(const std::string& key, boost::any wert);
  // Appends the field; also to the index fields when its "Name" or its
  // "PfadName" is one of the row's index-field names.
  void addFeld(const IMetaFeld* feld);
  void addContainer(const IMetaContainer* container);
  void addRegel(const IMetaRegel* regel);
  // "MaxIndices" = the parent's followed by `wert`; `wert` alone without
  // parent.
  void addMaxIndex(const MetaContainer* parent, int32_t wert);
  // Publishes the child containers, rules and fields under their keys.
  void publishLists();
  const std::string& getUsbIndexFeldPfad() const { return usbIndexFieldPath_; }
  void setUsbIndexFeldPfad(std::string path) {
    usbIndexFieldPath_ = std::move(path);
  }

 private:
  MetaEntity entity_;
  std::string name_;
  std::string path_;
  std::vector<int32_t> maxIndices_;
  MetaContainerListe container_;
  MetaFeldListe fields_;
  MetaRegelListe rules_;
  MetaFeldListe indexFields_;
  std::vector<std::string> indexFieldNames_;
  std::string usbIndexFieldPath_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_META_CONTAINER_H_

#ifndef KAVO_RULES_RUNTIME_META_DATA_VALIDIERUNG_H_
#define KAVO_RULES_RUNTIME_META_DATA_VALIDIERUNG_H_

// The typed view of a rule set's meta model through which the rule runtime
// and the field types ask about fields, containers and rules while they
// check data.

#include <boost/date_time/posix_time/ptime.hpp>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

class IFormatDefinition;
class IMetaEntity;
class IMetaFeld;

// Orders identifier pointers by the identifiers they point to, so that
// every listing comes out in the same order in every run.
struct RtInternalIdentifierPtrLess {
  bool operator()(const RtInternalIdentifier* a,
                  const RtInternalIdentifier* b) const;
};
using RtInternalIdentifierPtrSet =
    std::set<const RtInternalIdentifier*, RtInternalIdentifierPtrLess>;

// The sort keys of repeated groups: group path to (field, order) pairs in
// priority order (order 0 ascending, else descending).
using SortInfo =
    std::map<std::string, std::vector<std::pair<std::string, int32_t>>>;

// The code points a rule set allows in field values.
using ErlaubteZeichen = std::unordered_set<uint16_t>;

// What a validation run needs of one field, worked out once with the model
// (the answers of the operations below for that field).
struct FieldRunInfo {
  // The position among getFieldRunInfos, for tables of a run by field.
  std::size_t index = 0;
  const IMetaFeld* feld = nullptr;
  std::string uniqueName;
  std::string pathName;
  // The first segment of the path, without its "/".
  std::string abschnitt;
  const std::vector<int32_t>* maxIndices = nullptr;
  int32_t maxUsb = -2;
  const IFormatDefinition* format = nullptr;
  // A text format that checks no value.
  bool withoutValueCheck = false;
  bool enumeration = false;
  bool indexField = false;
  // "HierarchyLevel4UsbMapping" is set.
  bool usbMapping = false;
};

// Built by the meta model once, owned by it and read-only afterwards (the
// allowed code points are handed over once while the model is built), so
// any number of runs may read it at once. Names are field unique names,
// field paths, container names or paths, or rule names as each operation
// says. Operations answering by reference refer to data of the model, valid
// as long as the model. A required entity that is missing raises
// std::invalid_argument naming it; keys an entity does not accept raise
// SchluesselNichtDefiniertException.
class IMetaDataValidierung {
 public:
  virtual ~IMetaDataValidierung() = default;

  virtual void setTabelle(const ErlaubteZeichen& table) = 0;
  virtual const ErlaubteZeichen& getTabelle() const = 0;
  virtual const std::vector<std::string>& getUsbIndexFeldNamen() const = 0;
  // 1 January 00:00 of the rule set's date-completion year.
  virtual const boost::posix_time::ptime& getReferenzDatum() const = 0;
  virtual std::string getAnwendung() const = 0;
  virtual std::string getDatenart() const = 0;
  virtual bool isVZbasiert() const = 0;
  // "" when the data type has none.
  virtual std::string getVZ() const = 0;
  virtual std::string getAppVersion() const = 0;
  virtual std::string getVersion() const = 0;
  virtual char getDezimaltrenner() const = 0;
  // The tax year when year-based, else 2000.
  virtual int32_t getVZJahr() const = 0;
  // The path of the field of unique name `name`, else of the container
  // `name` (name or path); neither: std::invalid_argument "Container <name>
  // in Regelmenge nicht definiert".
  virtual const std::string& getPfadName(const std::string& name) const = 0;
  // The unique name of the field `name` (path or unique name); `name` itself
  // for a container; neither: std::invalid_argument "Feld <name> in
  // Regelmenge nicht definiert".
  virtual std::string getUniqueName(const std::string& name) const = 0;
  virtual bool isFeld(const std::string& name) const = 0;
  virtual bool isContainer(const std::string& name) const = 0;
  // The "MaxIndices" of a field or container.
  virtual const std::vector<int32_t>& getMaxIndices(
      const IMetaEntity& entity) const = 0;
  // Of the field of unique name `name` (required).
  virtual const std::vector<int32_t>& getMaxIndicesFeld(
      const std::string& name) const = 0;
  // Of the container `name` (required).
  virtual const std::vector<int32_t>& getMaxIndicesContainer(
      const std::string& name) const = 0;
  // The internal number of the field of unique name `name` (required).
  virtual int32_t getValidierung(const std::string& name) const = 0;
  virtual bool isFeldEindeutig(const std::string& name) const = 0;
  virtual bool isNichtA12DV() const = 0;
  // The index fields of the container `name` (required); the first is its
  // key field.
  virtual const std::vector<const IMetaFeld*>& getIndexFelder(
      const std::string& name) const = 0;
  // False for a name that is no field's unique name.
  virtual bool isIndexFeld(const std::string& name) const = 0;
  virtual bool hatIndexFelder() const = 0;
  // The identifiers the rule `name` reads; empty for an unknown rule.
  virtual const RtInternalIdentifierPtrSet& getReferenzierteIdentifier(
      const std::string& name) const = 0;
  // The field instances that a partial run over `relevant` (internal
  // identifiers, unique names) must take in as well: for every rule that
  // reads the field of a relevant instance, each field the rule reads or
  // reports on. Such a field keeps the relevant instance's indices at the
  // levels of the containers the two fields share and its Untersachbereich
  // when they lie in the same top-level container; its other levels, and
  // its Untersachbereich in another top-level container, are 0 (any
  // instance; -2 for a field without Untersachbereich).
  virtual std::set<RtInternalIdentifier> getAbhaengigeIdentifier(
      const std::set<RtInternalIdentifier>& relevant) const = 0;
  // False for a name that is no field.
  virtual bool isExplicitlyMandatory(const std::string& name) const = 0;
  // The field `name` (path or unique name); missing: std::invalid_argument
  // "The set of fields does not contain <name>.".
  virtual const IMetaFeld* getMetaFeld(const std::string& name) const = 0;
  // getFeldNamen and getUnterContainerPfade together.
  virtual std::set<std::string> getNamenUnterContainer(
      const std::string& name) const = 0;
  // The paths of the child containers of container `name`, in table order;
  // empty for an unknown container.
  virtual std::vector<std::string> getUnterContainerPfade(
      const std::string& name) const = 0;
  // The unique names of the fields directly in container `name`, in table
  // order; empty for an unknown container.
  virtual std::vector<std::string> getFeldNamen(
      const std::string& name) const = 0;
  // The "MaxUSB" of the field's top-level container by unique name; -2 when
  // it has none or the field is unknown.
  virtual int32_t getMaxUsb(const std::string& name) const = 0;
  // The format of the field of unique name `name`; null when none.
  virtual const IFormatDefinition* getFormatDefinition(
      const std::string& name) const = 0;
  // The "MaxZeile" of the field of unique name `name`; 0 when unknown.
  virtual int32_t getFeldAttribut(const std::string& name) const = 0;
  virtual const SortInfo& getSortInfo() const = 0;
  // The record of the field `name` (path or unique name); null when no
  // field has that name.
  virtual const FieldRunInfo* getFieldRunInfo(
      const std::string& name) const = 0;
  // The records of all fields in table order.
  virtual const std::vector<FieldRunInfo>& getFieldRunInfos() const = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_DATA_VALIDIERUNG_H_

#ifndef KAVO_RULES_RUNTIME_META_DATA_VALIDIERUNG_H_
#define KAVO_RULES_RUNTIME_META_DATA_VALIDIERUNG_H_

// The facade through which the rule runtime asks the meta model of a form
// while it checks data. The meta model implements it (rules/runtime/meta/);
// the layers below know the model only through this interface.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace velkarrules_46_0 {

class IFormatDefinition;
class IMetaEntity;
class IMetaFeld;
class RtInternalIdentifier;

// The code points allowed in field values.
using ErlaubteZeichen = std::unordered_set<uint16_t>;

// 0 ascending, any other value descending.
using SortOrder = int32_t;

// Per repeated group (by path name) the fields it is sorted by, in priority
// order.
using SortInfo =
    std::map<std::string, std::vector<std::pair<std::string, SortOrder>>>;

// Typed questions to the meta model of one form. Built and owned by the
// model root, read-only once the model is built (setTabelle runs only while
// it is built) and so safe to ask from several threads; references and
// pointers it answers live as long as the model. `name` is the name of a
// field, container or rule. The operations that need a field or container
// by name throw std::invalid_argument "Feld <name> in Regelmenge nicht
// definiert" or "Container <name> in Regelmenge nicht definiert" when the
// form has none; keys an entity does not accept raise the meta entities'
// SchluesselNichtDefiniertException.
class IMetaDataValidierung {
 public:
  virtual ~IMetaDataValidierung() = default;

  // Replaces the set of allowed code points.
  virtual void setTabelle(const ErlaubteZeichen& tabelle) = 0;
  virtual const ErlaubteZeichen& getTabelle() const = 0;
  // Names of the Untersachbereich index fields.
  virtual const std::vector<std::string>& getUsbIndexFeldNamen() const = 0;
  // 1 January of the form's year.
  virtual const boost::posix_time::ptime& getReferenzDatum() const = 0;
  virtual std::string getAnwendung() const = 0;
  virtual std::string getDatenart() const = 0;
  virtual bool isVZbasiert() const = 0;
  virtual std::string getVZ() const = 0;
  virtual std::string getAppVersion() const = 0;
  virtual std::string getVersion() const = 0;
  virtual char getDezimaltrenner() const = 0;
  // The tax year when isVZbasiert, otherwise 2000.
  virtual int32_t getVZJahr() const = 0;
  // The field's "PfadName" when `name` is a field's unique name, otherwise
  // the container's.
  virtual std::string getPfadName(const std::string& name) const = 0;
  // The field's "UniqueName"; `name` itself when it names a container.
  virtual std::string getUniqueName(const std::string& name) const = 0;
  virtual bool isFeld(const std::string& name) const = 0;
  virtual bool isContainer(const std::string& name) const = 0;
  // The "MaxIndices" of the entity: the maximum indices from the top-level
  // container down.
  virtual std::vector<int32_t> getMaxIndices(
      const IMetaEntity& entity) const = 0;
  virtual std::vector<int32_t> getMaxIndicesFeld(
      const std::string& name) const = 0;
  virtual std::vector<int32_t> getMaxIndicesContainer(
      const std::string& name) const = 0;
  // The field's internal number.
  virtual int32_t getValidierung(const std::string& name) const = 0;
  // Whether `name` is a field's unique name.
  virtual bool isFeldEindeutig(const std::string& name) const = 0;
  virtual bool isNichtA12DV() const = 0;
  // The container's index fields.
  virtual const std::vector<IMetaFeld*>& getIndexFelder(
      const std::string& name) const = 0;
  // False when `name` is no field's unique name.
  virtual bool isIndexFeld(const std::string& name) const = 0;
  virtual bool hatIndexFelder() const = 0;
  // The fields the rule reads; an empty set for a name that is no rule.
  virtual const std::set<const RtInternalIdentifier*>&
  getReferenzierteIdentifier(const std::string& name) const = 0;
  virtual bool isExplicitlyMandatory(const std::string& name) const = 0;
  // The field itself; std::invalid_argument "The set of fields does not
  // contain <name>." when there is none.
  virtual IMetaFeld* getMetaFeld(const std::string& name) const = 0;
  // getFeldNamen and getUnterContainerPfade together.
  virtual std::set<std::string> getNamenUnterContainer(
      const std::string& name) const = 0;
  // The paths of the container's child containers; empty for no container.
  virtual std::set<std::string> getUnterContainerPfade(
      const std::string& name) const = 0;
  // The unique names of the container's fields; empty for no container.
  virtual std::set<std::string> getFeldNamen(const std::string& name) const = 0;
  // The highest Untersachbereich of the field's container; -2 when it has
  // none or the field is not listed.
  virtual int32_t getMaxUsb(const std::string& name) const = 0;
  // The field's format; null when it has none.
  virtual const IFormatDefinition* getFormatDefinition(
      const std::string& name) const = 0;
  // The field's "MaxZeile"; 0 when the field is not listed.
  virtual int32_t getFeldAttribut(const std::string& name) const = 0;
  virtual const SortInfo& getSortInfo() const = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_DATA_VALIDIERUNG_H_

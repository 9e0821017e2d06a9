#ifndef KAVO_RULES_RUNTIME_META_META_DATENART_VZ_APP_H_
#define KAVO_RULES_RUNTIME_META_META_DATENART_VZ_APP_H_

// The meta model of one data type and year, built from the rule set's
// generated tables.

#include <boost/any.hpp>
#include <boost/date_time/posix_time/ptime.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rules/fieldtypes/table_cache.h"
#include "rules/runtime/identifier.h"
#include "rules/runtime/meta/additiv_pflichtfeld.h"
#include "rules/runtime/meta/meta_container.h"
#include "rules/runtime/meta/meta_entity.h"
#include "rules/runtime/meta/meta_feld.h"
#include "rules/runtime/meta/meta_regel.h"
#include "rules/runtime/meta/meta_tables.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/rt_identifiers.h"
#include "rules/runtime/sorter.h"

namespace velkarrules_46_0 {

class MetaDataValidierungIntern;

// Readers and writers of a rule set's own XML form; this runtime's rule
// sets have none. The model owns what it is given.
class IXMLReader {
 public:
  virtual ~IXMLReader() = default;
};
class IXMLWriter {
 public:
  virtual ~IXMLWriter() = default;
};

// The field instances that a "PflichtFelder" query answers.
using MandatoryFieldInstances = std::set<RtExternalIdentifier>;

// The meta model as callers see it.
//
// getWert answers the data-type properties, by key (held types):
//   "Datenart", "LangName", "VZ", "BaseYear" (decimal year, only when set),
//   "AppVersion" (only when not empty), "Anwendung", "Version",
//   "BranchUrsprung", "VQVersion", "VQServletname", "VQHostname",
//   "eXMLRootElementName", "eXMLSchemaSpecificationVersion",
//   "DVLNamespace", "AnhaengeVersion", "AnhaengeNamespace": std::string;
//   "VZbasiert", "IndexFields", "A12DV", "Teilgenerierung",
//   "MitOberflaeche", "Jahressteuer", "isWithFkCheck",
//   "eXMLRootGroupLevelAsRoot": bool;
//   "VZFuerDatumsErgaenzung": boost::posix_time::ptime;
//   "Dezimaltrenner": char; "MaxAnzahlUSB": long (empty when none);
//   "ContainerListe": MetaContainerListe (the top-level containers);
//   "ApplikationsBedingungen": std::set<std::string>; "SortInfo": SortInfo;
//   "XMLReader": IXMLReader*; "XMLWriter": IXMLWriter*;
//   "AdditivPflichtfeld": AdditivPflichtfelder; "Annotation":
//   MetaAnnotations.
// "MetaContainer", "MetaRegel", "MetaFeld", "MetaFeldEindeutig" and
// "SortedData" need parameters and throw std::runtime_error here.
//
// getWertParams answers, by key:
//   "MetaFeld" (a path, beginning with "/", or a unique name): const
//   IMetaFeld*; "MetaFeldEindeutig" (unique name): const IMetaFeld*;
//   "MetaContainer" (path, or name of a top-level container): const
//   IMetaContainer*; "MetaRegel" (path, else name): const IMetaRegel*; each
//   null when unknown; each needs exactly one std::string parameter, else
//   std::runtime_error;
//   "PflichtFelder" (an IdentifierSet): MandatoryFieldInstances, empty any on
//   any failure;
//   "SortedData" (IDaten*, IErgebnis*, optionally ILogger*): IDaten*, the
//   data sorted by the model's sorter; the model takes the given data over
//   (a DatenImpl; null passes through): it answers that object itself when
//   nothing is sorted, else a new one, destroying the given one, which a
//   failing sort destroys as well; without sort information the given
//   data itself;
//   "Annotation" (annotation key): std::string or empty;
//   "ALL_AnnotatedEntities" (annotation key): std::map<std::string,
//   std::string> entity name to value, empty any when none carries it;
//   every other key: a copy of getWert.
class IMetaDatenartVZApp : public IMetaEntity {
 public:
  virtual boost::any getWertParams(const std::string& key,
                                   const MetaParameter& parameter) const = 0;
  // True for a generated rule set's model wrapping a MetaDatenartVZApp.
  virtual bool isGenerated() const = 0;
};

// Builds and owns every container, field, rule, format and the validation
// facade of one data type; the tables must outlive it. Read-only once
// built, so any number of threads may query it at once. A table that does
// not fit together (a parent container, a field's or a rule's container
// missing or listed later, an SbKz entry that does not fit the field's
// levels, a format record that cannot be built) makes the constructor
// throw std::runtime_error naming the offending key; nothing is left
// behind.
class MetaDatenartVZApp : public IMetaDatenartVZApp, public TableCacheSource {
 public:
  // `feldTabellen` and `regelTabellen` are null-terminated lists of tables;
  // `tableCache` may be null (this form's rule set has none); it must
  // outlive the model.
  MetaDatenartVZApp(const DatenartBeschreibung& header,
                    const FeldBeschreibung* const* feldTabellen,
                    const RegelBeschreibung* const* regelTabellen,
                    const ContainerBeschreibung* containerTable,
                    ITableCache* tableCache);
  ~MetaDatenartVZApp() override;
  MetaDatenartVZApp(const MetaDatenartVZApp&) = delete;
  MetaDatenartVZApp& operator=(const MetaDatenartVZApp&) = delete;

  const MetaSchluessel& getSchluessel() const override;
  const MetaEigenschaften& getProperties() const override;
  // The application name: Anwendung_Datenart_(VZ or AppVersion)_VQVersion.
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& key) const override;
  boost::any getWertParams(const std::string& key,
                           const MetaParameter& parameter) const override;
  bool isGenerated() const override { return false; }

  // Throws std::runtime_error when no table cache was handed in.
  ITableCache* getTableCache() const override;
  void setXMLReader(IXMLReader* reader);
  void setXMLWriter(IXMLWriter* writer);
  void setAdditivPflichtfeld(AdditivPflichtfelder rows);
  // The sorter of "SortedData", built by the rule set over this model's
  // validation facade; the model owns it. Without one, data of a rule set
  // with sort information cannot be sorted (std::logic_error).
  void setSorter(std::unique_ptr<ISorter> sorter);
  // The additive rows stored by setAdditivPflichtfeld.
  const AdditivPflichtfelder& getAdditivPflichtfelder() const {
    return additiveMandatoryFields_;
  }

  // Typed lookups; null when absent. `name` may be any text view.
  const MetaFeld* getFeldNachNummer(int32_t num) const;
  const MetaFeld* getFieldByPath(std::string_view path) const;
  const MetaFeld* getFieldByUniqueName(std::string_view name) const;
  // By path when `name` begins with "/", else by unique name.
  const MetaFeld* getFeld(std::string_view name) const;
  // By path, else a top-level container by name.
  const MetaContainer* getContainer(std::string_view name) const;
  // By path, else by name.
  const MetaRegel* getRegel(std::string_view name) const;
  const MetaContainerListe& getTopContainer() const { return topContainer_; }
  // Every field in table order.
  const std::vector<std::unique_ptr<MetaFeld>>& getFelder() const {
    return fields_;
  }
  // Every rule in table order.
  const std::vector<std::unique_ptr<MetaRegel>>& getRules() const {
    return rules_;
  }
  std::size_t getAnzahlFelder() const { return fieldsByNumber_.size(); }
  std::size_t getContainerCount() const { return container_.size(); }
  std::size_t getRuleCount() const { return rules_.size(); }
  // The name of the top-level container of the field instance `id` (its
  // name a unique name or path); "" for an unknown field.
  std::string getTopContainerName(const RtInternalIdentifier& id) const;
  const MetaDataValidierungIntern& getMetaDataValidierung() const {
    return *validation_;
  }
  MetaDataValidierungIntern& getMetaDataValidierung() { return *validation_; }

  // Values the facade and the fields read.
  char getDecimalSeparatorChar() const { return header_.Dezimaltrenner; }
  // The year of "VZ"; 2000 when the data type has none.
  int32_t getVzYearOrDefault() const;
  bool isA12DV() const { return header_.A12DV; }
  bool hatIndexFelder() const { return hatIndexFelder_; }
  const SortInfo& getSortInfo() const { return sortInfo_; }
  const boost::posix_time::ptime& getReferenzDatum() const {
    return dateCompletion_;
  }

 private:
  // String-keyed maps that accept any text view.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>()(text);
    }
  };
  template <typename T>
  using TextIndex =
      std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

  void buildContainers(const ContainerBeschreibung* table);
  void buildFields(const FeldBeschreibung* const* tables);
  void buildRules(const RegelBeschreibung* const* tables);
  void setProperties();
  void registerAnnotations(const std::string& name,
                               const MetaAnnotations& annotations);
  boost::any pflichtFelder(const MetaParameter& parameter) const;
  boost::any sortedData(const MetaParameter& parameter) const;

  const DatenartBeschreibung& header_;
  ITableCache* tableCache_;
  std::string name_;
  MetaEntity entity_;
  boost::posix_time::ptime dateCompletion_;

  std::vector<std::unique_ptr<MetaContainer>> container_;
  std::vector<std::unique_ptr<MetaFeld>> fields_;
  std::vector<std::unique_ptr<MetaRegel>> rules_;
  TextIndex<MetaContainer*> containerByPath_;
  TextIndex<MetaContainer*> topContainerByName_;
  MetaContainerListe topContainer_;
  std::map<std::string, std::vector<const MetaFeld*>> fieldsByTopContainer_;
  std::map<std::string, std::vector<const MetaFeld*>>
      mandatoryListFieldsByTopContainer_;
  std::vector<const MetaFeld*> mandatoryFields_;
  std::set<std::string> bedingungen_;
  bool hatIndexFelder_ = false;
  std::vector<std::string> usbIndexFieldNames_;
  std::unordered_map<int32_t, const MetaFeld*> fieldsByNumber_;
  TextIndex<const MetaFeld*> fieldsByPath_;
  TextIndex<const MetaFeld*> fieldsByUniqueName_;
  TextIndex<const MetaRegel*> rulesByPath_;
  TextIndex<const MetaRegel*> rulesByName_;
  TextIndex<std::string> uniqueNameToPath_;
  std::map<std::string, int32_t> maxUsb_;
  std::map<std::string, int32_t> maxRow_;
  SortInfo sortInfo_;
  std::map<std::string, std::map<std::string, std::string>> annotationsIndex_;
  AdditivPflichtfelder additiveMandatoryFields_;
  std::unique_ptr<IXMLReader> xmlReader_;
  std::unique_ptr<IXMLWriter> xmlWriter_;
  std::unique_ptr<MetaDataValidierungIntern> validation_;
  std::unique_ptr<ISorter> sorter_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_META_DATENART_VZ_APP_H_

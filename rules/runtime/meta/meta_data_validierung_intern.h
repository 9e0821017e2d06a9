#ifndef KAVO_RULES_RUNTIME_META_META_DATA_VALIDIERUNG_INTERN_H_
#define KAVO_RULES_RUNTIME_META_META_DATA_VALIDIERUNG_INTERN_H_

// The validation facade of a meta model and the helpers over it.

#include <boost/date_time/posix_time/ptime.hpp>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {

class MetaDatenartVZApp;

// The IMetaDataValidierung of one MetaDatenartVZApp, which builds, owns and
// outlives it; the model's fields must be built before it. Answers from the model's typed indexes (the same answers as
// the model's key lookups, without building parameter lists), so the
// queries of the formal pass allocate nothing.
class MetaDataValidierungIntern : public IMetaDataValidierung {
 public:
  // `maxUsb` and `maxRow` map unique field names (and, for `maxUsb`,
  // container paths) to their values; all references must outlive the
  // facade.
  MetaDataValidierungIntern(const MetaDatenartVZApp& app, char decimalSeparator,
                            const std::vector<std::string>& usbIndexFieldNames,
                            int32_t jahr,
                            const boost::posix_time::ptime& referenceDate,
                            const std::map<std::string, int32_t>& maxUsb,
                            const std::map<std::string, int32_t>& maxRow);

  void setTabelle(const ErlaubteZeichen& table) override;
  const ErlaubteZeichen& getTabelle() const override { return table_; }
  const std::vector<std::string>& getUsbIndexFeldNamen() const override {
    return usbIndexFieldNames_;
  }
  const boost::posix_time::ptime& getReferenzDatum() const override {
    return referenceDate_;
  }
  std::string getAnwendung() const override;
  std::string getDatenart() const override;
  bool isVZbasiert() const override;
  std::string getVZ() const override;
  std::string getAppVersion() const override;
  std::string getVersion() const override;
  char getDezimaltrenner() const override { return decimalSeparator_; }
  int32_t getVZJahr() const override;
  const std::string& getPfadName(const std::string& name) const override;
  std::string getUniqueName(const std::string& name) const override;
  bool isFeld(const std::string& name) const override;
  bool isContainer(const std::string& name) const override;
  const std::vector<int32_t>& getMaxIndices(
      const IMetaEntity& entity) const override;
  const std::vector<int32_t>& getMaxIndicesFeld(
      const std::string& name) const override;
  const std::vector<int32_t>& getMaxIndicesContainer(
      const std::string& name) const override;
  int32_t getValidierung(const std::string& name) const override;
  bool isFeldEindeutig(const std::string& name) const override;
  bool isNichtA12DV() const override;
  const std::vector<const IMetaFeld*>& getIndexFelder(
      const std::string& name) const override;
  bool isIndexFeld(const std::string& name) const override;
  bool hatIndexFelder() const override;
  const RtInternalIdentifierPtrSet& getReferenzierteIdentifier(
      const std::string& name) const override;
  std::set<RtInternalIdentifier> getAbhaengigeIdentifier(
      const std::set<RtInternalIdentifier>& relevant) const override;
  bool isExplicitlyMandatory(const std::string& name) const override;
  const IMetaFeld* getMetaFeld(const std::string& name) const override;
  std::set<std::string> getNamenUnterContainer(
      const std::string& name) const override;
  std::vector<std::string> getUnterContainerPfade(
      const std::string& name) const override;
  std::vector<std::string> getFeldNamen(const std::string& name) const override;
  int32_t getMaxUsb(const std::string& name) const override;
  const IFormatDefinition* getFormatDefinition(
      const std::string& name) const override;
  int32_t getFeldAttribut(const std::string& name) const override;
  const SortInfo& getSortInfo() const override;
  const FieldRunInfo* getFieldRunInfo(const std::string& name) const override;
  const std::vector<FieldRunInfo>& getFieldRunInfos() const override {
    return runInfos_;
  }

 private:
  // A field that a rule reading another field also reads or reports on.
  struct Dependent {
    std::string name;  // unique name
    std::size_t levels = 0;
    // The index levels of the containers it shares with the field read.
    std::size_t common = 0;
    bool sameSection = false;
    bool withUsb = false;
  };

  const std::string& text(const char* key) const;
  void collectDependents();

  const MetaDatenartVZApp& app_;
  char decimalSeparator_;
  ErlaubteZeichen table_;
  const std::vector<std::string>& usbIndexFieldNames_;
  int32_t jahr_;
  const boost::posix_time::ptime& referenceDate_;
  const std::map<std::string, int32_t>& maxUsb_;
  const std::map<std::string, int32_t>& maxRow_;
  RtInternalIdentifierPtrSet leer_;
  std::vector<FieldRunInfo> runInfos_;
  std::unordered_map<std::string, const FieldRunInfo*> runInfoByPath_;
  std::unordered_map<std::string, const FieldRunInfo*>
      runInfoByUniqueName_;
  // By the unique name of the field read.
  std::unordered_map<std::string, std::vector<Dependent>> dependents_;
};

// Helpers over a facade.
// The record of the field of unique name `name`; null when there is none.
const FieldRunInfo* runInfoOfUniqueName(const IMetaDataValidierung& meta,
                                         const std::string& name);
std::string uniqueNameOf(const IMetaDataValidierung& meta,
                         const std::string& name);
// The number of index levels of the field of unique name `name`.
std::size_t maxIndexCount(const IMetaDataValidierung& meta,
                          const std::string& name);
// The maximum index at level `position`; std::out_of_range outside.
int32_t maxIndexAt(const IMetaDataValidierung& meta, const std::string& name,
                   std::size_t position);
// getMaxUsb, a path first turned into its unique name.
int32_t maxUsbOfField(const IMetaDataValidierung& meta,
                      const std::string& name);
bool isNumberField(const IMetaDataValidierung& meta, const std::string& name);
// The text of enumeration value `wert` in column `column`; "" when the
// field has no text format or the value or column is unknown.
std::string columnValueOf(const IMetaDataValidierung& meta,
                          const std::string& name, const std::string& wert,
                          const std::string& column);
bool hasUsbIndexFields(const IMetaDataValidierung& meta);
// getVZ when year-based, else getAppVersion.
std::string getVersionText(const IMetaDataValidierung& meta);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_META_DATA_VALIDIERUNG_INTERN_H_

#ifndef KAVO_RULES_RUNTIME_ENGINE_STANDARD_SORTER_H_
#define KAVO_RULES_RUNTIME_ENGINE_STANDARD_SORTER_H_

// Sorting of repeated groups: the instances of the groups that the meta
// model's sort information names are put into order by their sort fields
// and renumbered 1, 2, 3, ...

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "rules/runtime/daten_impl.h"
#include "rules/runtime/engine/validator_intern.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/sorter.h"

namespace velkarrules_46_0 {

class IErgebnis;
class ILogger;

// One field value of a group instance; `row` is its last index.
struct DataFieldNode {
  virtual ~DataFieldNode() = default;
  std::string name;
  std::string wert;
  int32_t row = 1;
};

// One group instance: its path, number, own value and its fields (by name
// and row) and child groups (by path).
struct DataGroupNode {
  virtual ~DataGroupNode() = default;
  std::string name;
  int32_t index = 0;
  std::string wert;
  std::map<std::pair<std::string, int32_t>, DataFieldNode> fields;
  std::map<std::string, std::list<DataGroupNode>> children;
};

using DataGroupTree = std::map<std::string, std::list<DataGroupNode>>;

// Orders the instances of one group by its sort list: by each sort field in
// turn (instances without it last), compared by the field's format, then by
// instance number. The sort list and the meta data must outlive it.
class DataGroupNodeComparator {
 public:
  DataGroupNodeComparator(
      std::string path,
      const std::vector<std::pair<std::string, int32_t>>* sortOrder,
      const IMetaDataValidierung* meta)
      : path_(std::move(path)), sorting_(sortOrder), meta_(meta) {}
  virtual ~DataGroupNodeComparator() = default;

  bool operator()(const DataGroupNode& a, const DataGroupNode& b) const;

 private:
  std::string path_;
  const std::vector<std::pair<std::string, int32_t>>* sorting_;
  const IMetaDataValidierung* meta_;
};

// A rule object without rules, for a formal pass on its own.
class ValidatorInternDummy : public IValidatorIntern {
 public:
  void prepare(MainValidatorController&) override {}
  void checkRegelart(MainValidatorController&,
                     const ValidierungsModus&) override {}
  void checkTeil(MainValidatorController&, const ValidierungsModus&,
                 const GroupMap&) override {}
};

// The frame of a sorter over a meta model (not owned; it must outlive the
// sorter). Data that fails the formal check, or that does not fit the
// group tree (an instance with fewer than two indices or more indices than
// path segments), is handed back unsorted.
class AbstractSorter : public ISorter {
 public:
  explicit AbstractSorter(IMetaDataValidierung* meta) : meta_(meta) {}

  // A name that is neither a field nor a group of the meta model raises
  // std::runtime_error "Entity '<name>' was not found in the generated
  // code."; the data is then lost with the call, as the caller handed it
  // over.
  std::unique_ptr<DatenImpl> sortiere(std::unique_ptr<DatenImpl> daten,
                                      IErgebnis* ergebnis,
                                      ILogger* logger) override;
  virtual const SortInfo& getSortInfo() const = 0;
  virtual bool pruefeDaten(const SortInfo& sortInfo, DatenImpl* daten,
                           IErgebnis* ergebnis, ILogger* logger) = 0;
  virtual void vorSortierung(DataGroupTree& tree) { (void)tree; }
  virtual void nummeriere(std::list<DataGroupNode>& node) = 0;

 protected:
  IMetaDataValidierung* getMeta() const { return meta_; }

 private:
  bool baue(const DatenImpl& daten, DataGroupTree& tree) const;
  void sortLevel(const SortInfo& sortInfo, DataGroupTree& level);

  IMetaDataValidierung* meta_;
};

// Sorts by the meta model's "SortInfo" after a formal pass that reports
// into the caller's result (without "testIDNummer" findings).
class StandardSorter : public AbstractSorter {
 public:
  using AbstractSorter::AbstractSorter;

  const SortInfo& getSortInfo() const override;
  // False for empty sort information; else true when the result counts no
  // message of kategorie 0 or 1 after the formal pass (earlier messages
  // count as well).
  bool pruefeDaten(const SortInfo& sortInfo, DatenImpl* daten,
                   IErgebnis* ergebnis, ILogger* logger) override;
  void nummeriere(std::list<DataGroupNode>& node) override;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_STANDARD_SORTER_H_

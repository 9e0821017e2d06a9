#ifndef KAVO_RULES_RUNTIME_ENGINE_RUNTIME_VALUE_STORE_H_
#define KAVO_RULES_RUNTIME_ENGINE_RUNTIME_VALUE_STORE_H_

// The bookkeeping of index fields and group rows of one run.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

class IMetaDataValidierung;
struct FieldRunInfo;

// Which key text (the value of a group's index field) names which row, which
// group rows hold values, and which index-field rows failed their formal
// check. Filled by the data store while it takes the values of a run, then
// read; the meta data is not owned and must outlive the store. Names are
// field unique names, paths are "PfadName"s.
class RuntimeValueStore {
 public:
  explicit RuntimeValueStore(const IMetaDataValidierung& meta);

  // For an index field: its value (numbers normalised) names the row of its
  // group. With index fields in the form: the rows of every group above the
  // field that hold a value. `feld`, when given, is the record of the field
  // of id's name and saves looking it up.
  void registerValue(const RtInternalIdentifier& id, const std::string& wert,
                     const FieldRunInfo* feld = nullptr);
  // Flags the row of an index field; hasRowKey asks for the flag.
  void registerRowKey(const RtInternalIdentifier& id);
  bool hasRowKey(const RtInternalIdentifier& id) const;
  // The row of the group `containerPath` under `prefix` (the indices of the
  // enclosing groups) whose index field holds `key`; -5 when none.
  int32_t lookupRow(const std::string& containerPath,
                    const std::vector<int32_t>& prefix,
                    const std::string& key) const;
  // The key texts held for the group under `prefix`, in text order.
  std::set<std::string> keyTexts(const std::string& containerPath,
                                 const std::vector<int32_t>& prefix) const;
  // The index fields that need their standard value: those of group rows
  // that are the only row under their prefix and whose key is missing,
  // whose format has a standard value and which are not explicitly
  // mandatory (indices: prefix, row, 1; no Untersachbereich). Clears the
  // row bookkeeping.
  std::vector<RtInternalIdentifier> defaultRows();
  // For a number field: without sign, leading zeros and (after the decimal
  // separator) trailing zeros; "0" when nothing remains; the sign put back.
  // Other texts unchanged.
  std::string normalizeNumberText(const std::string& feld,
                                  const std::string& text) const;

 private:
  const std::vector<std::string>& indexFieldChain(const std::string& path);

  const IMetaDataValidierung& meta_;
  const bool hatIndexFelder_;
  // container path -> row prefix -> key text -> row
  std::map<std::string,
           std::map<std::vector<int32_t>, std::map<std::string, int32_t>>>
      keyRows_;
  // index-field path -> row prefix -> rows present
  std::map<std::string, std::map<std::vector<int32_t>, std::set<int32_t>>>
      rows_;
  std::map<std::string, std::vector<std::string>> chains_;
  std::map<std::string, std::set<std::vector<int32_t>>> rowKey_;
  // The index-field flag of the name registered last.
  std::string lastName_;
  bool lastIndexField_ = false;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_RUNTIME_VALUE_STORE_H_

#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_FIELD_JOURNAL_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_FIELD_JOURNAL_H_

#include <optional>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/vyt_daten.h"

namespace kavo::vyt2 {

// Records what a data block's field values were before each change made
// while it observes the block, so that rollback can restore them. Serves
// one block; the block must outlive the observation.
class FieldJournal : public FieldChangeObserver {
 public:
  FieldJournal() = default;
  FieldJournal(const FieldJournal&) = delete;
  FieldJournal& operator=(const FieldJournal&) = delete;

  void inserted(const VYTIdentifier& id) override;
  void replacing(const VYTIdentifier& id, const std::string& old) override;
  void replacingAll(FieldMap& old) override;

  bool empty() const { return entries_.empty(); }
  // Takes back the recorded changes of `block`, the last first, and empties
  // the journal; `block` must be the one it observed, and no longer
  // observed by it.
  void rollback(VYTDaten& block) noexcept;

 private:
  // One change: an instance inserted (no old value), an instance's value
  // replaced (its old value), or the whole map replaced (the old map).
  struct Entry {
    std::optional<VYTIdentifier> id;
    std::optional<std::string> oldValue;
    std::optional<FieldMap> oldFields;
  };
  std::vector<Entry> entries_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_FIELD_JOURNAL_H_

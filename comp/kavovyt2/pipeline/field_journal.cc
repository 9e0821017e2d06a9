/*
 * Records the state before each field change and undoes the changes by walking the entries
 * backwards over the map swapped out of the block.
 */
#include "comp/kavovyt2/pipeline/field_journal.h"

#include <utility>

namespace kavo::vyt2 {

void FieldJournal::inserted(const VYTIdentifier& id) {
  entries_.push_back({id, std::nullopt, std::nullopt});
}

void FieldJournal::replacing(const VYTIdentifier& id, const std::string& old) {
  entries_.push_back({id, old, std::nullopt});
}

void FieldJournal::replacingAll(FieldMap& old) {
  // The record is made before the old map moves into it, which cannot fail
  // then.
  entries_.emplace_back().oldFields.emplace(std::move(old));
}

void FieldJournal::rollback(VYTDaten& block) noexcept {
  FieldMap fields;
  block.swapFields(fields);
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
    if (e->oldFields) {
      fields.swap(*e->oldFields);
    } else if (e->oldValue) {
      // The lookup needs no check: with the later changes already undone, the map is as it was
      // just after this replacement, so the instance exists.
      fields.find(*e->id)->second.swap(*e->oldValue);
    } else {
      fields.erase(*e->id);
    }
  }
  block.swapFields(fields);
  entries_.clear();
}

}  // namespace kavo::vyt2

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
  entries_.emplace_back().oldFelder.emplace(std::move(old));
}

void FieldJournal::rollback(VYTDaten& daten) noexcept {
  FieldMap felder;
  daten.swapFields(felder);
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
    if (e->oldFelder) {
      felder.swap(*e->oldFelder);
    } else if (e->oldValue) {
      felder.find(*e->id)->second.swap(*e->oldValue);
    } else {
      felder.erase(*e->id);
    }
  }
  daten.swapFields(felder);
  entries_.clear();
}

}  // namespace kavo::vyt2

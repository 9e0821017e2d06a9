#include "comp/kavovyt2/io/field_interner.h"

#include <iterator>
#include <memory>
#include <vector>

namespace kavo::vyt2 {

FieldInterner::FieldInterner(const FieldMap& fields)
    : end_(fields.end()), lastEntry_(fields.end()) {
  // Room for the field numbers of a form, so that the table is not rebuilt
  // while it fills.
  fields_.reserve(128);
}

FieldInterner::KnownField* FieldInterner::find(const std::string& nr) {
  if (lastFound_ != nullptr && lastFound_->first == nr) {
    return &lastFound_->second;
  }
  const auto found = fields_.find(nr);
  if (found == fields_.end()) return nullptr;
  lastFound_ = &*found;
  return &found->second;
}

FieldInterner::KnownField& FieldInterner::add(const std::string& nr,
                                              const std::string& path) {
  // The parse's own copy: the identifiers of its fields then count their
  // references to it without meeting other threads' reads.
  lastFound_ = &*fields_
                     .emplace(nr, KnownField{std::make_shared<const std::string>(
                                                 path),
                                             end_})
                     .first;
  return lastFound_->second;
}

const VYTIdentifier::SharedIndices& FieldInterner::sharedIndices(
    int32_t lfdNr, int32_t index) {
  const bool small =
      lfdNr >= 0 && lfdNr < kSmallLfdNr && index >= 0 && index < kSmallIndex;
  VYTIdentifier::SharedIndices& indices =
      small ? smallIndices_[static_cast<std::size_t>(lfdNr) * kSmallIndex +
                            static_cast<std::size_t>(index)]
            : otherIndices_[uint64_t{static_cast<uint32_t>(lfdNr)} << 32 |
                            static_cast<uint32_t>(index)];
  if (indices == nullptr) {
    indices = std::make_shared<const std::vector<int32_t>>(
        std::vector<int32_t>{lfdNr, index});
  }
  return indices;
}

FieldMap::const_iterator FieldInterner::hint(const KnownField* field) const {
  const FieldMap::const_iterator after =
      field != nullptr && field->lastEntry != end_ ? field->lastEntry
                                                   : lastEntry_;
  return after == end_ ? end_ : std::next(after);
}

void FieldInterner::stored(KnownField* field, FieldMap::const_iterator entry) {
  if (field != nullptr) field->lastEntry = entry;
  lastEntry_ = entry;
}

}  // namespace kavo::vyt2

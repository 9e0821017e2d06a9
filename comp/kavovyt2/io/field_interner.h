#ifndef KAVO_COMP_KAVOVYT2_IO_FIELD_INTERNER_H_
#define KAVO_COMP_KAVOVYT2_IO_FIELD_INTERNER_H_

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "comp/kavovyt2/model/vyt_daten.h"
#include "comp/kavovyt2/model/vyt_identifier.h"

namespace kavo::vyt2 {

// What one parse keeps of the fields it stores in one field map, so that
// the identifiers of a field's instances share one path text, equal index
// pairs share one index vector, and a field's next instance is inserted
// right after its last one. Owns its texts and vectors; the map must
// outlive it. One parse, one thread.
class FieldInterner {
 public:
  // A field number the meta model knows with a path: the path, shared by
  // all its instances, and the entry of the instance stored last (the map's
  // end before the first).
  struct KnownField {
    VYTIdentifier::SharedPath path;
    FieldMap::const_iterator lastEntry;
  };

  explicit FieldInterner(const FieldMap& fields);
  FieldInterner(const FieldInterner&) = delete;
  FieldInterner& operator=(const FieldInterner&) = delete;

  // The field kept for `nr`, else null.
  KnownField* find(const std::string& nr);
  // Keeps `nr` with its path.
  KnownField& add(const std::string& nr, const std::string& path);
  // The index vector (lfdNr, index), shared with every earlier identifier
  // of this parse that has it.
  const VYTIdentifier::SharedIndices& sharedIndices(int32_t lfdNr,
                                                    int32_t index);
  // Where an instance of `field` (null: of a field not kept) most likely
  // goes: the insertion hint after the entry stored last for it.
  FieldMap::const_iterator hint(const KnownField* field) const;
  // Records `entry` as the one stored last, for `field` too when given.
  void stored(KnownField* field, FieldMap::const_iterator entry);

 private:
  // Index pairs below these are kept by place, the others in a map by lfdNr
  // (high half) and index (low half).
  static constexpr int32_t kSmallLfdNr = 4;
  static constexpr int32_t kSmallIndex = 64;

  const FieldMap::const_iterator end_;
  std::unordered_map<std::string, KnownField> fields_;
  // The entry of the field number found last, which the next field most
  // likely has too; null before the first.
  std::unordered_map<std::string, KnownField>::value_type* lastFound_ =
      nullptr;
  std::array<VYTIdentifier::SharedIndices, kSmallLfdNr * kSmallIndex>
      smallIndices_;
  std::unordered_map<uint64_t, VYTIdentifier::SharedIndices> otherIndices_;
  FieldMap::const_iterator lastEntry_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_IO_FIELD_INTERNER_H_

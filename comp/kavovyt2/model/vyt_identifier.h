#ifndef KAVO_COMP_KAVOVYT2_MODEL_VYT_IDENTIFIER_H_
#define KAVO_COMP_KAVOVYT2_MODEL_VYT_IDENTIFIER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/nutzdaten.h"
#include "rules/runtime/identifier.h"

namespace velkarrules_46_0 {
class IMetaDatenartVZApp;
}  // namespace velkarrules_46_0

namespace kavo::vyt2 {

// Usb number of an identifier without Untersachbereich.
inline constexpr int32_t kNoUsb = -2;
// Usb number under which the readers keep a given Untersachbereich "-2".
inline constexpr int32_t kUsbMinusTwo = INT32_MIN;

// One field instance of a declaration: path ("/Vorsatzdat/Vorsatzdaten/StNr",
// the last segment is the field name), repetition indices (normally the
// running number of the form copy and the row) and Untersachbereich number
// (kNoUsb: none). A value type and the key of every field map: ordered by
// path (byte-wise), then usb, then indices lexicographically. The path and
// the indices are each the identifier's own or shared, unchangeable, with
// other identifiers.
class VYTIdentifier : public velkarrules_46_0::IIdentifier,
                      public plugin2::IPrintIdentifier {
 public:
  using SharedPath = std::shared_ptr<const std::string>;
  using SharedIndices = std::shared_ptr<const std::vector<int32_t>>;

  // The checked constructors throw std::invalid_argument "Es muss immer
  // mindestens ein Index angegeben werden" for an empty index vector.
  VYTIdentifier(std::string path, std::vector<int32_t> indices);
  VYTIdentifier(std::string path, std::vector<int32_t> indices, int32_t usb);
  // The same with a shared path, which must not be null.
  VYTIdentifier(SharedPath path, std::vector<int32_t> indices, int32_t usb);
  // The same with shared indices too, which must not be null either.
  VYTIdentifier(SharedPath path, SharedIndices indices, int32_t usb);
  explicit VYTIdentifier(const velkarrules_46_0::IIdentifier& other);
  // Indices of ones: as many as `path` has '/' when `countSlashes`, else two.
  // Unchecked; usb kNoUsb.
  VYTIdentifier(std::string path, bool countSlashes);

  VYTIdentifier(const VYTIdentifier&) = default;
  VYTIdentifier(VYTIdentifier&&) noexcept = default;
  VYTIdentifier& operator=(const VYTIdentifier&) = default;
  VYTIdentifier& operator=(VYTIdentifier&&) noexcept = default;
  ~VYTIdentifier() override = default;

  const std::string& getName() const override {
    return sharedPath_ ? *sharedPath_ : path_;
  }
  const std::vector<int32_t>& getIndices() const override {
    return sharedIndices_ ? *sharedIndices_ : indices_;
  }
  int32_t getUsb() const override { return usb_; }
  std::unique_ptr<velkarrules_46_0::IIdentifier> clone() const override;

  const std::string& getPfad() const override { return getName(); }
  // Always "DEFAULT".
  const std::string& getKontext() const override;

  // Both compare with the other operand read through its IIdentifier face.
  bool operator==(const velkarrules_46_0::IIdentifier& other) const;
  bool operator<(const velkarrules_46_0::IIdentifier& other) const;
  // The same order without the virtual calls, for the field maps.
  bool operator<(const VYTIdentifier& other) const {
    if (sharedPath_ == nullptr || sharedPath_ != other.sharedPath_) {
      if (const int order = getName().compare(other.getName()); order != 0) {
        return order < 0;
      }
    }
    if (usb_ != other.usb_) return usb_ < other.usb_;
    if (sharedIndices_ != nullptr && sharedIndices_ == other.sharedIndices_) {
      return false;
    }
    return getIndices() < other.getIndices();
  }

 private:
  void checkIndices() const;

  std::string path_;  // unused while sharedPath_ is set
  SharedPath sharedPath_;
  std::vector<int32_t> indices_;  // unused while sharedIndices_ is set
  SharedIndices sharedIndices_;
  int32_t usb_;
};

// The field name: the text after the last '/' of the path, or the whole path.
std::string lastSegment(const velkarrules_46_0::IIdentifier& id);

// The path with an index in brackets behind every segment: the last segment
// takes the last index, segment i before it index i while i < size - 1, else
// "*"; index -5 is written as 0. /a/b with (3, 7) gives /a[3]/b[7].
std::string indexedPathText(const velkarrules_46_0::IIdentifier& id);

// Field name "/" first index "." last index, then "@" usb unless it is
// kNoUsb (kUsbMinusTwo is written as -2): StNr/2.5@3.
std::string compactFieldText(const velkarrules_46_0::IIdentifier& id);

// The "PfadName" of the field `name` in `meta`. Throws std::runtime_error
// "Es liegen keine entsprechenden Meta-Informationen zum Feld \"name\" vor: "
// + reason when the field is unknown, and "Meta-Informationen zum Feld
// \"name\" liegen nicht im richtigen Format vor: " + reason when a value has
// another type.
std::string getPfadName(const std::string& name,
                        const velkarrules_46_0::IMetaDatenartVZApp& meta);

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_VYT_IDENTIFIER_H_

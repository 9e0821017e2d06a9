#ifndef KAVO_RULES_RUNTIME_RT_IDENTIFIERS_H_
#define KAVO_RULES_RUNTIME_RT_IDENTIFIERS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/runtime/identifier.h"

namespace velkarrules_46_0 {

// Special values that identifiers and templates carry.
inline constexpr int32_t kKeinUsb = -2;     // USB: no Untersachbereich
inline constexpr int32_t kFromState = -1;  // take from iteration state
// The index of this level is fixed by the identifier's SemanticIndexSpec.
inline constexpr int32_t kIndexViaSpec = -4;
inline constexpr int32_t kRowNotFound = -5;
inline constexpr int32_t kIndexViaText = -6;  // index given by a key text

class RtInternalIdentifier;

// The field instance as the runtime hands it to its callers. A value type.
// Ordered by name (byte-wise), then usb, then indices lexicographically.
class RtExternalIdentifier : public IIdentifier {
 public:
  explicit RtExternalIdentifier(const IIdentifier& other);
  RtExternalIdentifier(std::string name, std::vector<int32_t> indices,
                       int32_t usb);
  RtExternalIdentifier(std::string name, int32_t index1, int32_t index2,
                       int32_t usb);
  RtExternalIdentifier(const RtExternalIdentifier&) = default;
  RtExternalIdentifier& operator=(const RtExternalIdentifier&) = default;
  ~RtExternalIdentifier() override = default;

  const std::string& getName() const override { return name_; }
  const std::vector<int32_t>& getIndices() const override { return indices_; }
  int32_t getUsb() const override { return usb_; }
  std::unique_ptr<IIdentifier> clone() const override;
  virtual void setUsb(int32_t usb) { usb_ = usb; }

  bool operator==(const RtExternalIdentifier& b) const;
  bool operator<(const RtExternalIdentifier& b) const;

  // This identifier used as a pattern: same name, same index count, usb 0
  // or equal, every non-zero index equal.
  bool matches(const RtInternalIdentifier& id) const;
  // As above, except that a pattern index 1 also matches an index 0 at a
  // level whose maximum index in `maxIndices` (the "MaxIndices" of the
  // pattern's field, one entry per level) is 1.
  bool matches(const RtInternalIdentifier& id,
               const std::vector<int32_t>& maxIndices) const;

 private:
  int32_t usb_;
  std::vector<int32_t> indices_;
  std::string name_;
};

// Ties one index level of an internal identifier to another field instance
// (kind 1, owned deep copy) or to a key text (kind 2); kind 0 is none.
class SemanticIndexSpec {
 public:
  enum Art : int32_t { NONE = 0, IDENTIFIER = 1, TEXT = 2 };

  SemanticIndexSpec();
  explicit SemanticIndexSpec(const RtInternalIdentifier& id);
  explicit SemanticIndexSpec(std::string text);
  SemanticIndexSpec(const SemanticIndexSpec& other);
  SemanticIndexSpec(SemanticIndexSpec&& other) noexcept = default;
  SemanticIndexSpec& operator=(SemanticIndexSpec other);
  virtual ~SemanticIndexSpec();

  int32_t getArt() const { return art_; }
  bool isNone() const { return art_ == NONE; }
  bool isIdentifier() const { return art_ == IDENTIFIER; }
  bool isText() const { return art_ == TEXT; }
  // The identifier of kind 1; null otherwise.
  const RtInternalIdentifier* getIdentifier() const { return id_.get(); }
  const std::string& getText() const { return text_; }

  bool operator==(const SemanticIndexSpec& b) const;
  // Kind first, then the identifiers (when both are present), then the texts.
  bool operator<(const SemanticIndexSpec& b) const;
  uint32_t hashValue() const;

 private:
  int32_t art_;
  std::unique_ptr<RtInternalIdentifier> id_;
  std::string text_;
};

// The key of the runtime's data store and identifier sets: usb, indices,
// name (a field name or container path), a SemanticIndexSpec and a path text
// that takes no part in equality, order or hash. A value type.
class RtInternalIdentifier {
 public:
  RtInternalIdentifier(std::string name, std::vector<int32_t> indices,
                       int32_t usb);
  RtInternalIdentifier(std::string name, std::vector<int32_t> indices,
                       int32_t usb, std::string path, SemanticIndexSpec spec);
  // `usbAndIndices` holds the usb followed by the indices; an empty vector
  // gives usb -2 and no indices.
  RtInternalIdentifier(std::string name,
                       const std::vector<int32_t>& usbAndIndices,
                       std::string path, SemanticIndexSpec spec);
  RtInternalIdentifier(const RtInternalIdentifier&) = default;
  RtInternalIdentifier(RtInternalIdentifier&&) noexcept = default;
  RtInternalIdentifier& operator=(const RtInternalIdentifier&) = default;
  RtInternalIdentifier& operator=(RtInternalIdentifier&&) noexcept = default;
  virtual ~RtInternalIdentifier() = default;

  std::unique_ptr<RtInternalIdentifier> clone() const;

  const std::string& getName() const { return name_; }
  const std::vector<int32_t>& getIndices() const { return indices_; }
  int32_t getUsb() const { return usb_; }
  void setUsb(int32_t usb) { usb_ = usb; }
  const SemanticIndexSpec& getSpec() const { return spec_; }
  const std::string& getPfad() const { return path_; }
  void setIndices(std::vector<int32_t> indices) {
    indices_ = std::move(indices);
  }
  // Becomes the plain identifier (no SemanticIndexSpec, no path) of name,
  // indices and usb, reusing the storage it holds.
  void setze(const std::string& name, const std::vector<int32_t>& indices,
             int32_t usb) {
    name_.assign(name);
    indices_.assign(indices.begin(), indices.end());
    usb_ = usb;
    if (!spec_.isNone()) spec_ = SemanticIndexSpec();
    path_.clear();
  }

  // Copy with the index at 0-based `level` replaced and the
  // SemanticIndexSpec reset.
  // Throws std::out_of_range when the level does not exist.
  RtInternalIdentifier withIndex(std::size_t level, int32_t wert) const;
  // usb, then the indices.
  std::vector<int32_t> getUsbAndIndices() const;
  // The enclosing container of a field at `path`: name = `path` up to its
  // last '/', all indices but the last (at least one kept), usb kept; none
  // when that name is empty.
  std::optional<RtInternalIdentifier> getContainerIdentifier(
      const std::string& path) const;
  // Fills this identifier's zero usb and index levels from `other`; none
  // when `other` has fewer indices or contradicts a non-zero level.
  std::optional<RtInternalIdentifier> concretise(
      const RtInternalIdentifier& other) const;

  // Name, indices, usb and SemanticIndexSpec equal.
  bool operator==(const RtInternalIdentifier& b) const;
  // Name length, index count, usb, indices, name bytes, SemanticIndexSpec.
  bool operator<(const RtInternalIdentifier& b) const;
  // 32-bit hash over name, indices, usb and SemanticIndexSpec (FNV-1a parts
  // combined).
  uint32_t hashValue() const;

 private:
  int32_t usb_;
  std::vector<int32_t> indices_;
  std::string name_;
  SemanticIndexSpec spec_;
  std::string path_;
};

// A field pattern name[usb][i,j]: indices with -1 marking a level to fill
// in; usb 1 when the pattern has no usb part.
struct IdentifierPattern {
  std::string name;
  std::vector<int32_t> indices;
  int32_t usb = 1;

  // The pattern's indices with every -1 level that exists in `concreteSpec`
  // taken from there; usb = `usb` when the pattern's usb is -1 and `usb` is
  // not 0, else -2. No SemanticIndexSpec, empty path.
  RtInternalIdentifier toRtInternalIdentifier(
      const std::vector<int32_t>& concreteSpec, int32_t usb) const;
};

// Parses name[usb][i,j] or name[i,j]. A non-numeric index or usb, or a
// text without index part, throws boost::bad_lexical_cast.
IdentifierPattern parseIdentifierPattern(const std::string& text);

// Splits at every "," and converts each piece strictly to int (an empty
// piece included). Throws boost::bad_lexical_cast for a bad piece.
std::vector<int32_t> parseIndexList(const std::string& text);

// out = source[from, min(to, size)) padded with zeros to length to - from;
// emptied when from equals size or to. Throws std::invalid_argument when
// from is negative or exceeds the size or to.
void subVector(const std::vector<int32_t>& source, int64_t from, int64_t to,
               std::vector<int32_t>& out);
// source[from, min(to, size)); empty when that end is not above from.
std::vector<int32_t> subVector(const std::vector<int32_t>& source, int64_t from,
                               int64_t to);

}  // namespace velkarrules_46_0

template <>
struct std::hash<velkarrules_46_0::RtInternalIdentifier> {
  std::size_t operator()(
      const velkarrules_46_0::RtInternalIdentifier& id) const noexcept {
    return id.hashValue();
  }
};

#endif  // KAVO_RULES_RUNTIME_RT_IDENTIFIERS_H_

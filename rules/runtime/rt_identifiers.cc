/*
 * Implements identifiers made of a name, a list of index levels and a usb number, with their
 * comparison, hashing and parsing. An RtInternalIdentifier may carry a SemanticIndexSpec, which
 * can itself hold another identifier, so copying, comparing and hashing recurse between the two
 * types. An RtExternalIdentifier acts as a pattern tested against internal ones, with 0 as
 * wildcard. An IdentifierPattern is read from text and becomes an internal identifier once its
 * placeholders are filled from given indices.
 */
#include "rules/runtime/rt_identifiers.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

// 32-bit FNV-1a: each byte is mixed in before the multiplication, which wraps modulo 2^32. An
// empty input returns the start value, not 0.
uint32_t fnv1a(const unsigned char* daten, std::size_t laenge) {
  uint32_t h = 0x811C9DC5u;
  for (std::size_t i = 0; i < laenge; ++i) {
    h ^= daten[i];
    h *= 16777619u;
  }
  return h;
}

uint32_t fnv1a(std::string_view text) {
  return fnv1a(reinterpret_cast<const unsigned char*>(text.data()),
               text.size());
}

// An int hashed as its four bytes, little-endian.
uint32_t fnv1a(uint32_t wert) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(wert),
                                  static_cast<unsigned char>(wert >> 8),
                                  static_cast<unsigned char>(wert >> 16),
                                  static_cast<unsigned char>(wert >> 24)};
  return fnv1a(bytes, 4);
}

// The result depends on the order of the calls, so indices {1, 2} and {2, 1} normally hash
// differently.
void kombiniere(uint32_t& seed, uint32_t h) {
  seed ^= h + 0x9E3779B9u + (seed << 6) + (seed >> 2);
}

}  // namespace

// RtExternalIdentifier

RtExternalIdentifier::RtExternalIdentifier(const IIdentifier& other)
    : usb_(other.getUsb()),
      indices_(other.getIndices()),
      name_(other.getName()) {}

RtExternalIdentifier::RtExternalIdentifier(std::string name,
                                           std::vector<int32_t> indices,
                                           int32_t usb)
    : usb_(usb), indices_(std::move(indices)), name_(std::move(name)) {}

RtExternalIdentifier::RtExternalIdentifier(std::string name, int32_t index1,
                                           int32_t index2, int32_t usb)
    : usb_(usb), indices_{index1, index2}, name_(std::move(name)) {}

std::unique_ptr<IIdentifier> RtExternalIdentifier::clone() const {
  return std::make_unique<RtExternalIdentifier>(*this);
}

bool RtExternalIdentifier::operator==(const RtExternalIdentifier& b) const {
  return name_ == b.name_ && indices_ == b.indices_ && usb_ == b.usb_;
}

bool RtExternalIdentifier::operator<(const RtExternalIdentifier& b) const {
  if (const int c = name_.compare(b.name_); c != 0) return c < 0;
  if (usb_ != b.usb_) return usb_ < b.usb_;
  return indices_ < b.indices_;
}

bool RtExternalIdentifier::matches(const RtInternalIdentifier& id) const {
  return matches(id, {});
}

// The test is one-sided: a 0 in this pattern accepts any value, but a 0 in id is met only by a 0
// here or by the exception for single instances. With maxIndices {1, 4}, pattern {1, 0} matches
// {0, 3}; with {2, 4} it does not. Levels past the end of maxIndices get no exception.
bool RtExternalIdentifier::matches(
    const RtInternalIdentifier& id,
    const std::vector<int32_t>& maxIndices) const {
  if (name_ != id.getName() || indices_.size() != id.getIndices().size()) {
    return false;
  }
  if (usb_ != 0 && usb_ != id.getUsb()) return false;
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    const int32_t pattern = indices_[i];
    const int32_t wert = id.getIndices()[i];
    if (pattern == 0 || pattern == wert) continue;
    const bool singleInstance = i < maxIndices.size() && maxIndices[i] == 1;
    if (pattern == 1 && wert == 0 && singleInstance) continue;
    return false;
  }
  return true;
}

// SemanticIndexSpec

SemanticIndexSpec::SemanticIndexSpec() : art_(NONE) {}

SemanticIndexSpec::SemanticIndexSpec(const RtInternalIdentifier& id)
    : art_(IDENTIFIER), id_(std::make_unique<RtInternalIdentifier>(id)) {}

SemanticIndexSpec::SemanticIndexSpec(std::string text)
    : art_(TEXT), text_(std::move(text)) {}

// Copies the held identifier too, so two specs never share one. That identifier's own spec is
// copied along with it, down the whole chain.
SemanticIndexSpec::SemanticIndexSpec(const SemanticIndexSpec& other)
    : art_(other.art_),
      id_(other.id_ ? std::make_unique<RtInternalIdentifier>(*other.id_)
                    : nullptr),
      text_(other.text_) {}

// The argument arrives as a finished copy, so self-assignment works and a failed allocation leaves
// this object as it was.
SemanticIndexSpec& SemanticIndexSpec::operator=(SemanticIndexSpec other) {
  std::swap(art_, other.art_);
  std::swap(id_, other.id_);
  std::swap(text_, other.text_);
  return *this;
}

SemanticIndexSpec::~SemanticIndexSpec() = default;

bool SemanticIndexSpec::operator==(const SemanticIndexSpec& b) const {
  if (art_ != b.art_) return false;
  if (static_cast<bool>(id_) != static_cast<bool>(b.id_)) return false;
  if (id_ && !(*id_ == *b.id_)) return false;
  return text_ == b.text_;
}

bool SemanticIndexSpec::operator<(const SemanticIndexSpec& b) const {
  if (art_ != b.art_) return art_ < b.art_;
  if (id_ && b.id_) {
    if (*id_ < *b.id_) return true;
    if (*b.id_ < *id_) return false;
  }
  return text_ < b.text_;
}

// A spec of kind NONE hashes to 0. Through id_ the call goes to RtInternalIdentifier::hashValue,
// which comes back here for the nested spec until one holds no identifier.
uint32_t SemanticIndexSpec::hashValue() const {
  uint32_t seed = 0;
  if (art_ == TEXT) {
    kombiniere(seed, fnv1a(text_));
  } else if (art_ == IDENTIFIER && id_) {
    kombiniere(seed, fnv1a(id_->hashValue()));
  }
  return seed;
}

// RtInternalIdentifier

RtInternalIdentifier::RtInternalIdentifier(std::string name,
                                           std::vector<int32_t> indices,
                                           int32_t usb)
    : usb_(usb), indices_(std::move(indices)), name_(std::move(name)) {}

RtInternalIdentifier::RtInternalIdentifier(std::string name,
                                           std::vector<int32_t> indices,
                                           int32_t usb, std::string path,
                                           SemanticIndexSpec spec)
    : usb_(usb),
      indices_(std::move(indices)),
      name_(std::move(name)),
      spec_(std::move(spec)),
      path_(std::move(path)) {}

// Takes the usb from the first element and the levels from the rest: {7, 2, 3} gives usb 7 and
// indices {2, 3}, the layout getUsbAndIndices builds. An empty vector means kKeinUsb and no
// levels.
RtInternalIdentifier::RtInternalIdentifier(
    std::string name, const std::vector<int32_t>& usbAndIndices,
    std::string path, SemanticIndexSpec spec)
    : usb_(usbAndIndices.empty() ? kKeinUsb : usbAndIndices.front()),
      indices_(usbAndIndices.empty()
                   ? std::vector<int32_t>()
                   : std::vector<int32_t>(usbAndIndices.begin() + 1,
                                          usbAndIndices.end())),
      name_(std::move(name)),
      spec_(std::move(spec)),
      path_(std::move(path)) {}

std::unique_ptr<RtInternalIdentifier> RtInternalIdentifier::clone() const {
  return std::make_unique<RtInternalIdentifier>(*this);
}

RtInternalIdentifier RtInternalIdentifier::withIndex(std::size_t level,
                                                     int32_t wert) const {
  if (level >= indices_.size()) {
    throw std::out_of_range("Die Ebene " + std::to_string(level) +
                            " existiert nicht fuer " + name_);
  }
  RtInternalIdentifier r(*this);
  r.indices_[level] = wert;
  // The copy loses its spec but keeps its path; of the two, only the spec matters to ==.
  r.spec_ = SemanticIndexSpec();
  return r;
}

std::vector<int32_t> RtInternalIdentifier::getUsbAndIndices() const {
  std::vector<int32_t> v;
  v.reserve(indices_.size() + 1);
  v.push_back(usb_);
  v.insert(v.end(), indices_.begin(), indices_.end());
  return v;
}

// Works on the path argument, not on path_. "a/b/c" with indices {2, 5} gives "a/b" with {2}; a
// path without a slash is used whole, and a single index is kept. An empty path, or one whose only
// slash comes first, has no container.
std::optional<RtInternalIdentifier>
RtInternalIdentifier::getContainerIdentifier(const std::string& path) const {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(0, slash);
  if (name.empty()) return std::nullopt;
  std::vector<int32_t> indices = indices_;
  if (indices.size() > 1) indices.pop_back();
  return RtInternalIdentifier(std::move(name), std::move(indices), usb_);
}

// Fills the zeros of this identifier from other: {0, 2} with {5, 0} becomes {5, 2}, while 3
// against 4 gives nullopt. Extra levels of other are ignored, and the names are not compared. Only
// the copy r changes.
std::optional<RtInternalIdentifier> RtInternalIdentifier::concretise(
    const RtInternalIdentifier& other) const {
  if (other.indices_.size() < indices_.size()) return std::nullopt;
  // Merges one level; false when the levels contradict each other.
  const auto fuelle = [](int32_t& mine, int32_t theirs) {
    if (theirs == mine || theirs == 0) return true;
    if (mine != 0) return false;
    mine = theirs;
    return true;
  };
  RtInternalIdentifier r(*this);
  if (!fuelle(r.usb_, other.usb_)) return std::nullopt;
  for (std::size_t i = 0; i < r.indices_.size(); ++i) {
    if (!fuelle(r.indices_[i], other.indices_[i])) return std::nullopt;
  }
  return r;
}

bool RtInternalIdentifier::operator==(const RtInternalIdentifier& b) const {
  return name_ == b.name_ && indices_ == b.indices_ && usb_ == b.usb_ &&
         spec_ == b.spec_;
}

// Sizes come first, so this is not alphabetical order: "b" sorts before "aa". The names themselves
// are compared only when sizes and numbers agree.
bool RtInternalIdentifier::operator<(const RtInternalIdentifier& b) const {
  if (name_.size() != b.name_.size()) return name_.size() < b.name_.size();
  if (indices_.size() != b.indices_.size()) {
    return indices_.size() < b.indices_.size();
  }
  if (usb_ != b.usb_) return usb_ < b.usb_;
  if (indices_ != b.indices_) return indices_ < b.indices_;
  if (const int c = name_.compare(b.name_); c != 0) return c < 0;
  return spec_ < b.spec_;
}

// Uses the same fields as ==, leaving out path_, so equal identifiers hash alike. A field added
// here but not to == would break lookups in hash containers.
uint32_t RtInternalIdentifier::hashValue() const {
  uint32_t seed = 0;
  kombiniere(seed, fnv1a(name_));
  uint32_t indexHash = 0;
  for (const int32_t i : indices_) {
    kombiniere(indexHash, fnv1a(static_cast<uint32_t>(i)));
  }
  kombiniere(seed, indexHash);
  kombiniere(seed, fnv1a(static_cast<uint32_t>(usb_)));
  kombiniere(seed, fnv1a(spec_.hashValue()));
  return seed;
}

// Patterns and vectors

RtInternalIdentifier IdentifierPattern::toRtInternalIdentifier(
    const std::vector<int32_t>& concreteSpec, int32_t usbValue) const {
  // Only levels marked kFromState are replaced: {4, kFromState} with concreteSpec {9, 6} gives {4,
  // 6}.
  std::vector<int32_t> r = indices;
  for (std::size_t i = 0; i < r.size() && i < concreteSpec.size(); ++i) {
    if (r[i] == kFromState) r[i] = concreteSpec[i];
  }
  const int32_t u = (usb == kFromState && usbValue != 0) ? usbValue : kKeinUsb;
  return RtInternalIdentifier(name, std::move(r), u);
}

namespace {

std::string withoutLastChar(const std::string& s) {
  return s.empty() ? s : s.substr(0, s.size() - 1);
}

}  // namespace

std::vector<int32_t> parseIndexList(const std::string& text) {
  std::vector<std::string> parts;
  split(text, ',', parts);
  std::vector<int32_t> r;
  r.reserve(parts.size());
  for (const std::string& t : parts)
    r.push_back(boost::lexical_cast<int32_t>(t));
  return r;
}

// Reads "name[1,2]" or, with a usb, "name[7][1,2]". Cutting at '[' leaves the closing bracket on
// the later parts, where withoutLastChar drops it. Text without '[' throws the same
// bad_lexical_cast as a malformed number, so callers need one handler.
IdentifierPattern parseIdentifierPattern(const std::string& text) {
  std::vector<std::string> parts;
  split(text, '[', parts);
  if (parts.size() < 2) {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(int32_t));
  }
  IdentifierPattern p;
  p.indices = parseIndexList(withoutLastChar(parts.back()));
  if (parts.size() != 2) {
    p.usb = boost::lexical_cast<int32_t>(withoutLastChar(parts[1]));
  }
  p.name = parts.front();
  return p;
}

// Copies the half-open range [from, to) and pads with zeros past the end of source: {1, 2, 3} from
// 1 to 5 gives {2, 3, 0, 0}. out must not be source, since it is cleared before source is read;
// when this throws, out is untouched.
void subVector(const std::vector<int32_t>& source, int64_t from, int64_t to,
               std::vector<int32_t>& out) {
  const auto size = static_cast<int64_t>(source.size());
  if (from < 0 || from > size || from > to) {
    throw std::invalid_argument(
        "Value for params i_from (" + std::to_string(from) + "), i_to (" +
        std::to_string(to) + ") and the size of input vector i_source (" +
        std::to_string(size) + ") are incompatible.");
  }
  out.clear();
  // Starting exactly at the end gives an empty result, without padding.
  if (from == size || from == to) return;
  const int64_t ende = std::min(to, size);
  out.assign(source.begin() + from, source.begin() + ende);
  out.resize(static_cast<std::size_t>(to - from), 0);
}

// Unlike the overload above, this one neither throws nor pads: {1, 2, 3} from 1 to 5 gives {2, 3},
// and a from that is negative or past the end gives an empty vector.
std::vector<int32_t> subVector(const std::vector<int32_t>& source, int64_t from,
                               int64_t to) {
  const int64_t ende = std::min(to, static_cast<int64_t>(source.size()));
  if (from < 0 || ende <= from) return {};
  return std::vector<int32_t>(source.begin() + from, source.begin() + ende);
}

}  // namespace velkarrules_46_0

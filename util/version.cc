/*
 * Parses, compares and prints version numbers. Each constructor leaves at least four entries in
 * parts_, directly or through parse, and no method goes below that; setPart, toString and compare
 * rely on it when they index without asking for the size.
 */
#include "util/version.h"

#include <ostream>

#include <boost/lexical_cast.hpp>

namespace kavo::util {
namespace {

constexpr std::size_t kCountedParts = 4;

}  // namespace

std::string getVersionConstant() { return "38.0.0.0"; }

Version::Version() : parts_(kCountedParts, 0) {}

Version::Version(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
    : parts_{a, b, c, d} {}

Version::Version(std::string_view text) { parse(text); }

// The null test comes first because building a string_view from a null pointer is undefined.
Version::Version(const char* text)
    : Version(text == nullptr ? std::string_view() : std::string_view(text)) {}

Version::~Version() = default;

bool Version::parse(std::string_view text) {
  parts_.clear();
  std::size_t position = 0;
  while (position < text.size()) {
    if (text[position] < '0' || text[position] > '9') {
      ++position;
      continue;
    }
    const std::size_t runBegin = position;
    while (position < text.size() && text[position] >= '0' &&
           text[position] <= '9') {
      ++position;
    }
    uint16_t part;
    // The run holds digits only, so a failure means the number does not fit 16 bits. Leading zeros
    // are fine: "007" gives 7.
    if (!boost::conversion::try_lexical_convert(
            text.data() + runBegin, position - runBegin, part)) {
      break;
    }
    parts_.push_back(part);
  }
  // Must be decided before the padding, which would make "1.2" look like four parts.
  valid_ = parts_.size() >= kCountedParts;
  if (parts_.size() < kCountedParts) parts_.resize(kCountedParts, 0);
  return valid_;
}

void Version::setPart(std::size_t index, uint16_t value) {
  // The limit is four even if parse kept more: the fifth part of "1.2.3.4.5" cannot be changed
  // here.
  if (index < kCountedParts) parts_[index] = value;
}

std::string Version::toString() const {
  bool allZero = true;
  for (std::size_t i = 0; i < kCountedParts; ++i) {
    if (parts_[i] != 0) allZero = false;
  }
  if (allZero) return std::string();
  std::string text;
  for (std::size_t i = 0; i < kCountedParts; ++i) {
    if (i > 0) text.append(", ");
    text.append(std::to_string(parts_[i]));
  }
  return text;
}

int Version::compare(const Version& other) const {
  for (std::size_t i = 0; i < kCountedParts; ++i) {
    if (parts_[i] != other.parts_[i]) {
      return parts_[i] < other.parts_[i] ? -1 : 1;
    }
  }
  return 0;
}

std::ostream& operator<<(std::ostream& out, const Version& version) {
  return out << version.toString();
}

std::unique_ptr<Version> createFileVersion() {
  return std::make_unique<Version>(kFileVersionText);
}

std::unique_ptr<Version> createProductVersion() {
  return std::make_unique<Version>(kProductVersionText);
}

}  // namespace kavo::util

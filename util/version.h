#ifndef KAVO_UTIL_VERSION_H_
#define KAVO_UTIL_VERSION_H_

// The library's version texts and a value type for four-part version
// numbers written as "a, b, c, d".

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavo::util {

// Product version, file version and version text that the library announces
// to the host, in that order.
inline constexpr std::string_view kProductVersionText = "38, 3, 8, 0";
inline constexpr std::string_view kFileVersionText = "2023, 38, 3, 8";

// "38.0.0.0".
std::string getVersionConstant();

// A version number of at least four unsigned 16-bit parts, of which the
// first four count. Copyable value type.
class Version {
 public:
  // 0, 0, 0, 0; not valid.
  Version();
  // The four parts as given; not valid.
  Version(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
  // parse(text); a null pointer parses as the empty text.
  explicit Version(std::string_view text);
  explicit Version(const char* text);
  virtual ~Version();

  Version(const Version&) = default;
  Version& operator=(const Version&) = default;

  // Reads the runs of ASCII digits of `text` as parts, in order; a run above
  // 65535 ends the reading, keeping the parts read before it. Valid when at
  // least four parts were read; the parts are then padded with 0 to four.
  // Returns the valid flag.
  bool parse(std::string_view text);

  // Replaces part `index` (0 to 3); other indices are ignored.
  void setPart(std::size_t index, uint16_t value);

  bool isValid() const { return valid_; }
  const std::vector<uint16_t>& parts() const { return parts_; }

  // "a, b, c, d" of the first four parts; empty when all four are 0.
  std::string toString() const;

  // -1, 0 or 1, deciding by the first differing part of the first four.
  int compare(const Version& other) const;

  friend bool operator==(const Version& a, const Version& b) {
    return a.compare(b) == 0;
  }
  friend bool operator!=(const Version& a, const Version& b) {
    return a.compare(b) != 0;
  }
  friend bool operator<(const Version& a, const Version& b) {
    return a.compare(b) < 0;
  }
  friend bool operator<=(const Version& a, const Version& b) {
    return a.compare(b) <= 0;
  }
  friend bool operator>(const Version& a, const Version& b) {
    return a.compare(b) > 0;
  }
  friend bool operator>=(const Version& a, const Version& b) {
    return a.compare(b) >= 0;
  }

 private:
  bool valid_ = false;
  std::vector<uint16_t> parts_;
};

// Writes version.toString().
std::ostream& operator<<(std::ostream& out, const Version& version);

// The library's file version and product version as new objects owned by
// the caller.
std::unique_ptr<Version> createFileVersion();
std::unique_ptr<Version> createProductVersion();

}  // namespace kavo::util

#endif  // KAVO_UTIL_VERSION_H_

#ifndef KAVO_RULES_FIELDTYPES_FORMAT_HILFEN_H_
#define KAVO_RULES_FIELDTYPES_FORMAT_HILFEN_H_

// Small helpers shared by the format definitions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/fieldtypes/regex_pattern.h"

namespace velkarrules_46_0 {

// The text of a record field; "" for a null pointer.
std::string rowText(const char* text);

// The texts of a null-terminated record list; empty for a null list.
std::vector<std::string> rowList(const char* const* liste);

// Byte-wise comparison with every byte upper-cased through the current
// global locale: -1 when a is less, 1 when b is less, else 0; a proper
// prefix is less.
int32_t equalsIgnoringCase(const std::string& a, const std::string& b);

// True when every byte of `text` is below 0x80 (such a text is valid UTF-8
// with one code point per byte).
bool isAscii(std::string_view text);

// A pattern of a format, compiled when the format is built. One that does
// not compile is kept as text: its compile error is raised by the check
// that needs it, not when the format is built.
class FormatPattern {
 public:
  // No pattern: passt gives false.
  FormatPattern() = default;
  explicit FormatPattern(std::string text);

  // "" when there is no pattern.
  const std::string& text() const { return text_; }
  // Whether `wert` matches the whole pattern; false without a pattern;
  // raises std::runtime_error "Pattern " + text + " nicht valide" for one
  // that did not compile.
  bool passt(std::string_view wert) const;

 private:
  std::string text_;
  std::optional<RegexPattern> compiled_;
};

// Length of a value in code points; its byte length when it holds a byte
// sequence that is not a one- to three-byte UTF-8 code point.
int32_t valueLength(const std::string& wert);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAT_HILFEN_H_

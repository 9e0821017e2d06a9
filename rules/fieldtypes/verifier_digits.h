#ifndef KAVO_RULES_FIELDTYPES_VERIFIER_DIGITS_H_
#define KAVO_RULES_FIELDTYPES_VERIFIER_DIGITS_H_

// Small digit and number helpers shared by the verifiers of the predefined
// field types. None of them raises; texts that are not what a helper needs
// give an empty or absent result.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkarrules_46_0::verifier {

// The digits of `text` as numbers 0 to 9; empty when any character is not a
// digit.
std::vector<int32_t> ziffern(std::string_view text);

// `text` read as a decimal number: only digits, at most 18 of them;
// otherwise nothing.
std::optional<int64_t> asNumber(std::string_view text);

// Remainder of `value` divided by `divisor` (> 0), in [0, divisor).
int64_t modulo(int64_t value, int64_t divisor);

// Whether the last of `digits` (not empty) is the ISO 7064 MOD 11,10 check
// digit of the others.
bool endsWithMod11_10CheckDigit(std::span<const int32_t> digits);

// `text` as a literal piece of a regular expression: every ASCII character
// that is not a letter or digit is escaped, control characters are written
// as \x{..}; other characters pass unchanged.
std::string asRegexLiteral(std::string_view text);

}  // namespace velkarrules_46_0::verifier

#endif  // KAVO_RULES_FIELDTYPES_VERIFIER_DIGITS_H_

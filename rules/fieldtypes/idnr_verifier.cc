#include "rules/fieldtypes/idnr_verifier.h"

#include <array>
#include <span>

#include "rules/fieldtypes/verifier_digits.h"
#include "util/utf8_text.h"

namespace velkarrules_46_0 {

namespace {

constexpr size_t kDigits = 11;

// Exactly one digit of the first ten occurs more than once, at most three
// times, and never three times in a row.
bool distributionValid(std::span<const int32_t, kDigits> d) {
  std::array<int, 10> anzahl{};
  for (size_t i = 0; i + 1 < kDigits; ++i) ++anzahl[d[i]];
  int repeated = -1;
  for (int digit = 0; digit < 10; ++digit) {
    if (anzahl[digit] < 2) continue;
    if (repeated >= 0 || anzahl[digit] > 3) return false;
    repeated = digit;
  }
  if (repeated < 0) return false;
  for (size_t i = 0; i + 3 < kDigits; ++i) {
    if (d[i] == repeated && d[i + 1] == repeated &&
        d[i + 2] == repeated) {
      return false;
    }
  }
  return true;
}

}  // namespace

int32_t IdNrVerifier::pruefe(const std::string& wert,
                             IDefdatenSteuernummer* /*defdaten*/) const {
  if (kavo::util::utf8Length(wert) != kDigits) return kLaenge;
  // Eleven characters that are all digits are eleven ASCII digits.
  if (wert.size() != kDigits) return kZeichen;
  std::array<int32_t, kDigits> d;
  for (size_t i = 0; i < kDigits; ++i) {
    if (wert[i] < '0' || wert[i] > '9') return kZeichen;
    d[i] = wert[i] - '0';
  }
  if (!distributionValid(d)) return kDistribution;
  if (!verifier::endsWithMod11_10CheckDigit(d)) return kPruefziffer;
  if (wert[0] == '0') return kTestnummer;
  return 0;
}

}  // namespace velkarrules_46_0

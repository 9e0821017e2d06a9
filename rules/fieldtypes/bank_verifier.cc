#include "rules/fieldtypes/bank_verifier.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "rules/fieldtypes/regex_pattern.h"

namespace velkarrules_46_0 {

namespace {

using Eintrag = std::pair<std::string_view, std::string_view>;

// Sorted by country code in byte order.
constexpr std::array<Eintrag, 37> kIbanLaender = {{
    {"AD", "AD[0-9]{2}[0-9]{4}[0-9]{4}[a-zA-Z0-9]{12}"},
    {"AT", "AT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"BE", "BE[0-9]{2}[0-9]{3}[0-9]{7}[0-9]{2}"},
    {"BG", "BG[0-9]{2}[A-Z]{4}[0-9]{4}[0-9]{2}[a-zA-Z0-9]{8}"},
    {"CH", "CH[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"CY", "CY[0-9]{2}[0-9]{3}[0-9]{5}[a-zA-Z0-9]{16}"},
    {"CZ", "CZ[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"DE", "DE[0-9]{2}[0-9]{8}[0-9]{10}"},
    {"DK", "DK[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"EE", "EE[0-9]{2}[0-9]{2}[0-9]{2}[0-9]{11}[0-9]{1}"},
    {"ES", "ES[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{1}[0-9]{1}[0-9]{10}"},
    {"FI", "FI[0-9]{2}[0-9]{6}[0-9]{7}[0-9]{1}"},
    {"FR", "FR[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"GB", "GB[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"GI", "GI[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{15}"},
    {"GR", "GR[0-9]{2}[0-9]{3}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"HR", "HR[0-9]{2}[0-9]{7}[0-9]{10}"},
    {"HU", "HU[0-9]{2}[0-9]{3}[0-9]{4}[0-9]{1}[0-9]{15}[0-9]{1}"},
    {"IE", "IE[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"IS", "IS[0-9]{2}[0-9]{4}[0-9]{2}[0-9]{6}[0-9]{10}"},
    {"IT", "IT[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LI", "LI[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LT", "LT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"LU", "LU[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LV", "LV[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{13}"},
    {"MC", "MC[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"MT", "MT[0-9]{2}[A-Z]{4}[0-9]{5}[a-zA-Z0-9]{18}"},
    {"NL", "NL[0-9]{2}[A-Z]{4}[0-9]{10}"},
    {"NO", "NO[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{1}"},
    {"PL", "PL[0-9]{2}[0-9]{8}[0-9]{16}"},
    {"PT", "PT[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"RO", "RO[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"SE", "SE[0-9]{2}[0-9]{3}[0-9]{16}[0-9]{1}"},
    {"SI", "SI[0-9]{2}[0-9]{5}[0-9]{8}[0-9]{2}"},
    {"SK", "SK[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"SM", "SM[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"VA", "VA[0-9]{2}[0-9]{3}[0-9]{15}"},
}};

// Sorted in byte order.
constexpr std::array<std::string_view, 45> kBicLaender = {
    "AD", "AT", "BE", "BG", "BL", "CH", "CY", "CZ", "DE", "DK", "EE", "ES",
    "FI", "FR", "GB", "GF", "GI", "GP", "GR", "HR", "HU", "IE", "IS", "IT",
    "LI", "LT", "LU", "LV", "MC", "MF", "MQ", "MT", "NL", "NO", "PL", "PM",
    "PT", "RE", "RO", "SE", "SI", "SK", "SM", "VA", "YT"};

const RegexPattern& ibanPattern() {
  static const RegexPattern muster("([a-zA-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
  return muster;
}

const RegexPattern& bicPattern() {
  static const RegexPattern muster(
      "[a-zA-Z]{4}([a-zA-Z]{2})[0-9a-zA-Z]{2}([0-9a-zA-Z]{3})?");
  return muster;
}

// Digit value of an IBAN character for the MOD 97-10 check, -1 for others.
int ibanCharValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

// MOD 97-10 over the rearranged IBAN: remainder 1 when the check digits are
// right. The digit string is reduced in chunks of up to seven digits. Check
// digits lie between 02 and 98: 00, 01 and 99 are congruent to right ones
// but never issued.
bool checkDigitsRight(const std::string& iban) {
  const int pruefziffern = (iban[2] - '0') * 10 + (iban[3] - '0');
  if (pruefziffern < 2 || pruefziffern > 98) return false;
  std::string digits;
  for (char c : iban.substr(4) + iban.substr(0, 4)) {
    int wert = ibanCharValue(c);
    if (wert < 0) return false;
    digits += std::to_string(wert);
  }
  int64_t rest = 0;
  for (size_t pos = 0; pos < digits.size(); pos += 7) {
    std::string piece = std::to_string(rest) + digits.substr(pos, 7);
    rest = std::stoll(piece) % 97;
  }
  return rest == 1;
}

}  // namespace

int32_t IBANVerifier::pruefe(const std::string& wert,
                             IDefdatenSteuernummer* /*defdaten*/) const {
  RegexMatcher treffer(ibanPattern(), wert);
  if (!treffer.matches()) return kMuster;
  const std::string land = treffer.groupText(1);
  auto eintrag = std::lower_bound(
      kIbanLaender.begin(), kIbanLaender.end(), land,
      [](const Eintrag& e, const std::string& code) { return e.first < code; });
  if (eintrag == kIbanLaender.end() || eintrag->first != land) return kLand;
  if (!matchesWhole(getCachedPattern(std::string(eintrag->second)), wert)) {
    return kLandesMuster;
  }
  if (land == "DE" && wert.compare(12, 10, "0000000000") == 0) {
    return kLandesMuster;
  }
  return checkDigitsRight(wert) ? 0 : kPruefziffer;
}

int32_t BICVerifier::pruefe(const std::string& wert,
                            IDefdatenSteuernummer* /*defdaten*/) const {
  RegexMatcher treffer(bicPattern(), wert);
  if (!treffer.matches()) return kMuster;
  const std::string land = treffer.groupText(1);
  return std::binary_search(kBicLaender.begin(), kBicLaender.end(), land)
             ? 0
             : kLand;
}

}  // namespace velkarrules_46_0

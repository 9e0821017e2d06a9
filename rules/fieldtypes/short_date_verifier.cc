#include "rules/fieldtypes/short_date_verifier.h"

#include <string_view>

#include "rules/fieldtypes/regex_pattern.h"

namespace velkarrules_46_0 {

namespace {

const RegexPattern& mmjjPattern() {
  static const RegexPattern muster("^[0-1][0-9]\\.[0-9]{2}$");
  return muster;
}

const RegexPattern& ttmmjjPattern() {
  static const RegexPattern muster("^[0-3][0-9]\\.[0-1][0-9]\\.[0-9]{2}$");
  return muster;
}

// Month "00", or 13 to 19.
bool monthInvalid(std::string_view monat) {
  return monat == "00" || (monat[0] == '1' && monat[1] > '2');
}

}  // namespace

int32_t DatumMMJJVerifier::pruefe(const std::string& wert,
                                  IDefdatenSteuernummer* /*defdaten*/) const {
  if (!matchesWhole(mmjjPattern(), wert)) return kKurzdatumUngueltig;
  return monthInvalid(std::string_view(wert).substr(0, 2))
             ? kKurzdatumUngueltig
             : 0;
}

int32_t DatumTTMMJJVerifier::pruefe(const std::string& wert,
                                    IDefdatenSteuernummer* /*defdaten*/) const {
  if (!matchesWhole(ttmmjjPattern(), wert)) return kKurzdatumUngueltig;
  const std::string_view text(wert);
  const std::string_view tag = text.substr(0, 2);
  const std::string_view monat = text.substr(3, 2);
  const int jahr = (wert[6] - '0') * 10 + (wert[7] - '0');
  if (tag == "00") return kKurzdatumUngueltig;
  if (monat == "02") {
    if (tag[0] > '2') return kKurzdatumUngueltig;
    if (tag[0] == '2' && jahr % 4 != 0 && tag[1] > '8') {
      return kKurzdatumUngueltig;
    }
  } else if (std::string_view("04,06,09,11").find(monat) !=
             std::string_view::npos) {
    if (tag[0] == '3' && tag[1] > '0') return kKurzdatumUngueltig;
  } else if (tag[0] == '3' && tag[1] > '1') {
    return kKurzdatumUngueltig;
  }
  return monthInvalid(monat) ? kKurzdatumUngueltig : 0;
}

}  // namespace velkarrules_46_0

#include "rules/fieldtypes/ustidnr_verifier.h"

#include "rules/fieldtypes/regex_pattern.h"
#include "rules/fieldtypes/verifier_ustidnr_laender.h"
#include "util/utf8_text.h"

namespace velkarrules_46_0 {

namespace {

const RegexPattern& ustIdNrPattern() {
  static const RegexPattern muster("[A-Z]{2}[a-zA-Z0-9\\+\\*]*");
  return muster;
}

const RegexPattern& noSpecialCharsPattern() {
  static const RegexPattern muster("[A-Z]{2}[a-zA-Z0-9]*");
  return muster;
}

const RegexPattern& deutscheUStIdNrPattern() {
  static const RegexPattern muster("[1-9]{1}[0-9]{8}");
  return muster;
}

}  // namespace

int32_t UStIdNrVerifier::pruefe(const std::string& wert,
                                IDefdatenSteuernummer* /*defdaten*/) const {
  if (!matchesWhole(ustIdNrPattern(), wert)) return kMuster;
  const std::string prefix = wert.substr(0, 2);
  const std::string nummer = wert.substr(2);
  if (prefix == "DE") {
    if (nummer.size() != 9) return kLaengeDeutsch;
  } else if (nummer.size() < 5) {
    return kZuKurz;
  } else if (nummer.size() > 12) {
    return kZuLang;
  }
  if (prefix != "NL" && !matchesWhole(noSpecialCharsPattern(), wert)) {
    return kUngueltig;
  }
  const IUstIdNrValidator* validator = findUstIdNrValidator(prefix);
  return validator != nullptr && validator->istGueltig(nummer) ? 0 : kUngueltig;
}

int32_t DeutscheUStIdNrVerifier::pruefe(
    const std::string& wert, IDefdatenSteuernummer* /*defdaten*/) const {
  if (kavo::util::utf8Length(wert) != 9) return kLaenge;
  if (!matchesWhole(deutscheUStIdNrPattern(), wert)) return kMuster;
  return findUstIdNrValidator("DE")->istGueltig(wert) ? 0 : kUngueltig;
}

}  // namespace velkarrules_46_0

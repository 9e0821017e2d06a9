#include "rules/fieldtypes/email_verifier.h"

#include "rules/fieldtypes/regex_pattern.h"
#include "rules/fieldtypes/verifier_top_level_domains.h"

namespace velkarrules_46_0 {

namespace {

const RegexPattern& emailPattern() {
  static const RegexPattern muster(
      "[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@"
      "([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)"
      "(?:\\.([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))*");
  return muster;
}

}  // namespace

int32_t EMailVerifier::pruefe(const std::string& wert,
                              IDefdatenSteuernummer* /*defdaten*/) const {
  RegexMatcher treffer(emailPattern(), wert);
  if (!treffer.matches()) return kUngueltig;
  std::string domain = treffer.groupText(2);
  if (domain.empty()) domain = treffer.groupText(1);
  return isTopLevelDomain(domain) ? 0 : kUngueltig;
}

}  // namespace velkarrules_46_0

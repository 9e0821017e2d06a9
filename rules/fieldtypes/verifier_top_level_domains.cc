/*
 * Turns a line-separated list into a lower-case set on the first lookup and answers
 * case-insensitive membership queries against it.
 */
#include "rules/fieldtypes/verifier_top_level_domains.h"

#include <vector>

#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

std::set<std::string> buildTopLevelDomainSet(std::string_view liste) {
  std::vector<std::string> zeilen;
  split(liste, '\n', zeilen);
  std::set<std::string> domains;
  // Starts at 1, so the first line of the list never counts as a domain.
  for (size_t i = 1; i < zeilen.size(); ++i) {
    std::string_view zeile = zeilen[i];
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    if (!zeile.empty()) domains.insert(toLower(zeile));
  }
  return domains;
}

bool isTopLevelDomain(std::string_view domain) {
  static const std::set<std::string> domains =
      buildTopLevelDomainSet(topLevelDomainList());
  return domains.count(toLower(domain)) != 0;
}

}  // namespace velkarrules_46_0

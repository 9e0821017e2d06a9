#include "rules/fieldtypes/verifier_top_level_domains.h"

namespace velkarrules_46_0 {

namespace {

std::string kleinAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace

std::set<std::string> baueTopLevelDomainSet(std::string_view liste) {
  std::set<std::string> domains;
  bool ersteZeile = true;
  while (!liste.empty()) {
    const size_t ende = liste.find('\n');
    std::string_view zeile = liste.substr(0, ende);
    liste = ende == std::string_view::npos ? std::string_view()
                                           : liste.substr(ende + 1);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    if (ersteZeile) {
      ersteZeile = false;
    } else if (!zeile.empty()) {
      domains.insert(kleinAscii(zeile));
    }
  }
  return domains;
}

bool istTopLevelDomain(std::string_view domain) {
  static const std::set<std::string> domains =
      baueTopLevelDomainSet(topLevelDomainListe());
  return domains.count(kleinAscii(domain)) != 0;
}

}  // namespace velkarrules_46_0

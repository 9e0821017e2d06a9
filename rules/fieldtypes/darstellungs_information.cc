#include "rules/fieldtypes/darstellungs_information.h"

#include <stdexcept>

namespace velkarrules_46_0 {

const std::string& nullText() {
  static const std::string text = "null";
  return text;
}

void DarstellungsInformation::setWert(const std::string& schluessel,
                                      const std::string& feldName,
                                      const std::string& wert) {
  if (schluessel.empty()) {
    throw std::runtime_error(
        "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation "
        "(Schluessel = '" +
        schluessel + "', Wert = '" + wert + "')");
  }
  werte_[{schluessel, feldName}] = wert;
}

void DarstellungsInformation::setWert(const std::string& schluessel,
                                      const std::string& wert) {
  setWert(schluessel, "", wert);
}

const std::string& DarstellungsInformation::getWert(
    const std::string& schluessel, const std::string& feldName) const {
  const auto it = werte_.find({schluessel, feldName});
  return it == werte_.end() ? nullText() : it->second;
}

const std::string& DarstellungsInformation::getWert(
    const std::string& schluessel) const {
  return getWert(schluessel, "");
}

bool DarstellungsInformation::hatEintrag(const std::string& schluessel) const {
  return werte_.count({schluessel, ""}) != 0;
}

}  // namespace velkarrules_46_0

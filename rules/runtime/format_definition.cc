#include "rules/runtime/format_definition.h"

namespace velkarrules_46_0 {

const boost::any& IFormatDefinition::getWert(const std::string&) const {
  return leer_;
}

std::string IFormatDefinition::getNullwert(
    const IMetaDataValidierung*, const DarstellungsInformation&) const {
  return "";
}

std::string IFormatDefinition::konvertiere(const std::string& wert,
                                           const DarstellungsKontext&, bool,
                                           IDefdatenSteuernummer*) const {
  return wert;
}

}  // namespace velkarrules_46_0

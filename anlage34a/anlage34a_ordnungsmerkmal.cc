#include "anlage34a/anlage34a_ordnungsmerkmal.h"

#include "comp/kavovyt2/host_logger.h"
#include "util/string_utils.h"

namespace kavo::anlage34a {

std::string Anlage34aOrdnungsmerkmal::build(
    const plugin2::IControlData&, const vyt2::VYTErklDaten& erkl,
    const vyt2::ProcessingContext&) const {
  bool gebildet = true;
  const std::string empfaenger =
      util::trim(erkl.getEmpfaenger());
  if (empfaenger.empty()) {
    vyt2::logMessage(plugin2::kLogError,
                     "Ordnungsmerkmal: Kein Empfaenger angegeben");
    gebildet = false;
  }
  const std::string zeitraum = erkl.getZeitraum();
  if (zeitraum.size() != 4) {
    vyt2::logMessage(plugin2::kLogError,
                     "Ordnungsmerkmal: Zeitraum ist nicht 4 Zeichen lang");
    gebildet = false;
  }
  const std::string& teleNummer = erkl.getTeleNummer();
  if (teleNummer.empty()) {
    vyt2::logMessage(plugin2::kLogError,
                     "Ordnungsmerkmal: Telenummer wurde nicht generiert");
    gebildet = false;
  }
  if (!gebildet) return "";
  std::string merkmal;
  merkmal.reserve(13);
  merkmal += empfaenger;
  merkmal += teleNummer;
  merkmal += 'A';
  merkmal += zeitraum.substr(2, 2);
  merkmal += teleNummer;
  return merkmal;
}

}  // namespace kavo::anlage34a

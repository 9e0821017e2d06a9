#include "anlage34a/anlage34a_ordnungsmerkmal.h"

#include "comp/kavovyt2/host_logger.h"
#include "util/string_utils.h"

namespace kavo::anlage34a {

std::string Anlage34aOrdnungsmerkmal::build(
    const plugin2::IControlData&, const vyt2::VYTErklDaten& erkl,
    const vyt2::ProcessingContext&) const {
  bool complete = true;
  const std::string empfaenger =
      util::trim(erkl.getEmpfaenger());
  if (empfaenger.empty()) {
    vyt2::logMessage(plugin2::kLogError,
                     "Ordnungsmerkmal: Kein Empfaenger angegeben");
    complete = false;
  }
  const std::string zeitraum = erkl.getZeitraum();
  if (zeitraum.size() != 4) {
    vyt2::logMessage(plugin2::kLogError,
                     "Ordnungsmerkmal: Zeitraum ist nicht 4 Zeichen lang");
    complete = false;
  }
  const std::string& teleNummer = erkl.getTeleNummer();
  if (teleNummer.empty()) {
    vyt2::logMessage(plugin2::kLogError,
                     "Ordnungsmerkmal: Telenummer wurde nicht generiert");
    complete = false;
  }
  if (!complete) return "";
  std::string result;
  result.reserve(13);
  result += empfaenger;
  result += teleNummer;
  result += 'A';
  result += zeitraum.substr(2, 2);
  result += teleNummer;
  return result;
}

}  // namespace kavo::anlage34a

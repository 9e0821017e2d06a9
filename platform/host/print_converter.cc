#include "platform/host/print_converter.h"

namespace kavo::host {

int32_t StandInPrintConverter::formatSteuernummer(const std::string& steuernummer,
                                                  std::string& printed) {
  printed = steuernummer;
  return 0;
}

int32_t StandInPrintConverter::getFinanzamtName(const std::string&,
                                                std::string&, std::string&,
                                                std::string&, std::string&,
                                                std::string&, int32_t) {
  return 1;
}

int32_t StandInPrintConverter::convertToBescheidEWAz(const std::string&,
                                                     std::string&) {
  return 1;
}

}  // namespace kavo::host

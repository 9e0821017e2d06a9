#ifndef KAVO_PLATFORM_HOST_PRINT_CONVERTER_H_
#define KAVO_PLATFORM_HOST_PRINT_CONVERTER_H_

#include <cstdint>
#include <string>

#include "platform/api/host_factory.h"
#include "platform/api/print_data.h"

namespace kavo::host {

// The stand-in host's print converter: tax numbers are printed as given;
// the stand-in host knows no tax-office names and no printed forms of file
// reference numbers, so those two conversions answer 1. Without state.
class KAVO_HOST_EXPORT StandInPrintConverter : public plugin2::PrintConverter {
 public:
  int32_t formatSteuernummer(const std::string& steuernummer,
                             std::string& printed) override;
  int32_t getFinanzamtName(const std::string& finanzamtsnummer,
                           std::string& name1, std::string& name2,
                           std::string& name3, std::string& name4,
                           std::string& name5, int32_t flags) override;
  int32_t convertToBescheidEWAz(const std::string& aktenzeichen,
                                std::string& printed) override;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_PRINT_CONVERTER_H_

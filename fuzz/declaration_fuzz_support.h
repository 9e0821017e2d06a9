#ifndef KAVO_FUZZ_DECLARATION_FUZZ_SUPPORT_H_
#define KAVO_FUZZ_DECLARATION_FUZZ_SUPPORT_H_

// Runs one input through a read operation of the form's data-processing
// service, as the host does with the stand-in request, and writes what was
// read back as NDS. No input may crash, leak or raise out of the service.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "anlage34a/plugin_exports.h"
#include "platform/host/host_objects.h"
#include "platform/host/request.h"
#include "platform/host/stand_in_host.h"

namespace kavo::fuzz {

inline int readDeclaration(const uint8_t* data, size_t size, bool nds) {
  static plugin2::iface::IVelkarDataProcessingService* const service = [] {
    // The plug-in's log lines would only slow the run down.
    host::StandInHost::instance().setOffered(plugin2::kFacilityLogger, false);
    host::StandInHost::instance().setOffered(plugin2::kFacilityProgress, false);
    return kavo_plugin_get_dataprocessing_service_34a(new host::HostContext());
  }();
  host::Request request(std::string(reinterpret_cast<const char*>(data), size),
                        host::ControlData::Values());
  const int32_t code = nds ? service->readNds(request, nullptr)
                           : service->readEds(request, nullptr);
  if (code == 0) service->writeNds(request, nullptr, nullptr);
  return 0;
}

}  // namespace kavo::fuzz

#endif  // KAVO_FUZZ_DECLARATION_FUZZ_SUPPORT_H_

// readEds, then process, of the form's data-processing service over
// arbitrary bytes, as the host calls them. No input may crash, leak or raise
// out of the service.

#include <cstddef>
#include <cstdint>
#include <string>

#include "anlage34a/plugin_exports.h"
#include "platform/host/host_objects.h"
#include "platform/host/request.h"
#include "platform/host/stand_in_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavo;
  static plugin2::iface::IVelkarDataProcessingService* const service = [] {
    // The plug-in's log lines would only slow the run down.
    host::StandInHost::instance().setOffered(plugin2::kFacilityLogger, false);
    host::StandInHost::instance().setOffered(plugin2::kFacilityProgress, false);
    return kavo_plugin_get_dataprocessing_service_34a(new host::HostContext());
  }();
  host::ControlData::Values controlData;
  controlData.datenart = "34a";
  controlData.vorgang = "send-Auth";
  controlData.wantsSuccessDetailA = true;
  host::Request request(std::string(reinterpret_cast<const char*>(data), size),
                        controlData);
  if (service->readEds(request, nullptr) != 0) return 0;
  host::ProcessCallServices services =
      host::StandInHost::instance().makeProcessCallServices();
  std::string resultXml;
  std::string text;
  service->process(request, *services.verarbeitungsDienste,
                   *services.textDienst, resultXml, text);
  return 0;
}

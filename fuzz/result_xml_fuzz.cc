// The incoming processing-result XML of a process call: readResultXml over
// arbitrary text, and what it read written back. A text that cannot be read
// raises XmlError and nothing else.

#include <cstddef>
#include <cstdint>
#include <string>

#include "comp/kavovyt2/pipeline/processing_result.h"
#include "platform/host/request.h"
#include "platform/host/stand_in_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavo;
  static const bool quiet = [] {
    host::StandInHost::instance().setOffered(plugin2::kFacilityLogger, false);
    return true;
  }();
  (void)quiet;
  vyt2::ProcessingResult result;
  try {
    result = vyt2::readResultXml(
        std::string(reinterpret_cast<const char*>(data), size));
  } catch (const vyt2::XmlError&) {
    return 0;
  }
  host::ControlData::Values values;
  values.wantsHints = true;
  const host::ControlData controlData(values);
  vyt2::writeResultXml(nullptr, controlData, result);
  return 0;
}

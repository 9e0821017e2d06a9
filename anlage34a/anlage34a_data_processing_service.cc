#include "anlage34a/anlage34a_data_processing_service.h"

#include <exception>
#include <map>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/io/erkl_steuer_writer.h"
#include "comp/kavovyt2/io/erklaerungssteuer_reader.h"

namespace kavo::anlage34a {
namespace {

// Runs `operation`; an exception it raises is logged and answered with
// kInternerFehler, so that none reaches the host.
template <typename Operation>
int32_t guarded(const char* name, Operation operation) {
  try {
    return operation();
  } catch (const std::exception& e) {
    vyt2::logMessage(plugin2::kLogError, name, ": ", e.what());
  } catch (...) {
    vyt2::logMessage(plugin2::kLogError, name, ": unbekannte Ausnahme");
  }
  return kInternerFehler;
}

int32_t notBuilt(const char* name) {
  vyt2::logMessage(plugin2::kLogError, name,
                   ": Diese Funktion ist in dieser Version noch nicht "
                   "verfuegbar.");
  return kInternerFehler;
}

}  // namespace

Anlage34aDataProcessingService::Anlage34aDataProcessingService(
    plugin2::IHostContext* context, const vyt2::DataTypeProperties& properties,
    velkarrules_46_0::IVQValidator& validator)
    : VelkarDataProcessingService(context, properties), validator_(validator) {}

Anlage34aDataProcessingService::~Anlage34aDataProcessingService() = default;

int32_t Anlage34aDataProcessingService::readEds(
    plugin2::DataProcessingRequest& request, plugin2::HostArgument*) {
  return guarded("kavo::anlage34a::Anlage34aDataProcessingService::readEds",
                 [&] {
                   vyt2::ErklaerungssteuerReader reader(getHostContext());
                   return reader.readEds(request, *validator_.getMeta());
                 });
}

int32_t Anlage34aDataProcessingService::readNds(
    plugin2::DataProcessingRequest& request, plugin2::HostArgument*) {
  return guarded("kavo::anlage34a::Anlage34aDataProcessingService::readNds",
                 [&] {
                   vyt2::ErklaerungssteuerReader reader(getHostContext());
                   return reader.readNds(request, *validator_.getMeta());
                 });
}

int32_t Anlage34aDataProcessingService::writeNds(
    plugin2::DataProcessingRequest& request, plugin2::HostArgument*,
    plugin2::HostArgument*) {
  return guarded("kavo::anlage34a::Anlage34aDataProcessingService::writeNds",
                 [&] {
                   const std::map<std::string, std::string> vordruckNamen = {
                       {"Vorsatzdat", ""}};
                   return vyt2::ErklSteuerWriter::write(
                       getHostContext(), request, *validator_.getMeta(),
                       vordruckNamen);
                 });
}

int32_t Anlage34aDataProcessingService::process(
    plugin2::DataProcessingRequest&, plugin2::VerarbeitungsDienste&,
    plugin2::TextDienst&, std::string&, std::string&) {
  return notBuilt("kavo::anlage34a::Anlage34aDataProcessingService::process");
}

int32_t Anlage34aDataProcessingService::print(plugin2::DataProcessingRequest&,
                                              plugin2::PrintConverter&,
                                              print2::PrintEngine&) {
  return notBuilt("kavo::anlage34a::Anlage34aDataProcessingService::print");
}

}  // namespace kavo::anlage34a

#include "anlage34a/plugin_exports.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>

#include "anlage34a/anlage34a_data_processing_service.h"
#include "anlage34a/data_type_properties_34a.h"
#include "anlage34a/plugin_constants.h"
#include "anlage34a/plugin_info.h"
#include "comp/kavovyt2/base_resolver_service.h"
#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/print/print_utils.h"
#include "comp/kavovyt2/processing_info_service.h"
#include "comp/kavovyt2/select_list_service.h"
#include "resources/embedded_print_template.h"
#include "resources/embedded_schemas.h"
#include "util/version.h"

namespace kavo::anlage34a {
namespace {

using plugin2::kServiceDataProcessing;
using plugin2::kServiceProcessingInfo;
using plugin2::kServiceSchemaResolver;
using plugin2::kServiceSelectList;

vyt2::ProcessingInfoService* newProcessingInfoService(
    plugin2::IHostContext* context, const vyt2::DataTypeProperties& list) {
  auto service = std::make_unique<vyt2::ProcessingInfoService>(context);
  for (const auto& [key, value] : list.getProperties()) service->set(key, value);
  return service.release();
}

// A new data-processing service for one data type, or null when it cannot
// be built (logged); no exception reaches the host.
kavo::plugin2::iface::IVelkarDataProcessingService* newDataProcessingService(
    const char* getter, plugin2::IHostContext* context,
    const vyt2::DataTypeProperties& properties,
    EmbeddedTemplate printTemplate = {}) {
  velkarrules_46_0::IVQValidator& validator = *getValidator();
  try {
    // A service that fails to build has released the context already.
    return new Anlage34aDataProcessingService(context, properties, validator,
                                              printTemplate);
  } catch (const std::exception& e) {
    vyt2::logMessage(plugin2::kLogError, getter, ": ", e.what());
    return nullptr;
  }
}

}  // namespace
}  // namespace kavo::anlage34a

// The exports have C linkage and live outside the namespace.
using namespace kavo::anlage34a;

bool kavo_plugin2_initialize(kavo::plugin2::IPluginRegistration* registration) {
  if (registration == nullptr) return true;
  registration->announceVersions(
      std::string(kavo::util::kProductVersionText),
      std::string(kavo::util::kFileVersionText),
      kavo::util::getVersionConstant());

  velkarrules_46_0::IVQValidator& validator = *getValidator();
  kavo::plugin2::PluginInfoMap first = buildPluginInfo(validator);
  kavo::plugin2::PluginInfoMap second = buildPluginInfo(validator);
  second["Datenart"] = "34aDueQPL";

  registration->registerService(kServiceSelectList, kGetterSelectList34a,
                                kDataTypeKey34a, first);
  registration->registerService(kServiceProcessingInfo,
                                kGetterProcessingInfo34a, kDataTypeKey34a,
                                first);
  registration->registerService(kServiceSchemaResolver,
                                kGetterSchemaResolver34a, kDataTypeKey34a,
                                first);
  registration->registerService(kServiceSelectList, kGetterSelectList34a,
                                kDataTypeKey34aDueQPL, second);
  registration->registerService(kServiceProcessingInfo,
                                kGetterProcessingInfo34aDueQPL,
                                kDataTypeKey34aDueQPL, second);
  registration->registerService(kServiceSchemaResolver,
                                kGetterSchemaResolver34a, kDataTypeKey34aDueQPL,
                                second);
  registration->registerService(kServiceDataProcessing,
                                kGetterDataProcessing34aDueQPL,
                                kDataTypeKey34aDueQPL, second);

  first["Druckvorlage-Information"] =
      kavo::vyt2::makeTemplateInfo(kTemplateFileName, kTemplateVersion);
  registration->registerService(kServiceDataProcessing,
                                kGetterDataProcessing34a, kDataTypeKey34a,
                                first);
  return true;
}

void kavo_plugin_get_types(kavo::plugin2::IPluginTypeList* types) {
  if (types != nullptr) types->append(kavo::plugin2::kPluginTypeServices);
}

kavo::plugin2::iface::ISelectListService* kavo_plugin_get_selectlistservice_34a(
    kavo::plugin2::IHostContext* context) {
  velkarrules_46_0::IVQValidator& validator = *getValidator();
  try {
    // A service that fails to build has released the context already.
    return new kavo::vyt2::SelectListService(validator, context);
  } catch (const std::exception& e) {
    kavo::vyt2::logMessage(kavo::plugin2::kLogError, kGetterSelectList34a,
                           ": ", e.what());
    return nullptr;
  }
}

kavo::plugin2::iface::IProcessingInfoService*
kavo_plugin_get_processinginformation_service_34a(
    kavo::plugin2::IHostContext* context) {
  return newProcessingInfoService(context, kProperties34a);
}

kavo::plugin2::iface::IProcessingInfoService*
kavo_plugin_get_processinginformation_service_34adueqpl(
    kavo::plugin2::IHostContext* context) {
  return newProcessingInfoService(context, kProperties34aDueQPL);
}

kavo::plugin2::iface::ISchemaResolverService*
kavo_plugin_get_schema_resolver_service_34a(
    kavo::plugin2::IHostContext* context) {
  return new kavo::vyt2::BaseResolverService(
      context, kRootSchemaName, nullptr, kSchemaVersion,
      kavo::resources::kSchemaNames, kavo::resources::kSchemaData,
      kavo::resources::kSchemaCompressedSizes, kavo::resources::kSchemaRawSizes);
}

kavo::plugin2::iface::IVelkarDataProcessingService*
kavo_plugin_get_dataprocessing_service_34a(kavo::plugin2::IHostContext* context) {
  return newDataProcessingService(
      kGetterDataProcessing34a, context, kProperties34a,
      {kavo::resources::kPrintTemplateData[0],
       kavo::resources::kPrintTemplateCompressedSizes[0],
       kavo::resources::kPrintTemplateRawSizes[0]});
}

kavo::plugin2::iface::IVelkarDataProcessingService*
kavo_plugin_get_dataprocessing_service_34adueqpl(
    kavo::plugin2::IHostContext* context) {
  return newDataProcessingService(kGetterDataProcessing34aDueQPL, context,
                                  kProperties34aDueQPL);
}

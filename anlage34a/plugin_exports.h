#ifndef KAVO_ANLAGE34A_PLUGIN_EXPORTS_H_
#define KAVO_ANLAGE34A_PLUGIN_EXPORTS_H_

#include "platform/api/host_context.h"
#include "platform/api/registration.h"
#include "platform/api/services.h"

#define KAVO_PLUGIN_EXPORT __attribute__((visibility("default")))

// The plug-in's entry points, the only symbols the shared library exports.
extern "C" {

// Announces the library's versions and registers the eight services of the
// two data types with `registration` (owned by the host). Always true.
KAVO_PLUGIN_EXPORT bool kavo_plugin2_initialize(
    kavo::plugin2::IPluginRegistration* registration);

// Appends the plug-in type 2 to the host's list.
KAVO_PLUGIN_EXPORT void kavo_plugin_get_types(
    kavo::plugin2::IPluginTypeList* types);

// Getters: each creates a new service bound to `context`, which the service
// owns; the host owns the service. A getter whose service this build does not
// offer, or whose service cannot be built (the select-list service needs the
// form's meta model), logs an error, deletes `context` and returns null.
KAVO_PLUGIN_EXPORT kavo::plugin2::iface::ISelectListService*
kavo_plugin_get_selectlistservice_34a(kavo::plugin2::IHostContext* context);

KAVO_PLUGIN_EXPORT kavo::plugin2::iface::IProcessingInfoService*
kavo_plugin_get_processinginformation_service_34a(
    kavo::plugin2::IHostContext* context);

KAVO_PLUGIN_EXPORT kavo::plugin2::iface::IProcessingInfoService*
kavo_plugin_get_processinginformation_service_34adueqpl(
    kavo::plugin2::IHostContext* context);

KAVO_PLUGIN_EXPORT kavo::plugin2::iface::ISchemaResolverService*
kavo_plugin_get_schema_resolver_service_34a(
    kavo::plugin2::IHostContext* context);

KAVO_PLUGIN_EXPORT kavo::plugin2::iface::IVelkarDataProcessingService*
kavo_plugin_get_dataprocessing_service_34a(
    kavo::plugin2::IHostContext* context);

KAVO_PLUGIN_EXPORT kavo::plugin2::iface::IVelkarDataProcessingService*
kavo_plugin_get_dataprocessing_service_34adueqpl(
    kavo::plugin2::IHostContext* context);

}  // extern "C"

#endif  // KAVO_ANLAGE34A_PLUGIN_EXPORTS_H_

#ifndef KAVO_ANLAGE34A_PLUGIN_CONSTANTS_H_
#define KAVO_ANLAGE34A_PLUGIN_CONSTANTS_H_

namespace kavo::anlage34a {

// Data-type keys under which the services are registered.
inline constexpr char kDataTypeKey34a[] = "34a_2018";
inline constexpr char kDataTypeKey34aDueQPL[] = "34aDueQPL_2018";

// Names of the getter exports, as registered with the host.
inline constexpr char kGetterSelectList34a[] =
    "kavo_plugin_get_selectlistservice_34a";
inline constexpr char kGetterProcessingInfo34a[] =
    "kavo_plugin_get_processinginformation_service_34a";
inline constexpr char kGetterProcessingInfo34aDueQPL[] =
    "kavo_plugin_get_processinginformation_service_34adueqpl";
inline constexpr char kGetterSchemaResolver34a[] =
    "kavo_plugin_get_schema_resolver_service_34a";
inline constexpr char kGetterDataProcessing34a[] =
    "kavo_plugin_get_dataprocessing_service_34a";
inline constexpr char kGetterDataProcessing34aDueQPL[] =
    "kavo_plugin_get_dataprocessing_service_34adueqpl";

// The print template of "34a", announced with its registration.
inline constexpr char kTemplateFileName[] = "2018_34a.xml";
inline constexpr char kTemplateVersion[] = "3.5";

// The schemas of the declaration format.
inline constexpr char kRootSchemaName[] = "velkar11_eds_000002_extern.xsd";
inline constexpr char kSchemaVersion[] = "000002";

}  // namespace kavo::anlage34a

#endif  // KAVO_ANLAGE34A_PLUGIN_CONSTANTS_H_

#ifndef KAVO_PLATFORM_API_REGISTRATION_H_
#define KAVO_PLATFORM_API_REGISTRATION_H_

#include <cstdint>
#include <map>
#include <string>

namespace kavo::plugin2 {

// Plug-in information handed to the host with every registration: a map from
// text to text in byte-wise key order.
using PluginInfoMap = std::map<std::string, std::string>;

// Service types of a registration.
enum ServiceType : int32_t {
  kServiceSelectList = 1,
  kServiceDataProcessing = 2,
  kServiceProcessingInfo = 4,
  kServiceSchemaResolver = 7,
};

// The plug-in type a library of this kind appends to the host's type list.
inline constexpr int32_t kPluginTypeServices = 2;

// Host object handed to the plug-in's initialisation export. The plug-in
// announces its versions and registers every service it offers; the host keeps
// copies of what it is told. The object stays owned by the host.
class IPluginRegistration {
 public:
  virtual ~IPluginRegistration() = default;

  // Product version, file version and library version text, in this order.
  virtual bool announceVersions(const std::string& productVersion,
                                const std::string& fileVersion,
                                const std::string& versionText) = 0;

  // One service: its type (ServiceType), the name of the plug-in export that
  // creates it, the data-type key it serves and the plug-in information map.
  virtual bool registerService(int32_t serviceType,
                               const std::string& getterName,
                               const std::string& dataTypeKey,
                               const PluginInfoMap& info) = 0;
};

// Host list of plug-in types, filled by the plug-in's type export.
class IPluginTypeList {
 public:
  virtual ~IPluginTypeList() = default;
  virtual void append(int32_t type) = 0;
};

// Signatures of the plug-in's initialisation and type exports as the host
// calls them. The getter exports are typed by service (services.h).
using PluginInitializeFunc = bool (*)(IPluginRegistration* registration);
using PluginGetTypesFunc = void (*)(IPluginTypeList* types);

}  // namespace kavo::plugin2

#endif  // KAVO_PLATFORM_API_REGISTRATION_H_

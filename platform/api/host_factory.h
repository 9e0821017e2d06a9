#ifndef KAVO_PLATFORM_API_HOST_FACTORY_H_
#define KAVO_PLATFORM_API_HOST_FACTORY_H_

#include <cstdint>

#include "platform/api/facilities.h"
#include "platform/api/host_context.h"

#define KAVO_HOST_EXPORT __attribute__((visibility("default")))

namespace kavo::plugin2 {

// Ids of the facilities the host offers through getFactoryFuncById.
enum FacilityId : int32_t {
  kFacilitySettings = 1,    // SettingsFactory; object stays the host's
  kFacilityFileSystem = 3,  // FileSystemFactory; caller deletes the object
  kFacilityProgress = 4,    // ProgressFactory; caller deletes the object
  kFacilityPublicKeyChecker = 6,  // PublicKeyCheckerFactory; caller deletes
  kFacilityHersteller = 7,  // HerstellerFactory; caller deletes the object
  kFacilityLogger = 8,      // LoggerFactory; object stays the host's
};

// Every factory yields an object or null (facility not available now).
using SettingsFactory = HostSettings* (*)(IHostContext* context);
using FileSystemFactory = IFileSystemObject* (*)(IHostContext* context);
using ProgressFactory = IProgress* (*)(IHostContext* context);
using PublicKeyCheckerFactory = IPublicKeyChecker* (*)(IHostContext* context);
using HerstellerFactory = IHersteller* (*)(IHostContext* context);
using LoggerFactory = IHostLogger* (*)();

}  // namespace kavo::plugin2

extern "C" {

// Untyped form of a factory function; cast it to the type of its id.
typedef void (*KavoFactoryFunc)();

// The factory function of a facility, or null when the host does not offer it.
// Exported by the host library; the plug-in imports it.
KAVO_HOST_EXPORT KavoFactoryFunc getFactoryFuncById(int32_t id);

}  // extern "C"

namespace kavo::plugin2 {

// getFactoryFuncById(id) cast to its typed form, e.g.
// hostFactory<SettingsFactory>(kFacilitySettings).
template <typename Factory>
Factory hostFactory(FacilityId id) {
  return reinterpret_cast<Factory>(getFactoryFuncById(id));
}

}  // namespace kavo::plugin2

#endif  // KAVO_PLATFORM_API_HOST_FACTORY_H_

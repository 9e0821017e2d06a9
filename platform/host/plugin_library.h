#ifndef KAVO_PLATFORM_HOST_PLUGIN_LIBRARY_H_
#define KAVO_PLATFORM_HOST_PLUGIN_LIBRARY_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/host_factory.h"
#include "platform/api/services.h"
#include "platform/host/host_objects.h"

namespace kavo::host {

// A plug-in library loaded with dlopen. The library's code stays loaded
// until process exit, as its process-wide objects expect to live that long;
// destroying this object only gives up the handle. Services created through
// it must be deleted before this object.
class KAVO_HOST_EXPORT PluginLibrary {
 public:
  // Loads the library file at `path` (a name without '/' is a file in the
  // working folder, never looked up in the library search path). Throws std::runtime_error with the loader's
  // message when it cannot be loaded.
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& path() const { return path_; }

  // The address of export `name`, or null when the library has none.
  void* findExport(const std::string& name) const;

  // Calls the initialisation export with `registration`; its result.
  // Throws std::runtime_error when the export is missing.
  bool initialize(plugin2::IPluginRegistration& registration);
  // Calls the type export with `types`. Throws when the export is missing.
  void getTypes(plugin2::IPluginTypeList& types);

  // Calls getter export `getterName` with a new HostContext and returns the
  // service it creates (null when it creates none). Throws
  // std::runtime_error when the export is missing.
  template <typename Service>
  std::unique_ptr<Service> createService(const std::string& getterName) {
    auto getter = reinterpret_cast<plugin2::iface::ServiceGetter<Service>>(
        requireExport(getterName));
    return std::unique_ptr<Service>(getter(new HostContext()));
  }

 private:
  void* requireExport(const std::string& name) const;

  std::string path_;
  void* handle_ = nullptr;
};

// Names of the plug-in's initialisation and type exports.
inline constexpr char kInitializeExport[] = "kavo_plugin2_initialize";
inline constexpr char kGetTypesExport[] = "kavo_plugin_get_types";

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_PLUGIN_LIBRARY_H_

#include "platform/host/plugin_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace kavo::host {

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
  // dlopen looks a name without '/' up in the library search path; the
  // caller means the file of that name in the working folder.
  const std::string file =
      path.find('/') == std::string::npos ? "./" + path : path;
  handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    const char* error = ::dlerror();
    throw std::runtime_error("cannot load plug-in " + path + ": " +
                             (error != nullptr ? error : "unknown error"));
  }
}

PluginLibrary::~PluginLibrary() { ::dlclose(handle_); }

void* PluginLibrary::findExport(const std::string& name) const {
  return ::dlsym(handle_, name.c_str());
}

void* PluginLibrary::requireExport(const std::string& name) const {
  void* address = findExport(name);
  if (address == nullptr) {
    throw std::runtime_error("plug-in " + path_ + " has no export " + name);
  }
  return address;
}

bool PluginLibrary::initialize(plugin2::IPluginRegistration& registration) {
  auto initialize = reinterpret_cast<plugin2::PluginInitializeFunc>(
      requireExport(kInitializeExport));
  return initialize(&registration);
}

void PluginLibrary::getTypes(plugin2::IPluginTypeList& types) {
  auto getTypes = reinterpret_cast<plugin2::PluginGetTypesFunc>(
      requireExport(kGetTypesExport));
  getTypes(&types);
}

}  // namespace kavo::host

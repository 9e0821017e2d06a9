#ifndef KAVO_COMP_KAVOVYT2_BASE_PLUGIN_SERVICE_H_
#define KAVO_COMP_KAVOVYT2_BASE_PLUGIN_SERVICE_H_

#include "platform/api/host_context.h"

namespace kavo::vyt2 {

// Common base of the plug-in's service classes over one host service
// interface. Owns the host context handle it is created with and deletes it on
// destruction; the two context operations of every service interface return
// that handle. Not copyable.
template <typename Interface>
class BasePluginService : public Interface {
 public:
  explicit BasePluginService(plugin2::IHostContext* context)
      : context_(context) {}

  BasePluginService(const BasePluginService&) = delete;
  BasePluginService& operator=(const BasePluginService&) = delete;

  ~BasePluginService() override {
    delete context_;
    context_ = nullptr;
  }

  plugin2::IHostContext* getHostContext() override { return context_; }
  const plugin2::IHostContext* getHostContext() const override {
    return context_;
  }

 private:
  plugin2::IHostContext* context_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_BASE_PLUGIN_SERVICE_H_

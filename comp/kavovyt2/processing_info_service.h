#ifndef KAVO_COMP_KAVOVYT2_PROCESSING_INFO_SERVICE_H_
#define KAVO_COMP_KAVOVYT2_PROCESSING_INFO_SERVICE_H_

#include <map>
#include <string>

#include "comp/kavovyt2/base_plugin_service.h"
#include "platform/api/services.h"

namespace kavo::vyt2 {

// The host's view of a data type's properties: a key-ordered map that starts
// empty and only grows; the first value set for a key stays. Owns its host
// context handle (BasePluginService); the host owns the service.
class ProcessingInfoService
    : public BasePluginService<plugin2::iface::IProcessingInfoService> {
 public:
  explicit ProcessingInfoService(plugin2::IHostContext* context);
  ~ProcessingInfoService() override;

  // True with `value` assigned when the key is known; else false and `value`
  // untouched.
  bool get(const std::string& key, std::string& value) override;
  // Adds the pair unless the key is known already.
  void set(const std::string& key, const std::string& value) override;

 private:
  std::map<std::string, std::string> properties_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PROCESSING_INFO_SERVICE_H_

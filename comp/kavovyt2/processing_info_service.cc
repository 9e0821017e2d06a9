/*
 * Stores string properties in a map that set fills and get copies from; a missing key shows only
 * in the return value.
 */
#include "comp/kavovyt2/processing_info_service.h"

namespace kavo::vyt2 {

ProcessingInfoService::ProcessingInfoService(plugin2::IHostContext* context)
    : BasePluginService(context) {}

ProcessingInfoService::~ProcessingInfoService() = default;

bool ProcessingInfoService::get(const std::string& key, std::string& value) {
  const auto it = properties_.find(key);
  if (it == properties_.end()) return false;
  value = it->second;
  return true;
}

void ProcessingInfoService::set(const std::string& key,
                                const std::string& value) {
  // emplace leaves an existing entry alone: after setting 1 and then 2 for one key, get still
  // yields 1.
  properties_.emplace(key, value);
}

}  // namespace kavo::vyt2

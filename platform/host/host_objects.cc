#include "platform/host/host_objects.h"

namespace kavo::host {

std::atomic<int64_t> HostContext::live_{0};

HostContext::HostContext() { ++live_; }

HostContext::~HostContext() { --live_; }

int64_t HostContext::liveCount() { return live_.load(); }

bool RegistrationRecorder::announceVersions(const std::string& productVersion,
                                            const std::string& fileVersion,
                                            const std::string& versionText) {
  productVersion_ = productVersion;
  fileVersion_ = fileVersion;
  versionText_ = versionText;
  ++announceCount_;
  return true;
}

bool RegistrationRecorder::registerService(int32_t serviceType,
                                           const std::string& getterName,
                                           const std::string& dataTypeKey,
                                           const plugin2::PluginInfoMap& info) {
  registrations_.push_back({serviceType, getterName, dataTypeKey, info});
  return true;
}

void TypeList::append(int32_t type) { types_.push_back(type); }

}  // namespace kavo::host

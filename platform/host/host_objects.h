#ifndef KAVO_PLATFORM_HOST_HOST_OBJECTS_H_
#define KAVO_PLATFORM_HOST_HOST_OBJECTS_H_

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/host_factory.h"
#include "platform/api/registration.h"

namespace kavo::host {

// Host context handle handed to a getter export. Counts the handles alive in
// the process, so a host can see whether services delete theirs.
class KAVO_HOST_EXPORT HostContext : public plugin2::IHostContext {
 public:
  HostContext();
  ~HostContext() override;
  HostContext(const HostContext&) = delete;
  HostContext& operator=(const HostContext&) = delete;

  static int64_t liveCount();

 private:
  static std::atomic<int64_t> live_;
};

// One registerService call as the host received it.
struct Registration {
  int32_t serviceType = 0;
  std::string getterName;
  std::string dataTypeKey;
  plugin2::PluginInfoMap info;
};

// Registration object that records, in call order, everything it is told.
class KAVO_HOST_EXPORT RegistrationRecorder
    : public plugin2::IPluginRegistration {
 public:
  bool announceVersions(const std::string& productVersion,
                        const std::string& fileVersion,
                        const std::string& versionText) override;
  bool registerService(int32_t serviceType, const std::string& getterName,
                       const std::string& dataTypeKey,
                       const plugin2::PluginInfoMap& info) override;

  // Texts of the last announceVersions call (empty before one).
  const std::string& productVersion() const { return productVersion_; }
  const std::string& fileVersion() const { return fileVersion_; }
  const std::string& versionText() const { return versionText_; }
  int32_t announceCount() const { return announceCount_; }
  const std::vector<Registration>& registrations() const {
    return registrations_;
  }

 private:
  std::string productVersion_;
  std::string fileVersion_;
  std::string versionText_;
  int32_t announceCount_ = 0;
  std::vector<Registration> registrations_;
};

// The host's list of plug-in types.
class KAVO_HOST_EXPORT TypeList : public plugin2::IPluginTypeList {
 public:
  void append(int32_t type) override;
  const std::vector<int32_t>& types() const { return types_; }

 private:
  std::vector<int32_t> types_;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_HOST_OBJECTS_H_

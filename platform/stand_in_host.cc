#include "platform/stand_in_host.h"

#include <iostream>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/public_key_checker.h"
#include "platform/stream_logger.h"

namespace kavo::host {
namespace {

using plugin2::IHostContext;

bool isFacility(int32_t id) {
  switch (id) {
    case plugin2::kFacilitySettings:
    case plugin2::kFacilityFileSystem:
    case plugin2::kFacilityProgress:
    case plugin2::kFacilityPublicKeyChecker:
    case plugin2::kFacilityHersteller:
    case plugin2::kFacilityLogger:
      return true;
    default:
      return false;
  }
}

plugin2::HostSettings* makeSettings(IHostContext*) {
  return &StandInHost::instance().settings();
}

plugin2::IFileSystemObject* makeFileSystem(IHostContext*) {
  return new FileSystemObject();
}

plugin2::IProgress* makeProgress(IHostContext*) {
  return new ProgressRecorder();
}

plugin2::IPublicKeyChecker* makePublicKeyChecker(IHostContext*) {
  return new PublicKeyChecker();
}

plugin2::IHersteller* makeHersteller(IHostContext*) {
  return new Hersteller(StandInHost::instance().producerData());
}

plugin2::IHostLogger* currentLogger() {
  return StandInHost::instance().logger();
}

template <typename Factory>
KavoFactoryFunc untyped(Factory factory) {
  return reinterpret_cast<KavoFactoryFunc>(factory);
}

}  // namespace

StandInHost& StandInHost::instance() {
  static StandInHost* host = new StandInHost();
  return *host;
}

StandInHost::StandInHost() { reset(); }

void StandInHost::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  withdrawn_.clear();
  settings_ = KeyValueSettings();
  logger_ = std::make_unique<StreamLogger>(std::cerr, plugin2::kLogWarning);
  producers_ = std::make_shared<const ProducerData>();
  progress_.clear();
}

void StandInHost::setOffered(int32_t id, bool offered) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (offered) {
    withdrawn_.erase(id);
  } else {
    withdrawn_.insert(id);
  }
}

bool StandInHost::isOffered(int32_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return isFacility(id) && withdrawn_.count(id) == 0;
}

KeyValueSettings& StandInHost::settings() { return settings_; }

void StandInHost::setLogger(std::unique_ptr<plugin2::IHostLogger> logger) {
  std::lock_guard<std::mutex> lock(mutex_);
  logger_ = std::move(logger);
}

plugin2::IHostLogger* StandInHost::logger() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return logger_.get();
}

void StandInHost::setProducerData(ProducerData data) {
  auto shared = std::make_shared<const ProducerData>(std::move(data));
  std::lock_guard<std::mutex> lock(mutex_);
  producers_ = std::move(shared);
}

std::shared_ptr<const ProducerData> StandInHost::producerData() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return producers_;
}

void StandInHost::recordProgress(const ProgressReport& report) {
  std::lock_guard<std::mutex> lock(mutex_);
  progress_.push_back(report);
}

std::vector<ProgressReport> StandInHost::progressReports() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

void ProgressRecorder::report(int32_t kind, int32_t current, int32_t total) {
  StandInHost& host = StandInHost::instance();
  host.recordProgress({kind, current, total});
  if (plugin2::IHostLogger* logger = host.logger()) {
    logger->log(plugin2::kLogDetail, "progress " + std::to_string(kind) + ": " +
                                         std::to_string(current) + "/" +
                                         std::to_string(total));
  }
}

}  // namespace kavo::host

extern "C" KavoFactoryFunc getFactoryFuncById(int32_t id) {
  using namespace kavo::host;
  using namespace kavo::plugin2;
  if (!StandInHost::instance().isOffered(id)) return nullptr;
  switch (id) {
    case kFacilitySettings:
      return untyped<SettingsFactory>(&makeSettings);
    case kFacilityFileSystem:
      return untyped<FileSystemFactory>(&makeFileSystem);
    case kFacilityProgress:
      return untyped<ProgressFactory>(&makeProgress);
    case kFacilityPublicKeyChecker:
      return untyped<PublicKeyCheckerFactory>(&makePublicKeyChecker);
    case kFacilityHersteller:
      return untyped<HerstellerFactory>(&makeHersteller);
    case kFacilityLogger:
      return untyped<LoggerFactory>(&currentLogger);
    default:
      return nullptr;
  }
}

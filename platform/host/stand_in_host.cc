#include "platform/host/stand_in_host.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include "platform/host/assignment_file.h"
#include "platform/host/file_system.h"
#include "platform/host/public_key_checker.h"
#include "platform/host/stream_logger.h"

namespace kavo::host {
namespace {

using plugin2::IHostContext;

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

// The factory function of facility `id`, null for an id that names none.
KavoFactoryFunc factoryFor(int32_t id) {
  switch (id) {
    case plugin2::kFacilitySettings:
      return untyped<plugin2::SettingsFactory>(&makeSettings);
    case plugin2::kFacilityFileSystem:
      return untyped<plugin2::FileSystemFactory>(&makeFileSystem);
    case plugin2::kFacilityProgress:
      return untyped<plugin2::ProgressFactory>(&makeProgress);
    case plugin2::kFacilityPublicKeyChecker:
      return untyped<plugin2::PublicKeyCheckerFactory>(&makePublicKeyChecker);
    case plugin2::kFacilityHersteller:
      return untyped<plugin2::HerstellerFactory>(&makeHersteller);
    case plugin2::kFacilityLogger:
      return untyped<plugin2::LoggerFactory>(&currentLogger);
    default:
      return nullptr;
  }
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
  definitions_ = {};
  landTexts_ = {};
  usedTeleNummern_ = {};
  texts_ = {};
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
  return factoryFor(id) != nullptr && withdrawn_.count(id) == 0;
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

template <typename Data, typename Load>
std::shared_ptr<const Data> StandInHost::current(DataFile<Data>& file,
                                                 const char* setting,
                                                 const char* defaultName,
                                                 Load load) {
  std::string path;
  if (settings_.getTextSetting(setting, path) != KeyValueSettings::kFound ||
      path.empty()) {
    path = defaultDataPath(defaultName);
  }
  if (!file.data || path != file.path) {
    file.data = std::make_shared<const Data>(load(path));
    file.path = path;
  }
  return file.data;
}

ProcessCallServices StandInHost::makeProcessCallServices() {
  std::lock_guard<std::mutex> lock(mutex_);
  ProcessCallServices services;
  services.verarbeitungsDienste = std::make_unique<StandInVerarbeitungsDienste>(
      current(definitions_, kSettingTaxNumberDefinitions,
              "steuernummer_defs.txt", &TaxNumberDefinitions::load),
      current(landTexts_, kSettingLandTexts, "landtexte.txt", &LandTexts::load),
      *current(usedTeleNummern_, kSettingUsedTeleNummern, "telenummern.txt",
               [](const std::string& path) {
                 return readLineSet(path, "used TeleNummern");
               }));
  services.textDienst = std::make_unique<StandInTextDienst>(current(
      texts_, kSettingMessageTexts, "meldungstexte.txt", &MessageTexts::load));
  return services;
}

std::string StandInHost::defaultDataPath(const std::string& name) {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&getFactoryFuncById), &info) == 0 ||
      info.dli_fname == nullptr) {
    return name;
  }
  return (std::filesystem::path(info.dli_fname).parent_path() / name).string();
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
  using kavo::host::StandInHost;
  return StandInHost::instance().isOffered(id) ? kavo::host::factoryFor(id)
                                               : nullptr;
}

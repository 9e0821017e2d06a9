#ifndef KAVO_PLATFORM_HOST_STAND_IN_HOST_H_
#define KAVO_PLATFORM_HOST_STAND_IN_HOST_H_

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/api/host_factory.h"
#include "platform/api/processing_services.h"
#include "platform/host/hersteller.h"
#include "platform/host/settings.h"
#include "platform/host/tax_number_definitions.h"
#include "platform/host/text_dienst.h"

namespace kavo::host {

// One call of IProgress::report.
struct ProgressReport {
  int32_t kind = 0;
  int32_t current = 0;
  int32_t total = 0;
  bool operator==(const ProgressReport&) const = default;
};

// Settings of the host itself, read when the objects of a process call are
// made (so "--set" flags and settings files reach them too). Each names a
// data file; unset or empty, the file of the name given below in the folder
// of the loaded host library (StandInHost::defaultDataPath), where the build
// puts the files the stand-in host ships.
// Tax-number definitions and tax offices: steuernummer_defs.txt.
inline constexpr char kSettingTaxNumberDefinitions[] =
    "kavohost.steuernummer_defs";
// "Land code=text" lines of the recipient texts: landtexte.txt.
inline constexpr char kSettingLandTexts[] = "kavohost.landtexte";
// Transfer numbers already given out, one a line: telenummern.txt (none).
inline constexpr char kSettingUsedTeleNummern[] = "kavohost.telenummern";
// "code=text" lines of the message texts: meldungstexte.txt.
inline constexpr char kSettingMessageTexts[] = "kavohost.meldungstexte";

// The two host objects of one call of a data-processing service's process
// operation; they belong to the caller and may outlive the host's settings.
struct ProcessCallServices {
  std::unique_ptr<plugin2::VerarbeitungsDienste> verarbeitungsDienste;
  std::unique_ptr<plugin2::TextDienst> textDienst;
};

// The process-wide state behind getFactoryFuncById: which facilities are
// offered and what they yield. Configure it before a plug-in first asks for a
// facility: a plug-in may keep a factory function, and the settings and
// logger objects it is handed stay valid only until they are replaced.
//
// By default every facility is offered, the settings are empty, there are no
// producers and the logger writes warnings and errors to standard error.
class KAVO_HOST_EXPORT StandInHost {
 public:
  static StandInHost& instance();

  StandInHost(const StandInHost&) = delete;
  StandInHost& operator=(const StandInHost&) = delete;

  // Back to the defaults; recorded progress is dropped.
  void reset();

  // Whether getFactoryFuncById(id) yields a factory. Unknown ids never do.
  void setOffered(int32_t id, bool offered);
  bool isOffered(int32_t id) const;

  // The settings object of factory 1.
  KeyValueSettings& settings();
  // The object of factory 8; null makes that factory yield null.
  void setLogger(std::unique_ptr<plugin2::IHostLogger> logger);
  plugin2::IHostLogger* logger() const;
  // The producers behind the objects of factory 7.
  void setProducerData(ProducerData data);
  std::shared_ptr<const ProducerData> producerData() const;

  // Every progress report of objects of factory 4, in call order.
  void recordProgress(const ProgressReport& report);
  std::vector<ProgressReport> progressReports() const;

  // The host objects of one process call, from the files that the settings
  // name. A file is read once and kept while its setting names the same
  // path. Throws std::runtime_error (naming file and line) when a file
  // cannot be read or is malformed.
  ProcessCallServices makeProcessCallServices();
  // The file `name` in the folder of the loaded host library.
  static std::string defaultDataPath(const std::string& name);

 private:
  StandInHost();

  mutable std::mutex mutex_;
  std::set<int32_t> withdrawn_;
  KeyValueSettings settings_;
  std::unique_ptr<plugin2::IHostLogger> logger_;
  std::shared_ptr<const ProducerData> producers_;
  std::vector<ProgressReport> progress_;
  // A data file as last read, and the path it was read from.
  template <typename Data>
  struct DataFile {
    std::string path;
    std::shared_ptr<const Data> data;
  };
  // The data of the file that `setting` names (else `defaultName`), read
  // with `load` unless `file` holds that path already.
  template <typename Data, typename Load>
  std::shared_ptr<const Data> current(DataFile<Data>& file, const char* setting,
                                      const char* defaultName, Load load);

  DataFile<TaxNumberDefinitions> definitions_;
  DataFile<LandTexts> landTexts_;
  DataFile<std::set<std::string>> usedTeleNummern_;
  DataFile<MessageTexts> texts_;
};

// Progress object of factory 4: records every report with the host and logs
// it at detail level through the host's logger.
class KAVO_HOST_EXPORT ProgressRecorder : public plugin2::IProgress {
 public:
  void report(int32_t kind, int32_t current, int32_t total) override;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_STAND_IN_HOST_H_

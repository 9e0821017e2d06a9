/*
 * Applies the parsed options to the process-wide StandInHost and supplies the objects for a dump
 * or a print. configureHost sets up the one host instance; dumpNutzdaten borrows that instance by
 * swapping its logger for the length of one dump. printBlocks leaves the host's logger alone and
 * builds its own logger, engine and converter for each call.
 */
#include "tools/kavo_host.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "platform/host/hersteller.h"
#include "platform/host/print_converter.h"
#include "platform/host/stand_in_host.h"
#include "platform/host/stream_logger.h"
#include "platform/print/haru_print_engine.h"

namespace kavo::tools {
namespace {

// Logger that writes each text as one line to a stream, for the dump.
class LineLogger : public plugin2::IHostLogger {
 public:
  explicit LineLogger(std::ostream& out) : out_(out) {}
  void log(int32_t, const std::string& text) override { out_ << text << "\n"; }

 private:
  std::ostream& out_;
};

}  // namespace

void configureHost(const Options& options) {
  host::StandInHost& standIn = host::StandInHost::instance();
  for (const std::string& file : options.settingsFiles) {
    standIn.settings().loadFile(file);
  }
  // Added after the files, so that a flag wins over a file: F from the file and L from --set give
  // L.
  for (const std::string& flag : options.settingFlags) {
    try {
      standIn.settings().addFlag(flag);
    } catch (const std::invalid_argument& e) {
      // Carries the default status 2, for declaration commands too.
      throw UsageError(std::string("--set: ") + e.what());
    }
  }
  // Needs no catch for a missing "=": parseCheckOption builds each of these strings with one.
  for (const std::string& flag : options.requestSettings) {
    standIn.settings().addFlag(flag);
  }
  if (options.producers) {
    standIn.setProducerData(host::ProducerData::load(*options.producers));
  }
  standIn.setOffered(plugin2::kFacilityLogger, options.logger);
  standIn.setLogger(
      std::make_unique<host::StreamLogger>(std::cerr, options.logLevel));
}

void dumpNutzdaten(plugin2::INutzdaten& list, int32_t logLevel,
                   std::ostream& out) {
  host::StandInHost& standIn = host::StandInHost::instance();
  // The dump reaches `out` only through the host's logger. LineLogger keeps a mere reference to
  // `out`, so it is replaced again before the function returns.
  standIn.setLogger(std::make_unique<LineLogger>(out));
  list.dump();
  standIn.setLogger(std::make_unique<host::StreamLogger>(std::cerr, logLevel));
}

int32_t printBlocks(plugin2::iface::IVelkarDataProcessingService& service,
                    host::Request& request, const std::string& folder,
                    int32_t logLevel, std::ostream& names,
                    const std::string& prefix, std::ostream& err) {
  // Declared before the engine, whose options hold its address, so that it is destroyed after the
  // engine.
  host::StreamLogger logger(err, logLevel);
  host::print::PrintEngineOptions engineOptions;
  engineOptions.outputDirectory = folder;
  engineOptions.logger = &logger;
  host::print::HaruPrintEngine engine(engineOptions);
  host::StandInPrintConverter converter;
  const int32_t code = service.print(request, converter, engine);
  // Runs whatever `code` is, so files written before a failure are named too.
  for (const std::filesystem::path& file : engine.writtenFiles()) {
    names << prefix << file.string() << "\n";
  }
  return code;
}

}  // namespace kavo::tools

#include "tools/kavo_cli.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/api/host_api.h"
#include "platform/api/setting_names.h"
#include "platform/host/hersteller.h"
#include "platform/host/host_objects.h"
#include "platform/host/plugin_library.h"
#include "platform/host/request.h"
#include "platform/host/stand_in_host.h"
#include "platform/host/stream_logger.h"
#include "platform/print/haru_print_engine.h"

namespace kavo::tools {
namespace {

using host::PluginLibrary;
using host::Registration;
using host::RegistrationRecorder;
using host::StandInHost;
namespace iface = plugin2::iface;

constexpr char kMainHelp[] =
    "Usage: kavo [OPTIONS] COMMAND [ARGS]\n"
    "Loads a plug-in through the stand-in host and asks its services.\n"
    "\n"
    "Options:\n"
    "  --plugin PATH      plug-in library to load (default: libkavo34a.so\n"
    "                     in the folder of this program)\n"
    "  --settings FILE    read host settings from FILE (name=value lines)\n"
    "  --set NAME=VALUE   set one host setting; wins over --settings\n"
    "  --producers FILE   read producer data from FILE (key=property,...)\n"
    "  --log-level N      show plug-in log lines of level N and above\n"
    "                     (0 trace, 1 detail, 2 info, 3 warning, 4 error;\n"
    "                     default 3)\n"
    "  --no-logger        offer no logger to the plug-in\n"
    "  --help             show this help\n"
    "\n"
    "Commands:\n"
    "  info               versions, registrations and data-type properties\n"
    "  schema [NAME]      root schema name and version; with NAME, write\n"
    "                     that schema, inflated, to standard output\n"
    "  selectlist [FIELD] select lists of FIELD (all fields without one)\n"
    "  read [--nds] FILE  read a declaration and show what the host sees\n"
    "  write-nds [--nds] FILE\n"
    "                     read a declaration and write it back as NDS\n"
    "  check [OPTIONS] FILE\n"
    "                     read a declaration and process it: checks, rules,\n"
    "                     enrichment; writes the processing-result XML\n"
    "  print [OPTIONS] --out DIR FILE\n"
    "                     check a declaration and print each data block to a\n"
    "                     PDF in DIR\n"
    "\n"
    "Exit status 1, after a line 'kavo: error: ...', when the program itself\n"
    "fails (a file, settings or plug-in that cannot be read or loaded), 2 for\n"
    "wrong options; each command names its other statuses.\n"
    "Run 'kavo COMMAND --help' for help on a command.\n";

constexpr char kInfoHelp[] =
    "Usage: kavo [OPTIONS] info\n"
    "Shows the plug-in's three version texts and types, its registrations in\n"
    "order with their information maps, and the properties of every data\n"
    "type that has a processing-information service.\n";

constexpr char kSchemaHelp[] =
    "Usage: kavo [OPTIONS] schema [NAME]\n"
    "Without NAME: the root schema name and the schema version of the first\n"
    "registered schema resolver. With NAME: writes the schema NAME, inflated,\n"
    "to standard output.\n";

constexpr char kSelectListHelp[] =
    "Usage: kavo [OPTIONS] selectlist [FIELD]\n"
    "Asks the first registered select-list service for the select lists of\n"
    "FIELD (a path or field id; all fields without FIELD) and writes the XML\n"
    "it answers to standard output, then the result code to standard error.\n"
    "Exit status 0 for result code 0, 3 for any other code.\n";

constexpr char kReadHelp[] =
    "Usage: kavo [OPTIONS] read [--nds] FILE\n"
    "Hands the bytes of FILE ('-': standard input) unchanged to the first\n"
    "registered data-processing service, as an EDS declaration or, with\n"
    "--nds, as an NDS declaration. Shows the ticket of every data block and\n"
    "the dump of the data list on standard output; the plug-in's log lines\n"
    "and a last line 'result code: N' go to standard error.\n"
    "Exit status: 0 for result code 0, 3 for any other code, 64 for wrong\n"
    "arguments of the command.\n";

constexpr char kWriteNdsHelp[] =
    "Usage: kavo [OPTIONS] write-nds [--nds] FILE\n"
    "Reads FILE as the read command does, then has the service write the\n"
    "declaration as NDS and writes that text to standard output. The log\n"
    "lines and a last line 'result code: N' (of the write, or of the read\n"
    "when that failed) go to standard error.\n"
    "Exit status: 0 for result code 0, 3 for any other code, 64 for wrong\n"
    "arguments of the command.\n";

constexpr char kCheckHelp[] =
    "Usage: kavo [OPTIONS] check [CHECK OPTIONS] FILE\n"
    "Hands the bytes of FILE ('-': standard input) unchanged to the\n"
    "data-processing service of the data type as an EDS declaration (an NDS\n"
    "declaration with --nds), then has it process the declaration as the host\n"
    "does, with an empty incoming result XML. Writes the processing-result\n"
    "XML to standard output when the result code is 0, 610001002 or\n"
    "610001003; the plug-in's log lines and a last line 'result code: N' (of\n"
    "the processing, or of the read when that failed) go to standard error.\n"
    "\n"
    "Check options (the host's request settings):\n"
    "  --nds                   FILE is an NDS declaration\n"
    "  --datenart 34a|34aDueQPL\n"
    "                          data type of the request (default 34a)\n"
    "  --vorgang TEXT          the request's Vorgang (default send-Auth)\n"
    "  --producer-key TEXT     the producer key of the request (default empty)\n"
    "  --no-errors             the result XML carries no errors\n"
    "  --hints                 the result XML carries hints (hint rules run)\n"
    "  --no-success-details    Erfolg without TeleNummer and Ordnungsbegriff\n"
    "  --first-page-only       validate the fields of the first page only\n"
    "  --test-case             the request is a test case\n"
    "  --test-date YYYYMMDD[HHMMSS]\n"
    "                          the day the rules take as today (test cases)\n"
    "  --max-errors N          at most N error entries (default 20)\n"
    "  --max-hints N           at most N hint entries (default 20)\n"
    "  --pdf DIR               after the check, print each data block of a\n"
    "                          declaration without findings to a PDF in the\n"
    "                          existing folder DIR; the file names go to\n"
    "                          standard error as 'PDF: NAME'\n"
    "Any other host setting through the global --set NAME=VALUE.\n"
    "\n"
    "Exit status: 0 for result code 0, 1 for 610001002 (findings), 2 for\n"
    "610001003 (hints only), 3 for any other code or a failed print, 64 for\n"
    "wrong arguments of the command.\n";

constexpr char kPrintHelp[] =
    "Usage: kavo [OPTIONS] print [CHECK OPTIONS] --out DIR FILE\n"
    "Reads and processes FILE as 'kavo check' does, then, when the\n"
    "processing found no errors (result code 0 or 610001003), prints each\n"
    "data block of the declaration through the stand-in print engine to a\n"
    "PDF in the existing folder DIR and writes the names of the PDFs to\n"
    "standard output, one a line. The PDF is named after the declaration\n"
    "(Zeitraum, data type, tax number and identification numbers). The\n"
    "stand-in host prints tax numbers as given and knows no tax-office\n"
    "names. Log lines and a last line 'result code: N' (of the print, else\n"
    "of the processing) go to standard error. The check options are those\n"
    "of 'kavo check --help'.\n"
    "\n"
    "Exit status: as for check; 3 when printing failed; 64 for wrong\n"
    "arguments of the command.\n";

// Exit statuses of the commands that call a service: its result code is not
// 0, or the arguments of a declaration command are wrong.
constexpr int kExitResultCode = 3;
constexpr int kExitCommandUsage = 64;

// Property keys the host asks processing-information services about.
constexpr const char* kPropertyKeys[] = {
    "isBetaVersion",
    "verfahren",
    "datenArt",
    "transformNutzdaten",
    "allowNonAuthenticatedTransmission",
    "allowAuthenticatedTransmission",
    "allowPrinting",
    "allowFirstPagePrinting",
    "allowTransportSchluessel",
    "allowMultipleData",
    "validReceiver",
};

// Wrong use of the command line: exit status 2, or 64 for the arguments of
// the declaration commands.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message, int status = 2)
      : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

bool isDeclarationCommand(const std::string& command) {
  return command == "read" || command == "write-nds" || command == "check" ||
         command == "print";
}

// The status of a usage error once `command` is known.
int usageStatus(const std::string& command) {
  return isDeclarationCommand(command) ? kExitCommandUsage : 2;
}

host::ControlData::Values checkRequestDefaults() {
  host::ControlData::Values values;
  values.datenart = "34a";
  values.vorgang = "send-Auth";
  values.wantsErrors = true;
  values.wantsHints = false;
  values.wantsSuccessDetailA = true;
  return values;
}

// The text of a --max-errors or --max-hints value: a number from 0.
std::string countArgument(const std::string& option, const std::string& text) {
  int32_t count = -1;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || count < 0) {
    throw UsageError(option + " needs a number from 0, got '" + text + "'",
                     kExitCommandUsage);
  }
  return text;
}

struct Options {
  std::optional<std::string> plugin;
  std::vector<std::string> settingsFiles;
  std::vector<std::string> settingFlags;
  std::optional<std::string> producers;
  int32_t logLevel = plugin2::kLogWarning;
  bool logger = true;
  bool help = false;
  bool nds = false;
  // The request of the check command.
  host::ControlData::Values request = checkRequestDefaults();
  std::vector<std::string> requestSettings;
  // The folder of the PDFs (print --out, check --pdf).
  std::optional<std::string> pdfFolder;
  std::string command;
  std::vector<std::string> arguments;
};

// One option of the check command; false when `arg` is none.
template <typename Value>
bool parseCheckOption(const std::string& arg, Value value, Options& options) {
  host::ControlData::Values& r = options.request;
  if (arg == "--datenart") {
    r.datenart = value();
    if (r.datenart != "34a" && r.datenart != "34aDueQPL") {
      throw UsageError("--datenart needs 34a or 34aDueQPL, got '" +
                           r.datenart + "'",
                       kExitCommandUsage);
    }
  } else if (arg == "--vorgang") {
    r.vorgang = value();
  } else if (arg == "--producer-key") {
    r.producerKey = value();
  } else if (arg == "--no-errors") {
    r.wantsErrors = false;
  } else if (arg == "--hints") {
    r.wantsHints = true;
  } else if (arg == "--no-success-details") {
    r.wantsSuccessDetailA = false;
  } else if (arg == "--first-page-only") {
    r.firstPageOnly = true;
  } else if (arg == "--test-case") {
    r.testCase = true;
  } else if (arg == "--test-date") {
    options.requestSettings.push_back(std::string(plugin2::kSettingTestDatum) +
                                      "=" + value());
  } else if (arg == "--max-errors") {
    options.requestSettings.push_back(std::string(plugin2::kSettingMaxFehler) +
                                      "=" + countArgument(arg, value()));
  } else if (arg == "--max-hints") {
    options.requestSettings.push_back(
        std::string(plugin2::kSettingMaxHinweise) + "=" +
        countArgument(arg, value()));
  } else {
    return false;
  }
  return true;
}


Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size())
        throw UsageError("option " + arg + " needs a value",
                         usageStatus(options.command));
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--plugin") {
      options.plugin = value();
    } else if (arg == "--settings") {
      options.settingsFiles.push_back(value());
    } else if (arg == "--set") {
      options.settingFlags.push_back(value());
    } else if (arg == "--producers") {
      options.producers = value();
    } else if (arg == "--log-level") {
      const std::string& text = value();
      int32_t level = -1;
      const auto [end, error] =
          std::from_chars(text.data(), text.data() + text.size(), level);
      if (error != std::errc() || end != text.data() + text.size() ||
          level < plugin2::kLogTrace || level > plugin2::kLogError) {
        throw UsageError(
            "--log-level needs a level from 0 to 4, got '" + text + "'",
            usageStatus(options.command));
      }
      options.logLevel = level;
    } else if (arg == "--no-logger") {
      options.logger = false;
    } else if (arg == "--nds" && isDeclarationCommand(options.command)) {
      options.nds = true;
    } else if ((options.command == "check" && arg == "--pdf") ||
               (options.command == "print" && arg == "--out")) {
      options.pdfFolder = value();
    } else if ((options.command == "check" || options.command == "print") &&
               parseCheckOption(arg, value, options)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError("unknown option " + arg, usageStatus(options.command));
    } else if (options.command.empty()) {
      options.command = arg;
    } else {
      options.arguments.push_back(arg);
    }
  }
  return options;
}

void configureHost(const Options& options) {
  StandInHost& host = StandInHost::instance();
  for (const std::string& file : options.settingsFiles) {
    host.settings().loadFile(file);
  }
  for (const std::string& flag : options.settingFlags) {
    try {
      host.settings().addFlag(flag);
    } catch (const std::invalid_argument& e) {
      throw UsageError(std::string("--set: ") + e.what());
    }
  }
  for (const std::string& flag : options.requestSettings) {
    host.settings().addFlag(flag);
  }
  if (options.producers) {
    host.setProducerData(host::ProducerData::load(*options.producers));
  }
  host.setOffered(plugin2::kFacilityLogger, options.logger);
  host.setLogger(
      std::make_unique<host::StreamLogger>(std::cerr, options.logLevel));
}

const char* serviceTypeName(int32_t type) {
  switch (type) {
    case plugin2::kServiceSelectList:
      return "select list";
    case plugin2::kServiceDataProcessing:
      return "data processing";
    case plugin2::kServiceProcessingInfo:
      return "processing information";
    case plugin2::kServiceSchemaResolver:
      return "schema resolver";
    default:
      return "unknown";
  }
}

int runInfo(PluginLibrary& plugin, const RegistrationRecorder& registration,
            std::ostream& out) {
  host::TypeList types;
  plugin.getTypes(types);
  out << "plug-in: " << plugin.path() << "\n";
  out << "product version: " << registration.productVersion() << "\n";
  out << "file version: " << registration.fileVersion() << "\n";
  out << "version text: " << registration.versionText() << "\n";
  out << "plug-in types:\n";
  for (int32_t type : types.types()) out << "  - " << type << "\n";
  out << "registrations:\n";
  int number = 0;
  for (const Registration& r : registration.registrations()) {
    out << "  " << ++number << ". type " << r.serviceType << " ("
        << serviceTypeName(r.serviceType) << "), " << r.dataTypeKey << ", "
        << r.getterName << "\n";
    for (const auto& [key, value] : r.info) {
      out << "       " << key << " = " << value << "\n";
    }
  }
  for (const Registration& r : registration.registrations()) {
    if (r.serviceType != plugin2::kServiceProcessingInfo) continue;
    out << "properties of " << r.dataTypeKey << ":\n";
    auto service =
        plugin.createService<iface::IProcessingInfoService>(r.getterName);
    if (!service) {
      out << "  (service not available)\n";
      continue;
    }
    for (const char* key : kPropertyKeys) {
      std::string value;
      if (service->get(key, value))
        out << "  " << key << " = " << value << "\n";
    }
  }
  return 0;
}

// A service of the first registration of `type`; `label` names the kind in
// the errors when there is none or it is not available.
template <typename Service>
std::unique_ptr<Service> firstService(PluginLibrary& plugin,
                                      const RegistrationRecorder& registration,
                                      int32_t type, const std::string& label) {
  const auto& all = registration.registrations();
  const auto it = std::find_if(all.begin(), all.end(), [type](const auto& r) {
    return r.serviceType == type;
  });
  if (it == all.end()) {
    throw std::runtime_error("the plug-in registers no " + label);
  }
  auto service = plugin.createService<Service>(it->getterName);
  if (!service) {
    throw std::runtime_error("the plug-in's " + label + " (" + it->getterName +
                             ") is not available");
  }
  return service;
}

int runSchema(PluginLibrary& plugin, const RegistrationRecorder& registration,
              const std::vector<std::string>& arguments, std::ostream& out) {
  if (arguments.size() > 1) throw UsageError("schema takes at most one NAME");
  auto resolver = firstService<iface::ISchemaResolverService>(
      plugin, registration, plugin2::kServiceSchemaResolver, "schema resolver");
  if (arguments.empty()) {
    std::string name;
    out << "root schema: "
        << (resolver->getRootSchemaName(name) ? name : "(none)") << "\n";
    if (std::string second; resolver->getSecondSchemaName(second)) {
      out << "second schema: " << second << "\n";
    }
    out << "schema version: " << resolver->getSchemaVersion() << "\n";
    return 0;
  }
  const std::string& name = arguments.front();
  const unsigned char* data = nullptr;
  uint32_t rawSize = 0;
  uint32_t compressedSize = 0;
  if (!resolver->getSchema(name, data, rawSize, compressedSize)) {
    throw std::runtime_error("unknown schema: " + name);
  }
  if (data == nullptr) {
    throw std::runtime_error("schema " + name + " has no data");
  }
  std::string text(rawSize, '\0');
  uLongf inflated = rawSize;
  const int status = uncompress(reinterpret_cast<Bytef*>(text.data()),
                                &inflated, data, compressedSize);
  if (status != Z_OK || inflated != rawSize) {
    throw std::runtime_error("schema " + name +
                             " does not inflate to its announced " +
                             std::to_string(rawSize) + " bytes");
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return 0;
}

// Logger that writes each text as one line to a stream, for the dump.
class LineLogger : public plugin2::IHostLogger {
 public:
  explicit LineLogger(std::ostream& out) : out_(out) {}
  void log(int32_t, const std::string& text) override { out_ << text << "\n"; }

 private:
  std::ostream& out_;
};

std::string readDeclaration(const std::string& file) {
  std::ifstream in;
  if (file != "-") {
    in.open(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read declaration file " + file);
  }
  std::istream& source = file == "-" ? std::cin : in;
  std::string bytes((std::istreambuf_iterator<char>(source)),
                    std::istreambuf_iterator<char>());
  if (source.bad()) {
    throw std::runtime_error("cannot read declaration file " + file);
  }
  return bytes;
}

// Shows what the host interfaces give of the request's data list: every
// block's ticket, then the list's dump, whose log lines go to `out`.
void showNutzdaten(plugin2::DataProcessingRequest& request,
                   const Options& options, std::ostream& out) {
  plugin2::INutzdaten* list = request.getNutzdaten();
  if (list == nullptr) return;
  for (uint32_t i = 0; i < list->size(); ++i) {
    out << "data block " << i + 1
        << ": NutzdatenTicket " << list->at(i)->getNutzdatenTicket() << "\n";
  }
  StandInHost& host = StandInHost::instance();
  host.setLogger(std::make_unique<LineLogger>(out));
  list->dump();
  host.setLogger(
      std::make_unique<host::StreamLogger>(std::cerr, options.logLevel));
}

// Exit status of the check command for a result code.
int checkStatus(int32_t code) {
  switch (code) {
    case 0:
      return 0;
    case 610001002:
      return 1;
    case 610001003:
      return 2;
    default:
      return kExitResultCode;
  }
}

// The data-processing service registered for `datenart`.
std::unique_ptr<iface::IVelkarDataProcessingService> dataProcessingService(
    PluginLibrary& plugin, const RegistrationRecorder& registration,
    const std::string& datenart) {
  for (const Registration& r : registration.registrations()) {
    if (r.serviceType != plugin2::kServiceDataProcessing) continue;
    const auto it = r.info.find("Datenart");
    if (it == r.info.end() || it->second != datenart) continue;
    auto service =
        plugin.createService<iface::IVelkarDataProcessingService>(r.getterName);
    if (!service) {
      throw std::runtime_error("the plug-in's data-processing service (" +
                               r.getterName + ") is not available");
    }
    return service;
  }
  throw std::runtime_error("the plug-in registers no data-processing service "
                           "for " + datenart);
}

// The host's print converter: tax numbers are printed as given; the
// stand-in host has no tax-office names and no file-number forms.
class StandInPrintConverter : public plugin2::PrintConverter {
 public:
  int32_t formatSteuernummer(const std::string& steuernummer,
                             std::string& printed) override {
    printed = steuernummer;
    return 0;
  }
  int32_t getFinanzamtName(const std::string&, std::string&, std::string&,
                           std::string&, std::string&, std::string&,
                           int32_t) override {
    return 1;
  }
  int32_t convertToBescheidEWAz(const std::string&, std::string&) override {
    return 1;
  }
};

// Prints every block of the processed request to a PDF in `folder` and
// names the files on `names`, each after `prefix`; the print's result code.
int32_t printBlocks(iface::IVelkarDataProcessingService& service,
                    host::Request& request, const std::string& folder,
                    int32_t logLevel, std::ostream& names,
                    const std::string& prefix, std::ostream& err) {
  host::StreamLogger logger(err, logLevel);
  host::print::PrintEngineOptions engineOptions;
  engineOptions.outputDirectory = folder;
  engineOptions.logger = &logger;
  host::print::HaruPrintEngine engine(engineOptions);
  StandInPrintConverter converter;
  const int32_t code = service.print(request, converter, engine);
  for (const std::filesystem::path& file : engine.writtenFiles()) {
    names << prefix << file.string() << "\n";
  }
  return code;
}

int runCheck(PluginLibrary& plugin, const RegistrationRecorder& registration,
             const Options& options, std::ostream& out, std::ostream& err) {
  const bool printing = options.command == "print";
  if (options.arguments.size() != 1) {
    throw UsageError(options.command + " takes one FILE", kExitCommandUsage);
  }
  if (printing && !options.pdfFolder) {
    throw UsageError("print needs --out DIR", kExitCommandUsage);
  }
  if (options.pdfFolder && !std::filesystem::is_directory(*options.pdfFolder)) {
    throw UsageError("'" + *options.pdfFolder + "' is no folder",
                     kExitCommandUsage);
  }
  auto service =
      dataProcessingService(plugin, registration, options.request.datenart);
  host::Request request(readDeclaration(options.arguments.front()),
                        options.request);
  int32_t code = options.nds ? service->readNds(request, nullptr)
                             : service->readEds(request, nullptr);
  bool printFailed = false;
  int32_t printCode = 0;
  if (code == 0) {
    host::ProcessCallServices services =
        StandInHost::instance().makeProcessCallServices();
    std::string resultXml;
    std::string text;
    code = service->process(request, *services.verarbeitungsDienste,
                            *services.textDienst, resultXml, text);
    if (!printing && (code == 0 || code == 610001002 || code == 610001003)) {
      out << resultXml << "\n";
    }
    if (options.pdfFolder && (code == 0 || code == 610001003)) {
      printCode = printBlocks(*service, request, *options.pdfFolder,
                              options.logLevel, printing ? out : err,
                              printing ? "" : "PDF: ", err);
      printFailed = printCode != 0;
    }
  }
  out.flush();
  if (!out) throw std::runtime_error("cannot write the output");
  err << "result code: " << (printFailed ? printCode : code) << "\n";
  return printFailed ? kExitResultCode : checkStatus(code);
}

int runDeclaration(PluginLibrary& plugin,
                   const RegistrationRecorder& registration,
                   const Options& options, std::ostream& out,
                   std::ostream& err) {
  if (options.arguments.size() != 1) {
    throw UsageError(options.command + " takes one FILE", kExitCommandUsage);
  }
  auto service = firstService<iface::IVelkarDataProcessingService>(
      plugin, registration, plugin2::kServiceDataProcessing,
      "data-processing service");
  host::Request request(readDeclaration(options.arguments.front()),
                        host::ControlData::Values());
  int32_t code = options.nds ? service->readNds(request, nullptr)
                             : service->readEds(request, nullptr);
  if (options.command == "read") {
    showNutzdaten(request, options, out);
  } else if (code == 0) {
    code = service->writeNds(request, nullptr, nullptr);
    if (code == 0) out << request.resultText();
  }
  out.flush();
  if (!out) throw std::runtime_error("cannot write the output");
  err << "result code: " << code << "\n";
  return code == 0 ? 0 : kExitResultCode;
}

int runSelectList(PluginLibrary& plugin,
                  const RegistrationRecorder& registration,
                  const std::vector<std::string>& arguments, std::ostream& out,
                  std::ostream& err) {
  if (arguments.size() > 1) {
    throw UsageError("selectlist takes at most one FIELD");
  }
  auto service = firstService<iface::ISelectListService>(
      plugin, registration, plugin2::kServiceSelectList, "select-list service");
  std::string xml;
  const int32_t code =
      service->getSelectList(arguments.empty() ? "" : arguments.front(), xml);
  out << xml;
  if (!xml.empty()) out << "\n";
  out.flush();
  if (!out) throw std::runtime_error("cannot write the output");
  err << "result code: " << code << "\n";
  return code == 0 ? 0 : kExitResultCode;
}

int runCommand(const Options& options, const std::string& defaultPlugin,
               std::ostream& out, std::ostream& err) {
  if (options.command.empty()) throw UsageError("no command given");
  const char* help = options.command == "info"         ? kInfoHelp
                     : options.command == "schema"     ? kSchemaHelp
                     : options.command == "selectlist" ? kSelectListHelp
                     : options.command == "read"       ? kReadHelp
                     : options.command == "write-nds"  ? kWriteNdsHelp
                     : options.command == "check"      ? kCheckHelp
                     : options.command == "print"      ? kPrintHelp
                                                       : nullptr;
  if (help == nullptr) throw UsageError("unknown command " + options.command);
  if (options.help) {
    out << help;
    return 0;
  }
  if (options.command == "info" && !options.arguments.empty()) {
    throw UsageError("info takes no arguments");
  }
  configureHost(options);
  PluginLibrary plugin(options.plugin.value_or(defaultPlugin));
  RegistrationRecorder registration;
  if (!plugin.initialize(registration)) {
    throw std::runtime_error("the plug-in's initialisation failed");
  }
  if (options.command == "info") return runInfo(plugin, registration, out);
  if (options.command == "selectlist") {
    return runSelectList(plugin, registration, options.arguments, out, err);
  }
  if (options.command == "check" || options.command == "print") {
    return runCheck(plugin, registration, options, out, err);
  }
  if (isDeclarationCommand(options.command)) {
    return runDeclaration(plugin, registration, options, out, err);
  }
  return runSchema(plugin, registration, options.arguments, out);
}

// The message of an exception as one line: control characters (line
// breaks, NUL, escapes from a file or an argument) become blanks.
std::string oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(),
      [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '\x7f';
      },
      ' ');
  return text;
}

}  // namespace

int runKavo(const std::vector<std::string>& args,
            const std::string& defaultPlugin, std::ostream& out,
            std::ostream& err) {
  try {
    const Options options = parseOptions(args);
    const int status = options.help && options.command.empty()
                           ? (out << kMainHelp, 0)
                           : runCommand(options, defaultPlugin, out, err);
    out.flush();
    if (!out) throw std::runtime_error("cannot write the output");
    return status;
  } catch (const UsageError& e) {
    err << "kavo: " << oneLine(e.what()) << " (try 'kavo --help')\n";
    return e.status();
  } catch (const std::exception& e) {
    err << "kavo: error: " << oneLine(e.what()) << "\n";
    return 1;
  } catch (...) {
    err << "kavo: error: unknown exception\n";
    return 1;
  }
}

}  // namespace kavo::tools

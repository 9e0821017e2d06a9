#include "tools/kavo_cli.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/api/host_api.h"
#include "platform/host/hersteller.h"
#include "platform/host/host_objects.h"
#include "platform/host/plugin_library.h"
#include "platform/host/request.h"
#include "platform/host/stand_in_host.h"
#include "platform/host/stream_logger.h"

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
    "\n"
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
  return command == "read" || command == "write-nds";
}

// The status of a usage error once `command` is known.
int usageStatus(const std::string& command) {
  return isDeclarationCommand(command) ? kExitCommandUsage : 2;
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
  std::string command;
  std::vector<std::string> arguments;
};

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

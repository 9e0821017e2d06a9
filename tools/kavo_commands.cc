/*
 * Carries out the commands of the kavo host against a loaded plug-in. runCommand settles usage and
 * help, configures the host, loads the plug-in and lets it register its services in a recorder;
 * the run functions then look up a getter name there and create the service from it. Results go to
 * `out`, while the commands that call data-processing or select-list services report the result
 * code on `err`. Usage problems, refusals and failures leave as exceptions, so a returned status
 * means that the command ran to its end.
 */
#include "tools/kavo_commands.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/api/host_api.h"
#include "platform/host/host_objects.h"
#include "platform/host/plugin_library.h"
#include "platform/host/request.h"
#include "platform/host/stand_in_host.h"
#include "tools/kavo_host.h"

namespace kavo::tools {
namespace {

using host::PluginLibrary;
using host::Registration;
using host::RegistrationRecorder;
using host::StandInHost;
namespace iface = plugin2::iface;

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
    // Keeps `info` able to list a registration whose type has no name here.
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
  // Incremented before printing, so the list starts at 1.
  int number = 0;
  for (const Registration& r : registration.registrations()) {
    out << "  " << ++number << ". type " << r.serviceType << " ("
        << serviceTypeName(r.serviceType) << "), " << r.dataTypeKey << ", "
        << r.getterName << "\n";
    for (const auto& [key, value] : r.info) {
      out << "       " << key << " = " << value << "\n";
    }
  }
  // A second pass, so that the complete registration list stands before the output that needs live
  // services.
  for (const Registration& r : registration.registrations()) {
    if (r.serviceType != plugin2::kServiceProcessingInfo) continue;
    out << "properties of " << r.dataTypeKey << ":\n";
    auto service =
        plugin.createService<iface::IProcessingInfoService>(r.getterName);
    // Unlike firstService, a missing service is only noted here, and the remaining registrations
    // are still shown.
    if (!service) {
      out << "  (service not available)\n";
      continue;
    }
    for (const char* key : kPropertyKeys) {
      // A fresh string for each key, so no value carries over from the previous one. Keys that the
      // service does not answer are left out.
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
  // Registration order decides when several services have the same type.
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
  // Without a NAME the command describes the schemas instead of printing one. A missing root
  // schema is shown as "(none)", a missing second schema is not mentioned.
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
  // On success the call has set the pointer to the compressed bytes and both sizes. The bytes are
  // only read here, not freed.
  if (!resolver->getSchema(name, data, rawSize, compressedSize)) {
    throw std::runtime_error("unknown schema: " + name);
  }
  if (data == nullptr) {
    throw std::runtime_error("schema " + name + " has no data");
  }
  std::string text(rawSize, '\0');
  // In and out: uncompress takes the buffer's capacity from it and stores the number of bytes
  // written.
  uLongf inflated = rawSize;
  const int status = uncompress(reinterpret_cast<Bytef*>(text.data()),
                                &inflated, data, compressedSize);
  // Both tests are needed. Data that inflates to 990 bytes with 1000 announced returns Z_OK, and
  // the text would end in ten NUL characters; data longer than announced fails with a zlib error
  // instead.
  if (status != Z_OK || inflated != rawSize) {
    throw std::runtime_error("schema " + name +
                             " does not inflate to its announced " +
                             std::to_string(rawSize) + " bytes");
  }
  // Written by size and without an added line break, so the output is exactly the schema's bytes
  // and can be redirected to a file.
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return 0;
}

std::string readDeclaration(const std::string& file) {
  std::ifstream in;
  if (file != "-") {
    // Binary mode keeps line ends and encoding as they are in the file.
    in.open(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read declaration file " + file);
  }
  // For "-" the file stream stays unopened and standard input is read to its end.
  std::istream& source = file == "-" ? std::cin : in;
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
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
  // A request without a data list shows nothing; the caller still prints the result code.
  if (list == nullptr) return;
  for (uint32_t i = 0; i < list->size(); ++i) {
    // Blocks are indexed from 0 but shown from 1, so at(0) appears as "data block 1".
    out << "data block " << i + 1
        << ": NutzdatenTicket " << list->at(i)->getNutzdatenTicket() << "\n";
  }
  dumpNutzdaten(*list, options.logLevel, out);
}

// Exit status of the check command for a result code.
int checkStatus(int32_t code) {
  // Status 1 also results from an exception caught in runKavo. The result code line on `err` tells
  // the two apart, as it is written only when the command gets through.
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

// The service of `type` registered for `datenart`; `label` names the kind
// in the errors when there is none or it is not available.
template <typename Service>
std::unique_ptr<Service> serviceOfDatenart(
    PluginLibrary& plugin, const RegistrationRecorder& registration,
    int32_t type, const std::string& datenart, const std::string& label) {
  for (const Registration& r : registration.registrations()) {
    if (r.serviceType != type) continue;
    // A registration without a "Datenart" entry is passed over like one for another data type. The
    // first match is final: if its service cannot be created, later registrations are not tried.
    const auto it = r.info.find("Datenart");
    if (it == r.info.end() || it->second != datenart) continue;
    auto service = plugin.createService<Service>(r.getterName);
    if (!service) {
      throw std::runtime_error("the plug-in's " + label + " (" +
                               r.getterName + ") is not available");
    }
    return service;
  }
  throw std::runtime_error("the plug-in registers no " + label + " for " +
                           datenart);
}

// Refuses a print that the properties of the request's data type forbid:
// any print when "allowPrinting" is false, a first-page-only print unless
// "allowFirstPagePrinting" is true.
void requirePrintingAllowed(PluginLibrary& plugin,
                            const RegistrationRecorder& registration,
                            const host::ControlData::Values& request) {
  auto info = serviceOfDatenart<iface::IProcessingInfoService>(
      plugin, registration, plugin2::kServiceProcessingInfo, request.datenart,
      "processing-information service");
  // A key that the service does not answer reads as empty, which the two tests below treat
  // differently: printing stays allowed, but a first-page print is refused because it needs an
  // explicit "true".
  const auto property = [&info](const char* key) {
    std::string value;
    return info->get(key, value) ? value : std::string();
  };
  if (property("allowPrinting") == "false") {
    throw RefusedCommand("data type " + request.datenart +
                         " does not allow printing (allowPrinting is false)");
  }
  if (request.firstPageOnly && property("allowFirstPagePrinting") != "true") {
    throw RefusedCommand("data type " + request.datenart +
                         " does not allow first-page printing "
                         "(allowFirstPagePrinting is not true)");
  }
}

int runCheck(PluginLibrary& plugin, const RegistrationRecorder& registration,
             const Options& options, std::ostream& out, std::ostream& err) {
  // Serves both `check` and `print`. Print requires a folder and writes no result XML; check
  // writes the XML and makes PDFs only when a folder is given.
  const bool printing = options.command == "print";
  if (options.arguments.size() != 1) {
    throw UsageError(options.command + " takes one FILE", kExitCommandUsage);
  }
  if (printing && !options.pdfFolder) {
    throw UsageError("print needs --out DIR", kExitCommandUsage);
  }
  // Arguments, folder and print permission are all settled before the declaration is read, so a
  // refused call consumes no standard input and processes nothing.
  if (options.pdfFolder && !std::filesystem::is_directory(*options.pdfFolder)) {
    throw UsageError("'" + *options.pdfFolder + "' is no folder",
                     kExitCommandUsage);
  }
  if (options.pdfFolder) {
    requirePrintingAllowed(plugin, registration, options.request);
  }
  auto service = serviceOfDatenart<iface::IVelkarDataProcessingService>(
      plugin, registration, plugin2::kServiceDataProcessing,
      options.request.datenart, "data-processing service");
  host::Request request(readDeclaration(options.arguments.front()),
                        options.request);
  // A code other than 0 from reading skips processing and printing and becomes the command's
  // result code.
  int32_t code = options.nds ? service->readNds(request, nullptr)
                             : service->readEds(request, nullptr);
  bool printFailed = false;
  int32_t printCode = 0;
  if (code == 0) {
    // Held in a local so that the services passed by reference exist for the whole process call.
    host::ProcessCallServices services =
        StandInHost::instance().makeProcessCallServices();
    std::string resultXml;
    std::string text;
    code = service->process(request, *services.verarbeitungsDienste,
                            *services.textDienst, resultXml, text);
    // With other codes no XML is written. For print, `out` is left to the messages of printBlocks.
    if (!printing && (code == 0 || code == 610001002 || code == 610001003)) {
      out << resultXml << "\n";
    }
    // Narrower than the condition above: with 610001002 the check command writes the XML, but no
    // PDF is made.
    if (options.pdfFolder && (code == 0 || code == 610001003)) {
      // For check the print messages go to `err` with a "PDF: " prefix, so that `out` holds
      // nothing but the XML.
      printCode = printBlocks(*service, request, *options.pdfFolder,
                              options.logLevel, printing ? out : err,
                              printing ? "" : "PDF: ", err);
      printFailed = printCode != 0;
    }
  }
  // Flushed and tested before the result code is reported, so a failed write ends as an exception
  // with no result code line.
  out.flush();
  if (!out) throw std::runtime_error("cannot write the output");
  // A failed print takes precedence over the processing code. If processing gave 610001003 and
  // printing returned 7, the line shows 7 and the status is kExitResultCode, not 2.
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
  // Takes the first data-processing service whatever its data type, and the request below gets
  // default control values; runCheck instead selects by `datenart` and passes the request options
  // on.
  auto service = firstService<iface::IVelkarDataProcessingService>(
      plugin, registration, plugin2::kServiceDataProcessing,
      "data-processing service");
  host::Request request(readDeclaration(options.arguments.front()),
                        host::ControlData::Values());
  int32_t code = options.nds ? service->readNds(request, nullptr)
                             : service->readEds(request, nullptr);
  // The data list is shown whatever the code, so a declaration that was read with an error can
  // still be inspected.
  if (options.command == "read") {
    showNutzdaten(request, options, out);
  } else if (code == 0) {
    // Reached only after a successful read. The code of the write replaces that of the read, and
    // the text is printed only if both are 0.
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
  // Without a FIELD the service is asked with an empty name.
  const int32_t code =
      service->getSelectList(arguments.empty() ? "" : arguments.front(), xml);
  // The XML is written even when the code is not 0; the line break is added only if there is text
  // to end.
  out << xml;
  if (!xml.empty()) out << "\n";
  out.flush();
  if (!out) throw std::runtime_error("cannot write the output");
  err << "result code: " << code << "\n";
  return code == 0 ? 0 : kExitResultCode;
}

}  // namespace

int runCommand(const Options& options, const std::string& defaultPlugin,
               std::ostream& out, std::ostream& err) {
  if (options.command.empty()) throw UsageError("no command given");
  // The help table doubles as the list of known commands, so an unknown name is rejected even
  // together with the help option.
  const char* help = commandHelp(options.command);
  if (help == nullptr) throw UsageError("unknown command " + options.command);
  // Answered before the plug-in is loaded, so help works without one.
  if (options.help) {
    out << help;
    return 0;
  }
  // Checked here because runInfo is not given the arguments.
  if (options.command == "info" && !options.arguments.empty()) {
    throw UsageError("info takes no arguments");
  }
  // Must precede loading, so that the host settings are in place when plug-in code first runs.
  configureHost(options);
  // Outlives the services, which are locals of the run functions and are destroyed before this
  // object leaves scope.
  PluginLibrary plugin(options.plugin.value_or(defaultPlugin));
  RegistrationRecorder registration;
  // Fills the recorder, from which the run functions take their getter names; they cannot find a
  // service before this call.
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
  // Every known command not handled above ends here. A new entry in the help table needs its own
  // branch, or it would run as `schema`.
  return runSchema(plugin, registration, options.arguments, out);
}

}  // namespace kavo::tools

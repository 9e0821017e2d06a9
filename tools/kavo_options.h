#ifndef KAVO_TOOLS_KAVO_OPTIONS_H_
#define KAVO_TOOLS_KAVO_OPTIONS_H_

// The command line of the kavo host: the global options, the command and
// its arguments, the request of the check and print commands, and the help
// texts. Parsing only; nothing is run here.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/facilities.h"
#include "platform/host/request.h"

namespace kavo::tools {

// Exit statuses of the commands that call a service: its result code is not
// 0, or the arguments of a declaration command are wrong.
inline constexpr int kExitResultCode = 3;
inline constexpr int kExitCommandUsage = 64;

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

// A command that the plug-in's answers forbid (a data type that does not
// allow printing, say), refused before anything is read: a "kavo: error:"
// line and exit status kExitCommandUsage.
class RefusedCommand : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// read, write-nds, check and print: the commands that read a declaration.
bool isDeclarationCommand(const std::string& command);

struct Options {
  std::optional<std::string> plugin;
  std::vector<std::string> settingsFiles;
  std::vector<std::string> settingFlags;
  std::optional<std::string> producers;
  int32_t logLevel = plugin2::kLogWarning;
  bool logger = true;
  bool help = false;
  bool nds = false;
  // The request of the check and print commands (their defaults: data
  // type 34a, Vorgang send-Auth, errors and success details wanted).
  host::ControlData::Values request;
  // Host settings that check options set (--test-date, --max-errors, ...).
  std::vector<std::string> requestSettings;
  // The folder of the PDFs (print --out, check --pdf).
  std::optional<std::string> pdfFolder;
  std::string command;
  std::vector<std::string> arguments;
};

// The options of `args` (without the program name). Throws UsageError for
// an unknown option, a missing or wrong value.
Options parseOptions(const std::vector<std::string>& args);

// The help of the program as a whole.
extern const char kMainHelp[];

// The help of `command`; null for an unknown command.
const char* commandHelp(const std::string& command);

}  // namespace kavo::tools

#endif  // KAVO_TOOLS_KAVO_OPTIONS_H_

/*
 * Runs one command line and turns its outcome into an exit status. Nothing thrown inside the try
 * block leaves runKavo: each kind of exception becomes one line on `err` and a status.
 */
#include "tools/kavo_cli.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "tools/kavo_commands.h"
#include "tools/kavo_options.h"

namespace kavo::tools {
namespace {

// The message of an exception as one line: control characters (line
// breaks, NUL, escapes from a file or an argument) become blanks.
std::string oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(),
      [](char c) {
        // The cast keeps UTF-8 bytes from 0x80 up intact; as signed chars they would be negative
        // and turn into blanks.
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
    // Flushing first brings buffered write errors to light, so the check below can turn a lost
    // output into status 1.
    out.flush();
    if (!out) throw std::runtime_error("cannot write the output");
    return status;
  } catch (const UsageError& e) {
    err << "kavo: " << oneLine(e.what()) << " (try 'kavo --help')\n";
    return e.status();
  } catch (const RefusedCommand& e) {
    err << "kavo: error: " << oneLine(e.what()) << "\n";
    return kExitCommandUsage;
  } catch (const std::exception& e) {
    err << "kavo: error: " << oneLine(e.what()) << "\n";
    return 1;
  } catch (...) {
    err << "kavo: error: unknown exception\n";
    return 1;
  }
}

}  // namespace kavo::tools

#ifndef KAVO_TOOLS_KAVO_CLI_H_
#define KAVO_TOOLS_KAVO_CLI_H_

#include <ostream>
#include <string>
#include <vector>

namespace kavo::tools {

// Runs the command line `args` (without the program name) of the kavo host:
// configures the stand-in host, loads the plug-in and runs one command.
// Results go to `out`, help to `out`, the one-line error message and the
// result code of a select-list call to `err`.
// Returns the exit status: 0 success, 1 failure, 2 wrong usage, 3 a service
// call that answered a result code other than 0.
// `defaultPlugin` is the plug-in loaded when no --plugin option is given.
int runKavo(const std::vector<std::string>& args,
            const std::string& defaultPlugin, std::ostream& out,
            std::ostream& err);

}  // namespace kavo::tools

#endif  // KAVO_TOOLS_KAVO_CLI_H_

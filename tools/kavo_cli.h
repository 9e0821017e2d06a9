#ifndef KAVO_TOOLS_KAVO_CLI_H_
#define KAVO_TOOLS_KAVO_CLI_H_

#include <ostream>
#include <string>
#include <vector>

namespace kavo::tools {

// Runs the command line `args` (without the program name) of the kavo host:
// configures the stand-in host, loads the plug-in and runs one command.
// Results go to `out`, help to `out`, the one-line error message and the
// result code of a service call to `err`.
// Returns the exit status: 0 success, 1 failure of the program itself, 2
// wrong usage, the statuses that each command's help names, and 64 for
// wrong arguments of a declaration command or a print that the data type
// does not allow.
// `defaultPlugin` is the plug-in loaded when no --plugin option is given.
int runKavo(const std::vector<std::string>& args,
            const std::string& defaultPlugin, std::ostream& out,
            std::ostream& err);

}  // namespace kavo::tools

#endif  // KAVO_TOOLS_KAVO_CLI_H_

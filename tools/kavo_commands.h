#ifndef KAVO_TOOLS_KAVO_COMMANDS_H_
#define KAVO_TOOLS_KAVO_COMMANDS_H_

// The commands of the kavo host: each loads the plug-in into the stand-in
// host and asks its services (info, schema, selectlist, read, write-nds,
// check, print).

#include <ostream>
#include <string>

#include "tools/kavo_options.h"

namespace kavo::tools {

// Runs the command of `options` (its help when asked for): sets up the
// stand-in host, loads the plug-in (`defaultPlugin` without --plugin) and
// writes results and help to `out`, result codes to `err`. The exit status
// that each command's help names. Throws UsageError for wrong use,
// RefusedCommand for a print that the data type does not allow, and
// std::runtime_error when a file or the plug-in cannot be read or loaded.
int runCommand(const Options& options, const std::string& defaultPlugin,
               std::ostream& out, std::ostream& err);

}  // namespace kavo::tools

#endif  // KAVO_TOOLS_KAVO_COMMANDS_H_

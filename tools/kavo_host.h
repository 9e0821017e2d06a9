#ifndef KAVO_TOOLS_KAVO_HOST_H_
#define KAVO_TOOLS_KAVO_HOST_H_

// The host objects of the kavo command line: the stand-in host set up from
// the options (settings, producer data, logger), the logger that a data
// list's dump writes to, and the print engine and print converter of a
// print.

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/api/host_api.h"
#include "platform/api/nutzdaten.h"
#include "platform/host/request.h"
#include "tools/kavo_options.h"

namespace kavo::tools {

// Loads the settings files, then the --set flags and the check options'
// settings, the producer data, and installs the logger of the options on
// standard error. Throws UsageError for a --set flag without "=".
void configureHost(const Options& options);

// Runs the dump of `list` with every log line written as one line to
// `out`, then gives the host back the logger of `logLevel` on standard
// error.
void dumpNutzdaten(plugin2::INutzdaten& list, int32_t logLevel,
                   std::ostream& out);

// Prints every block of the processed request through the stand-in print
// engine to a PDF in `folder` and names the written files on `names`, each
// after `prefix`; the engine logs to `err`. The print's result code.
int32_t printBlocks(plugin2::iface::IVelkarDataProcessingService& service,
                    host::Request& request, const std::string& folder,
                    int32_t logLevel, std::ostream& names,
                    const std::string& prefix, std::ostream& err);

}  // namespace kavo::tools

#endif  // KAVO_TOOLS_KAVO_HOST_H_

#ifndef KAVO_PLATFORM_PRINT_HARU_PRINT_ENGINE_H_
#define KAVO_PLATFORM_PRINT_HARU_PRINT_ENGINE_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/api/facilities.h"
#include "platform/api/print_engine.h"

namespace kavo::host::print {

class PrintTemplate;

struct PrintEngineOptions {
  // The folder the PDFs are written to; it must exist.
  std::filesystem::path outputDirectory;
  // Published to the print classes: the print mode (0 unknown, 1 preview,
  // 2 final, 3 debug) and the operating mode (1 server, 2 client), which
  // also picks the template's configuration ("server" or "swhersteller").
  int32_t druckmodus = 2;
  int32_t betriebsmodus = 2;
  // The engine's version, published as "kavo.print.kavoPrintVersion".
  std::string version = "1, 0, 0, 0";
  // Receives the engine's own log lines; may be null.
  plugin2::IHostLogger* logger = nullptr;
};

// The stand-in print engine: renders a data block with a print template to
// an A4 PDF through libharu, and writes it into the output folder under
// the block's PDF name (when it has none, the name the fixation exports as
// "kavoprint.output.filename") reduced to a safe file name.
// It refuses to write one file twice. The last template parsed in the
// process is kept for the next call of any engine. One engine serves one
// thread at a time; engines on different threads are independent.
class HaruPrintEngine : public print2::PrintEngine {
 public:
  explicit HaruPrintEngine(PrintEngineOptions options);
  ~HaruPrintEngine() override;

  // Exceptions of the print classes leave this call, and no file is
  // written; the engine's own failures are PrintEngineResult codes with a
  // level-4 log line. `request`, `properties`, `reserved` and `mode` are
  // not read.
  int32_t renderPdf(plugin2::DataProcessingRequest& request,
                    print2::IPrintDaten& data, print2::ObjectFactory& factory,
                    const print2::PrintPropertyList& properties,
                    const std::string& templ, bool severalBlocks,
                    int32_t reserved, int32_t mode) override;

  // The files written so far, in order.
  const std::vector<std::filesystem::path>& writtenFiles() const {
    return written_;
  }

 private:
  void log(int32_t level, const std::string& text) const;

  PrintEngineOptions options_;
  print2::ObjectFactory builtIns_;
  std::shared_ptr<const PrintTemplate> template_;
  std::set<std::string> names_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_HARU_PRINT_ENGINE_H_

#ifndef KAVO_PLATFORM_API_PRINT_ENGINE_H_
#define KAVO_PLATFORM_API_PRINT_ENGINE_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/object_factory.h"
#include "platform/api/print_data.h"
#include "platform/api/request.h"

namespace kavo::print2 {

// Results of PrintEngine::renderPdf other than 0.
enum PrintEngineResult : int32_t {
  kPrintOk = 0,
  // The template is no well-formed print template.
  kPrintTemplateInvalid = 1,
  // A class that the template names is not registered or of the wrong kind.
  kPrintClassUnavailable = 2,
  // The block's PDF name is unusable, or names a file this engine has
  // written already.
  kPrintFileNameRefused = 3,
  // The PDF could not be laid out or written.
  kPrintPdfFailed = 4,
};

// Data-type properties as ordered (key, value) pairs.
using PrintPropertyList = std::vector<std::pair<std::string, std::string>>;

// The host's print engine: renders one data block to one PDF file following
// a print template. The caller owns the engine and every argument.
class PrintEngine {
 public:
  virtual ~PrintEngine() = default;

  // Renders the block seen through `data` with the template text `templ`.
  // While it renders, the engine creates the classes the template names
  // through `factory` and calls them; exceptions they throw pass through
  // (no file is written then). `severalBlocks` tells whether the request
  // prints more than one block; `reserved` is 0; `mode` is passed through
  // from the caller. Returns 0 or a PrintEngineResult.
  virtual int32_t renderPdf(plugin2::DataProcessingRequest& request,
                            IPrintDaten& data, ObjectFactory& factory,
                            const PrintPropertyList& properties,
                            const std::string& templ, bool severalBlocks,
                            int32_t reserved, int32_t mode) = 0;
};

}  // namespace kavo::print2

#endif  // KAVO_PLATFORM_API_PRINT_ENGINE_H_

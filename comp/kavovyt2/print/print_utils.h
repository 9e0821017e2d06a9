#ifndef KAVO_COMP_KAVOVYT2_PRINT_PRINT_UTILS_H_
#define KAVO_COMP_KAVOVYT2_PRINT_PRINT_UTILS_H_

// The print side of the data-processing service: the print template to
// use, one engine call per data block, the PDF name of a block and the
// conversion of tickets to the host's code page. Free functions without
// state; each call is independent.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/api/facilities.h"
#include "platform/api/host_context.h"
#include "platform/api/object_factory.h"
#include "platform/api/print_data.h"
#include "platform/api/print_engine.h"
#include "platform/api/request.h"
#include "rules/runtime/vq_validator.h"

namespace kavo::vyt2 {

// Result of createPdf when the request holds no tax-case list or an engine
// call threw.
inline constexpr int32_t kPdfErstellungFehler = 610001001;

// Largest external template file that is read.
inline constexpr std::uintmax_t kMaxExternalTemplateBytes = 4u << 20;

// Deepest element nesting of an external template that is used: the print
// engine's own limit (the embedded template is 12 deep).
inline constexpr std::size_t kMaxTemplateDepth = 64;

// The template information announced to the host for a data type that
// prints: the template's file name, "*" and its version, without blanks.
std::string makeTemplateInfo(const std::string& fileName,
                             const std::string& version);

namespace PrintUtils {

// Fills `templateText` with the template to print with: the external
// template of the host settings when there is a usable one (a well-formed
// XML text nested at most kMaxTemplateDepth deep, or a local regular file of at most kMaxExternalTemplateBytes
// holding one), else the embedded one, inflated to exactly `rawSize`
// bytes. False, with `templateText` empty, when the embedded template does
// not inflate to its size; an unusable external template is logged at
// level 3 and the embedded one used.
bool getPageDescription(plugin2::IHostContext* context,
                        const unsigned char* embeddedData,
                        uint32_t compressedSize, uint32_t rawSize,
                        std::string& templateText);

// The same with the settings and file-system object given (either may be
// null, as when the host offers none); `fileSystem` is used for reading.
bool getPageDescription(plugin2::HostSettings* settings,
                        std::unique_ptr<plugin2::IFileSystemObject> fileSystem,
                        const unsigned char* embeddedData,
                        uint32_t compressedSize, uint32_t rawSize,
                        std::string& templateText);

}  // namespace PrintUtils

// Prints every data block of the request (only the first when
// `onlyFirstBlock`) to its own PDF through `engine`: 0, the first engine
// result other than 0 (later blocks are not printed, earlier PDFs stay), or
// kPdfErstellungFehler. A block's PDF name is made by makePdfFileName (a
// ticket unfit for a file name leaves it empty, and the engine then names
// the file itself). Exceptions of the engine call are
// caught; those of the print-data view leave the call.
int32_t createPdf(plugin2::IHostContext* context,
                  plugin2::DataProcessingRequest& request,
                  print2::PrintEngine& engine, print2::ObjectFactory& factory,
                  plugin2::PrintConverter& printConverter,
                  const print2::PrintPropertyList& propertyList,
                  const std::string& templateText,
                  velkarrules_46_0::IVQValidator* validator,
                  bool onlyFirstBlock, int32_t engineFlag);

// `utf8Text` in the host's ANSI code page (Windows-1252): unchanged when it
// is ASCII or not valid UTF-8 (with a level-3 line); characters the code
// page lacks become "_" (with a level-3 line).
std::string toAnsiCodepage(const std::string& utf8Text);

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PRINT_PRINT_UTILS_H_

// The engine's print-template reader over arbitrary bytes: every input ends
// in a template or an error message, never in a crash, and a template that
// is accepted can be walked completely (every reference resolves).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/print/print_template.h"

namespace {

using kavo::host::print::PrintTemplate;
using kavo::host::print::RunNode;

std::size_t walk(const PrintTemplate& templ, const RunNode& node) {
  std::size_t count = 1;
  if (!node.vorlageRef.empty() && templ.vorlage(node.vorlageRef) == nullptr) {
    std::abort();
  }
  for (const RunNode& child : node.children) count += walk(templ, child);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto templ = PrintTemplate::parse(text, error);
  if (templ == nullptr) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const RunNode& node : templ->runData()) walk(*templ, node);
  for (const auto& output : templ->pageOutputs()) {
    if (templ->vorlage(output.vorlageRef) == nullptr) std::abort();
  }
  return 0;
}

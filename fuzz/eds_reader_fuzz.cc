// readEds of the form's data-processing service over arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "fuzz/declaration_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return kavo::fuzz::readDeclaration(data, size, false);
}

#ifndef KAVO_PLATFORM_HOST_LAND_TEXTS_H_
#define KAVO_PLATFORM_HOST_LAND_TEXTS_H_

#include <cstdint>
#include <map>
#include <string>

#include "platform/api/host_factory.h"

namespace kavo::host {

// The recipient texts of the tax offices by Land code, the first two digits
// of a four-digit tax-office number. Immutable once loaded.
class KAVO_HOST_EXPORT LandTexts {
 public:
  LandTexts() = default;

  // Reads "<Land code>=<text>" lines, the Land code in two digits (see
  // readAssignmentFile for the file's form). Throws std::runtime_error
  // naming the file, and the line where there is one, when the file cannot
  // be read, a line is malformed or a Land code comes twice.
  static LandTexts load(const std::string& path);

  // The text of the Land code; empty when the code has none.
  std::string find(int32_t land) const;

 private:
  std::map<int32_t, std::string> texts_;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_LAND_TEXTS_H_

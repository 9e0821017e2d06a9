#include "platform/host/land_texts.h"

#include <string_view>

#include "platform/host/assignment_file.h"

namespace kavo::host {

LandTexts LandTexts::load(const std::string& path) {
  LandTexts texts;
  readAssignmentFile(
      path, "Land texts", "two-digit Land code=text, each code once",
      [&texts](std::string_view code, std::string_view text) {
        int32_t land = 0;
        return code.size() == 2 &&
               code.find_first_not_of("0123456789") == std::string_view::npos &&
               parseInt32(code, land) &&
               texts.texts_.emplace(land, std::string(text)).second;
      });
  return texts;
}

std::string LandTexts::find(int32_t land) const {
  const auto it = texts_.find(land);
  return it == texts_.end() ? std::string() : it->second;
}

}  // namespace kavo::host

#include "rules/fieldtypes/escape_xml.h"

#include <map>

namespace velkarrules_46_0 {

std::string escapeXml(std::string_view text) {
  static const std::map<char, std::string_view> kEntities = {
      {'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"},
      {'<', "&lt;"},  {'>', "&gt;"},
  };
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    const auto entity = kEntities.find(c);
    if (entity == kEntities.end()) {
      result += c;
    } else {
      result += entity->second;
    }
  }
  return result;
}

}  // namespace velkarrules_46_0

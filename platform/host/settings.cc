#include "platform/host/settings.h"

#include "platform/host/assignment_file.h"

#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace kavo::host {

void KeyValueSettings::loadFile(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> read;
  readAssignmentFile(path, "settings", "name=value",
                     [&read](std::string_view name, std::string_view value) {
                       if (name.empty()) return false;
                       read.emplace_back(name, value);
                       return true;
                     });
  for (auto& [name, value] : read) values_[name] = std::move(value);
}

void KeyValueSettings::addFlag(const std::string& flag) {
  std::string name, value;
  if (!splitAssignment(flag, name, value) || name.empty()) {
    throw std::invalid_argument("expected name=value, got '" + flag + "'");
  }
  values_[name] = value;
}

void KeyValueSettings::set(const std::string& name, const std::string& value) {
  values_[name] = value;
}

int32_t KeyValueSettings::getTextSetting(const std::string& name,
                                         std::string& value) {
  const auto it = values_.find(name);
  if (it == values_.end()) return kMissing;
  value = it->second;
  return kFound;
}

int32_t KeyValueSettings::getIntSetting(const std::string& name,
                                        int32_t& value) {
  const auto it = values_.find(name);
  if (it == values_.end()) return kMissing;
  std::string_view text = it->second;
  if (text.size() > 1 && text[0] == '+' && text[1] != '-')
    text.remove_prefix(1);
  int32_t parsed = 0;
  if (!parseInt32(text, parsed)) return kMalformed;
  value = parsed;
  return kFound;
}

int32_t KeyValueSettings::getBoolSetting(const std::string& name, bool& value) {
  const auto it = values_.find(name);
  if (it == values_.end()) return kMissing;
  if (it->second == "true" || it->second == "1") {
    value = true;
  } else if (it->second == "false" || it->second == "0") {
    value = false;
  } else {
    return kMalformed;
  }
  return kFound;
}

}  // namespace kavo::host

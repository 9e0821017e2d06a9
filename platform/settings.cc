#include "platform/settings.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace kavo::host {
namespace {

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Splits "name=value"; false when there is no '=' or the name is empty.
bool splitAssignment(std::string_view text, std::string& name,
                     std::string& value) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) return false;
  name = std::string(trimBlanks(text.substr(0, eq)));
  value = std::string(trimBlanks(text.substr(eq + 1)));
  return !name.empty();
}

}  // namespace

void KeyValueSettings::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read settings file " + path);
  std::vector<std::pair<std::string, std::string>> read;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const std::string_view text = trimBlanks(line);
    if (text.empty() || text.front() == '#') continue;
    std::string name, value;
    if (!splitAssignment(text, name, value)) {
      throw std::runtime_error("settings file " + path + " line " +
                               std::to_string(lineNumber) +
                               ": expected name=value");
    }
    read.emplace_back(std::move(name), std::move(value));
  }
  if (in.bad()) throw std::runtime_error("cannot read settings file " + path);
  for (auto& [name, value] : read) values_[name] = std::move(value);
}

void KeyValueSettings::addFlag(const std::string& flag) {
  std::string name, value;
  if (!splitAssignment(flag, name, value)) {
    throw std::invalid_argument("expected name=value, got '" + flag + "'");
  }
  values_[name] = std::move(value);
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
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return kMalformed;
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

#include "platform/producer_data.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kavo::host {
namespace {

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Parses "p,p,..." (possibly empty); false when an item is no integer.
bool parseProperties(std::string_view text, std::set<int32_t>& properties) {
  if (trimBlanks(text).empty()) return true;
  while (true) {
    const auto comma = text.find(',');
    const std::string_view item = trimBlanks(text.substr(0, comma));
    int32_t value = 0;
    const auto [end, error] =
        std::from_chars(item.data(), item.data() + item.size(), value);
    if (item.empty() || error != std::errc() ||
        end != item.data() + item.size())
      return false;
    properties.insert(value);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

ProducerData ProducerData::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read producer data file " + path);
  ProducerData data;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const std::string_view text = trimBlanks(line);
    if (text.empty() || text.front() == '#') continue;
    const auto eq = text.find('=');
    const std::string key(
        trimBlanks(text.substr(0, eq == std::string_view::npos ? 0 : eq)));
    std::set<int32_t> properties;
    if (eq == std::string_view::npos || key.empty() ||
        !parseProperties(text.substr(eq + 1), properties)) {
      throw std::runtime_error("producer data file " + path + " line " +
                               std::to_string(lineNumber) +
                               ": expected key=property,...");
    }
    data.add(key, std::move(properties));
  }
  if (in.bad())
    throw std::runtime_error("cannot read producer data file " + path);
  return data;
}

void ProducerData::add(const std::string& key, std::set<int32_t> properties) {
  producers_[key] = std::move(properties);
}

const std::set<int32_t>* ProducerData::find(const std::string& key) const {
  const auto it = producers_.find(key);
  return it == producers_.end() ? nullptr : &it->second;
}

Hersteller::Hersteller(std::shared_ptr<const ProducerData> data)
    : data_(std::move(data)) {}

void Hersteller::select(const std::string& key) {
  selected_ = data_ ? data_->find(key) : nullptr;
}

bool Hersteller::hasProperty(int32_t property) {
  return selected_ != nullptr && selected_->count(property) > 0;
}

}  // namespace kavo::host

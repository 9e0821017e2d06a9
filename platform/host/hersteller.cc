#include "platform/host/hersteller.h"

#include <string_view>
#include <utility>

#include "platform/host/assignment_file.h"
#include "util/string_utils.h"

namespace kavo::host {
namespace {

// Parses "p,p,..." (possibly empty); false when an item is no integer.
bool parseProperties(std::string_view text, std::set<int32_t>& properties) {
  if (util::trim(text, kBlanks).empty()) return true;
  for (const std::string& item : util::split(text, ",")) {
    int32_t value = 0;
    if (!parseInt32(util::trim(item, kBlanks), value)) return false;
    properties.insert(value);
  }
  return true;
}

}  // namespace

ProducerData ProducerData::load(const std::string& path) {
  ProducerData data;
  readAssignmentFile(path, "producer data", "key=property,...",
                     [&data](std::string_view key, std::string_view value) {
                       std::set<int32_t> properties;
                       if (key.empty() || !parseProperties(value, properties))
                         return false;
                       data.add(std::string(key), std::move(properties));
                       return true;
                     });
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

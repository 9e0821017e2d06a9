#include "comp/kavovyt2/data_processing_info.h"

#include "util/number_text.h"

namespace kavo::vyt2 {

DataProcessingInfo::DataProcessingInfo(const DataTypeProperties& properties)
    : properties_(properties.getProperties()) {}

const std::string* DataProcessingInfo::find(const char* key) const {
  for (const auto& pair : getSearchList()) {
    if (pair.first == key) return &pair.second;
  }
  return nullptr;
}

uint32_t DataProcessingInfo::getMaxNutzdaten() const {
  const std::string* value = find("allowMultipleData");
  return value == nullptr ? 1u : util::toUInt(*value);
}

char DataProcessingInfo::getValidReceiver() const {
  const std::string* value = find("validReceiver");
  return value == nullptr || value->empty() ? 'F' : value->front();
}

}  // namespace kavo::vyt2

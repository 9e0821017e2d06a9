#include "comp/kavovyt2/base_resolver_service.h"

namespace kavo::vyt2 {

BaseResolverService::BaseResolverService(
    plugin2::IHostContext* context, const char* rootSchemaName,
    const char* secondSchemaName, const char* schemaVersion,
    const char* const names[], const unsigned char* const data[],
    const uint32_t compressedSizes[], const uint32_t rawSizes[])
    : BasePluginService(context),
      rootSchemaName_(rootSchemaName),
      secondSchemaName_(secondSchemaName),
      schemaVersion_(schemaVersion) {
  for (int i = 0; data[i] != nullptr; ++i) {
    if (names[i] == nullptr) continue;
    schemas_.emplace(names[i], Entry{data[i], compressedSizes[i], rawSizes[i]});
  }
}

BaseResolverService::~BaseResolverService() = default;

bool BaseResolverService::getRootSchemaName(std::string& name) {
  if (rootSchemaName_ == nullptr) return false;
  name = rootSchemaName_;
  return true;
}

bool BaseResolverService::getSecondSchemaName(std::string& name) {
  if (secondSchemaName_ == nullptr) return false;
  name = secondSchemaName_;
  return true;
}

bool BaseResolverService::getSchema(const std::string& name,
                                    const unsigned char*& data,
                                    uint32_t& rawSize,
                                    uint32_t& compressedSize) {
  rawSize = 0;
  const auto it = schemas_.find(name);
  if (it == schemas_.end()) return false;
  data = it->second.data;
  rawSize = it->second.rawSize;
  compressedSize = it->second.compressedSize;
  return true;
}

std::string BaseResolverService::getSchemaVersion() {
  return schemaVersion_ != nullptr ? schemaVersion_ : "NN";
}

std::string BaseResolverService::getDescription() { return std::string(); }

}  // namespace kavo::vyt2

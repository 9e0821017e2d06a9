#ifndef KAVO_COMP_KAVOVYT2_BASE_RESOLVER_SERVICE_H_
#define KAVO_COMP_KAVOVYT2_BASE_RESOLVER_SERVICE_H_

#include <cstdint>
#include <map>
#include <string>

#include "comp/kavovyt2/base_plugin_service.h"
#include "platform/api/services.h"

namespace kavo::vyt2 {

// Hands out the XML schemas the library carries, still zlib-compressed, by
// exact, case-sensitive name. The schema data, the names and the version are
// constant data of the library image and are not copied; they must outlive
// the service. Owns its host context handle (BasePluginService).
class BaseResolverService
    : public BasePluginService<plugin2::iface::ISchemaResolverService> {
 public:
  // The schema table is filled from the four parallel arrays, entry by entry
  // up to the first null data pointer; a repeated name keeps its first entry.
  // `rootSchemaName`, `secondSchemaName` and `schemaVersion` may be null
  // (not set).
  BaseResolverService(plugin2::IHostContext* context,
                      const char* rootSchemaName, const char* secondSchemaName,
                      const char* schemaVersion, const char* const names[],
                      const unsigned char* const data[],
                      const uint32_t compressedSizes[],
                      const uint32_t rawSizes[]);
  ~BaseResolverService() override;

  bool getRootSchemaName(std::string& name) override;
  bool getSecondSchemaName(std::string& name) override;
  bool getSchema(const std::string& name, const unsigned char*& data,
                 uint32_t& rawSize, uint32_t& compressedSize) override;
  // The version given at construction, or "NN" when none was given.
  std::string getSchemaVersion() override;
  std::string getDescription() override;

 private:
  struct Entry {
    const unsigned char* data;
    uint32_t compressedSize;
    uint32_t rawSize;
  };

  std::map<std::string, Entry> schemas_;
  const char* rootSchemaName_;
  const char* secondSchemaName_;
  const char* schemaVersion_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_BASE_RESOLVER_SERVICE_H_

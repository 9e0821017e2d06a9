#ifndef KAVO_PLATFORM_HOST_SETTINGS_H_
#define KAVO_PLATFORM_HOST_SETTINGS_H_

#include <cstdint>
#include <map>
#include <string>

#include "platform/api/host_factory.h"

namespace kavo::host {

// Settings held as name=value texts. Names are compared whole and
// case-sensitive, exactly as a caller passes them. A later value for a name
// replaces an earlier one, so command-line flags given after a file win.
// Queries answer the interface's results.
class KAVO_HOST_EXPORT KeyValueSettings : public plugin2::HostSettings {
 public:
  // Reads a file of "name=value" lines; blank lines and lines starting with
  // '#' are skipped, blanks around name and value are dropped. Throws
  // std::runtime_error naming the file (and line) when it cannot be read or a
  // line has no '=' or an empty name; then nothing of the file is kept.
  void loadFile(const std::string& path);
  // One "name=value" flag; throws std::invalid_argument when it has no '='
  // or an empty name.
  void addFlag(const std::string& flag);
  void set(const std::string& name, const std::string& value);

  int32_t getTextSetting(const std::string& name, std::string& value) override;
  // Decimal, optional sign, within 32 bits.
  int32_t getIntSetting(const std::string& name, int32_t& value) override;
  // "true"/"1" or "false"/"0".
  int32_t getBoolSetting(const std::string& name, bool& value) override;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_SETTINGS_H_

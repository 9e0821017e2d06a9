#ifndef KAVO_PLATFORM_HOST_STREAM_LOGGER_H_
#define KAVO_PLATFORM_HOST_STREAM_LOGGER_H_

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>

#include "platform/api/host_factory.h"

namespace kavo::host {

// Logger that writes one line per message, prefixed with its level name
// ("[ERROR] text"), for every message at or above a threshold level. Lines of
// concurrent callers do not interleave. The stream must outlive the logger.
class KAVO_HOST_EXPORT StreamLogger : public plugin2::IHostLogger {
 public:
  StreamLogger(std::ostream& out, int32_t threshold);

  void log(int32_t level, const std::string& text) override;

  // "TRACE", "DETAIL", "INFO", "WARN", "ERROR"; "LEVEL <n>" for others.
  static std::string levelName(int32_t level);

 private:
  std::mutex mutex_;
  std::ostream& out_;
  const int32_t threshold_;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_STREAM_LOGGER_H_

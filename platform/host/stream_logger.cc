#include "platform/host/stream_logger.h"

namespace kavo::host {

StreamLogger::StreamLogger(std::ostream& out, int32_t threshold)
    : out_(out), threshold_(threshold) {}

void StreamLogger::log(int32_t level, const std::string& text) {
  if (level < threshold_) return;
  const std::string line = "[" + levelName(level) + "] " + text + "\n";
  std::lock_guard<std::mutex> lock(mutex_);
  out_ << line;
  out_.flush();
}

std::string StreamLogger::levelName(int32_t level) {
  switch (level) {
    case plugin2::kLogTrace:
      return "TRACE";
    case plugin2::kLogDetail:
      return "DETAIL";
    case plugin2::kLogInfo:
      return "INFO";
    case plugin2::kLogWarning:
      return "WARN";
    case plugin2::kLogError:
      return "ERROR";
    default:
      return "LEVEL " + std::to_string(level);
  }
}

}  // namespace kavo::host

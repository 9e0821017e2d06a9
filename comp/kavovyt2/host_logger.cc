#include "comp/kavovyt2/host_logger.h"

#include <locale>

#include "platform/api/host_factory.h"

namespace kavo::vyt2 {

namespace {

class DiscardingLogger : public plugin2::IHostLogger {
 public:
  void log(int32_t, const std::string&) override {}
};

}  // namespace

plugin2::IHostLogger* getHostLogger() {
  static const plugin2::LoggerFactory factory =
      plugin2::hostFactory<plugin2::LoggerFactory>(plugin2::kFacilityLogger);
  // Never destroyed, so that lines logged during process exit stay safe.
  static DiscardingLogger* const discarding = new DiscardingLogger;
  plugin2::IHostLogger* logger = factory != nullptr ? factory() : nullptr;
  return logger != nullptr ? logger : discarding;
}

std::ostringstream makeLogStream() {
  std::ostringstream stream;
  stream.imbue(std::locale::classic());
  stream.exceptions(std::ios::badbit);
  return stream;
}

FunctionTrace::FunctionTrace(int32_t level, const char* name)
    : logger_(getHostLogger()), level_(level), name_(name) {
  std::ostringstream stream = makeLogStream();
  stream << "{{ Einstieg >>" << name_ << "<<";
  logger_->log(level_, stream.str());
}

FunctionTrace::~FunctionTrace() {
  try {
    std::ostringstream stream = makeLogStream();
    stream << "}} Ausstieg >>" << name_ << "<<";
    logger_->log(level_, stream.str());
  } catch (...) {
    // A failing logger must not turn leaving a scope into termination.
  }
}

}  // namespace kavo::vyt2

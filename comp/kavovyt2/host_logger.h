#ifndef KAVO_COMP_KAVOVYT2_HOST_LOGGER_H_
#define KAVO_COMP_KAVOVYT2_HOST_LOGGER_H_

#include <cstdint>
#include <sstream>
#include <string>

#include "platform/api/facilities.h"

namespace kavo::vyt2 {

// The logger every line of the library goes to. The host's logger factory
// (facility 8) is looked up once, on the first call, and kept until process
// exit; every call then asks that factory for the logger. When the host offers
// no logger factory, or the factory yields none, the result is a process-wide
// logger that discards every line, so the result is never null. Thread-safe.
plugin2::IHostLogger* getHostLogger();

// An output string stream on the classic locale (no digit grouping, "." as
// decimal point) that throws when it goes bad: the way every log line is
// composed.
std::ostringstream makeLogStream();

// Composes one line from `parts` with makeLogStream and hands it as one text
// to the logger of getHostLogger at `level`.
template <typename... Parts>
void logMessage(int32_t level, const Parts&... parts) {
  std::ostringstream stream = makeLogStream();
  (stream << ... << parts);
  getHostLogger()->log(level, stream.str());
}

// Scope object that logs "{{ Einstieg >>" name "<<" when it is created and
// "}} Ausstieg >>" name "<<" when it is destroyed, both at `level` and to the
// logger obtained at construction. `name` must outlive the object (a string
// literal); it is not copied. The destructor never throws.
class FunctionTrace {
 public:
  FunctionTrace(int32_t level, const char* name);
  ~FunctionTrace();

  FunctionTrace(const FunctionTrace&) = delete;
  FunctionTrace& operator=(const FunctionTrace&) = delete;

 private:
  plugin2::IHostLogger* logger_;
  int32_t level_;
  const char* name_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_HOST_LOGGER_H_

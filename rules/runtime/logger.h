#ifndef KAVO_RULES_RUNTIME_LOGGER_H_
#define KAVO_RULES_RUNTIME_LOGGER_H_

#include <string>

namespace velkarrules_46_0 {

// Diagnostic output of the runtime. Callers ask the matching `is...Enabled`
// query before they compose a message. Owned by the caller.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void debug(const std::string& text) = 0;
  virtual void info(const std::string& text) = 0;
  virtual void trace(const std::string& text) = 0;
  virtual void warn(const std::string& text) = 0;
  virtual void error(const std::string& text) = 0;
  virtual void fatal(const std::string& text) = 0;
  virtual bool isDebugEnabled() const = 0;
  virtual bool isInfoEnabled() const = 0;
  virtual bool isTraceEnabled() const = 0;
  virtual bool isWarnEnabled() const = 0;
  virtual bool isErrorEnabled() const = 0;
  virtual bool isFatalEnabled() const = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_LOGGER_H_

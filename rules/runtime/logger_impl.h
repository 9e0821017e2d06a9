#ifndef KAVO_RULES_RUNTIME_LOGGER_IMPL_H_
#define KAVO_RULES_RUNTIME_LOGGER_IMPL_H_

#include <ostream>
#include <string>

#include "rules/runtime/logger.h"

namespace velkarrules_46_0 {

// A logger that logs nothing: every query answers false.
class LoggerImpl : public ILogger {
 public:
  void debug(const std::string&) override {}
  void info(const std::string&) override {}
  void trace(const std::string&) override {}
  void warn(const std::string&) override {}
  void error(const std::string&) override {}
  void fatal(const std::string&) override {}
  bool isDebugEnabled() const override { return false; }
  bool isInfoEnabled() const override { return false; }
  bool isTraceEnabled() const override { return false; }
  bool isWarnEnabled() const override { return false; }
  bool isErrorEnabled() const override { return false; }
  bool isFatalEnabled() const override { return false; }
};

}  // namespace velkarrules_46_0

// Forwards to a delegate logger (not owned) or, without one, writes
// "WARN::text" style lines to the standard error stream. The level switches
// are the delegate's answers copied at construction (later changes are not
// seen); without a delegate debug, info and trace are off and warn, error
// and fatal on.
class DelegatingLoggerImpl : public velkarrules_46_0::ILogger {
 public:
  explicit DelegatingLoggerImpl(velkarrules_46_0::ILogger* delegate = nullptr);

  void debug(const std::string& text) override;
  void info(const std::string& text) override;
  void trace(const std::string& text) override;
  void warn(const std::string& text) override;
  void error(const std::string& text) override;
  void fatal(const std::string& text) override;
  bool isDebugEnabled() const override { return debug_; }
  bool isInfoEnabled() const override { return info_; }
  bool isTraceEnabled() const override { return trace_; }
  bool isWarnEnabled() const override { return warn_; }
  bool isErrorEnabled() const override { return error_; }
  bool isFatalEnabled() const override { return fatal_; }

 private:
  // Forwards `text` through `method` of the delegate or, without one,
  // writes prefix and text to the stream when `an` is set.
  void forward(void (velkarrules_46_0::ILogger::*method)(const std::string&),
             bool an, const char* prefix, const std::string& text);

  std::ostream& out_;
  bool debug_;
  bool info_;
  bool trace_;
  bool warn_;
  bool error_;
  bool fatal_;
  velkarrules_46_0::ILogger* delegate_;
};

#endif  // KAVO_RULES_RUNTIME_LOGGER_IMPL_H_

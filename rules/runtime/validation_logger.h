#ifndef KAVO_RULES_RUNTIME_VALIDATION_LOGGER_H_
#define KAVO_RULES_RUNTIME_VALIDATION_LOGGER_H_

#include <chrono>
#include <cstdint>
#include <string>

#include "rules/runtime/daten.h"
#include "rules/runtime/identifier.h"
#include "rules/runtime/logger.h"

namespace velkarrules_46_0 {

// The runtime's logging front over a caller's ILogger (not owned; it must
// outlive this object). Adds the fixed wording of the rule log lines and the
// time measurement of the formal pass, of validations and of single rules.
// The clock is read and lines are composed only when trace output is on.
class ValidationLogger {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit ValidationLogger(ILogger* logger) : logger_(logger) {}
  virtual ~ValidationLogger() = default;

  // With trace on: info "Regel <regel> wird nicht ausgewertet. " + grund.
  virtual void logRegelNichtAusgewertet(const std::string& regel,
                                        const std::string& grund);
  // With trace on: info "Regel '<regel>' feuert fuer '<path>'", the path
  // from `daten->getPfad` (empty without data).
  virtual void logRegelFeuert(const std::string& regel, const IIdentifier& feld,
                              const IDaten* daten);
  // With trace on: trace "Regel '<regel>' wird geprueft.".
  virtual void logRegelGeprueft(const std::string& regel);

  virtual void info(const std::string& text);
  virtual void trace(const std::string& text);
  virtual void debug(const std::string& text);
  virtual void error(const std::string& text);
  virtual void fatal(const std::string& text);
  virtual void warn(const std::string& text);
  virtual bool isDebugEnabled() const;
  virtual bool isTraceEnabled() const;
  virtual bool isInfoEnabled() const;
  virtual bool isWarnEnabled() const;
  virtual bool isErrorEnabled() const;
  virtual bool isFatalEnabled() const;

  // The monotonic clock when trace is on, else the zero time point.
  virtual TimePoint jetzt() const;
  // With trace on: trace text + ": " + whole microseconds since `start` +
  // " microsec".
  virtual void logDauer(const std::string& text, TimePoint start);
  // With trace on: trace regel + ("(" index ")" unless index is 1) + ": " +
  // microseconds + " microsec".
  virtual void logRegelDauer(const std::string& regel, int32_t index,
                             TimePoint start);

  ILogger* getLogger() const { return logger_; }

 private:
  ILogger* logger_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_VALIDATION_LOGGER_H_

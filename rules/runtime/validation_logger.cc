#include "rules/runtime/validation_logger.h"

namespace velkarrules_46_0 {

namespace {

std::string microsecondsSince(ValidationLogger::TimePoint start) {
  const auto nano = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  return std::to_string(nano / 1000);
}

}  // namespace

void ValidationLogger::logRegelNichtAusgewertet(const std::string& regel,
                                                const std::string& grund) {
  if (!isTraceEnabled()) return;
  logger_->info("Regel <" + regel + "> wird nicht ausgewertet. " + grund);
}

void ValidationLogger::logRegelFeuert(const std::string& regel,
                                      const IIdentifier& feld,
                                      const IDaten* daten) {
  if (!isTraceEnabled()) return;
  const std::string path = daten != nullptr ? daten->getPfad(feld) : "";
  logger_->info("Regel '" + regel + "' feuert fuer '" + path + "'");
}

void ValidationLogger::logRegelGeprueft(const std::string& regel) {
  if (!isTraceEnabled()) return;
  logger_->trace("Regel '" + regel + "' wird geprueft.");
}

void ValidationLogger::info(const std::string& text) {
  if (logger_ != nullptr) logger_->info(text);
}
void ValidationLogger::trace(const std::string& text) {
  if (logger_ != nullptr) logger_->trace(text);
}
void ValidationLogger::debug(const std::string& text) {
  if (logger_ != nullptr) logger_->debug(text);
}
void ValidationLogger::error(const std::string& text) {
  if (logger_ != nullptr) logger_->error(text);
}
void ValidationLogger::fatal(const std::string& text) {
  if (logger_ != nullptr) logger_->fatal(text);
}
void ValidationLogger::warn(const std::string& text) {
  if (logger_ != nullptr) logger_->warn(text);
}
bool ValidationLogger::isDebugEnabled() const {
  return logger_ != nullptr && logger_->isDebugEnabled();
}
bool ValidationLogger::isTraceEnabled() const {
  return logger_ != nullptr && logger_->isTraceEnabled();
}
bool ValidationLogger::isInfoEnabled() const {
  return logger_ != nullptr && logger_->isInfoEnabled();
}
bool ValidationLogger::isWarnEnabled() const {
  return logger_ != nullptr && logger_->isWarnEnabled();
}
bool ValidationLogger::isErrorEnabled() const {
  return logger_ != nullptr && logger_->isErrorEnabled();
}
bool ValidationLogger::isFatalEnabled() const {
  return logger_ != nullptr && logger_->isFatalEnabled();
}

ValidationLogger::TimePoint ValidationLogger::jetzt() const {
  if (!isTraceEnabled()) return TimePoint();
  return std::chrono::steady_clock::now();
}

void ValidationLogger::logDauer(const std::string& text, TimePoint start) {
  if (!isTraceEnabled()) return;
  logger_->trace(text + ": " + microsecondsSince(start) + " microsec");
}

void ValidationLogger::logRegelDauer(const std::string& regel, int32_t index,
                                     TimePoint start) {
  if (!isTraceEnabled()) return;
  const std::string suffix =
      index == 1 ? std::string() : "(" + std::to_string(index) + ")";
  logger_->trace(regel + suffix + ": " + microsecondsSince(start) +
                 " microsec");
}

}  // namespace velkarrules_46_0

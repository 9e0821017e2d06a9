#include "rules/runtime/logger_impl.h"

#include <iostream>

DelegatingLoggerImpl::DelegatingLoggerImpl(velkarrules_46_0::ILogger* delegate)
    : out_(std::cerr),
      debug_(delegate != nullptr && delegate->isDebugEnabled()),
      info_(delegate != nullptr && delegate->isInfoEnabled()),
      trace_(delegate != nullptr && delegate->isTraceEnabled()),
      warn_(delegate == nullptr || delegate->isWarnEnabled()),
      error_(delegate == nullptr || delegate->isErrorEnabled()),
      fatal_(delegate == nullptr || delegate->isFatalEnabled()),
      delegate_(delegate) {}

void DelegatingLoggerImpl::forward(
    void (velkarrules_46_0::ILogger::*method)(const std::string&), bool an,
    const char* prefix, const std::string& text) {
  if (delegate_ != nullptr) {
    (delegate_->*method)(text);
  } else if (an) {
    out_ << prefix << text << std::endl;
  }
}

void DelegatingLoggerImpl::debug(const std::string& text) {
  forward(&velkarrules_46_0::ILogger::debug, debug_, "DEBUG::", text);
}

void DelegatingLoggerImpl::info(const std::string& text) {
  forward(&velkarrules_46_0::ILogger::info, info_, "INFO::", text);
}

void DelegatingLoggerImpl::trace(const std::string& text) {
  forward(&velkarrules_46_0::ILogger::trace, trace_, "TRACE::", text);
}

void DelegatingLoggerImpl::warn(const std::string& text) {
  forward(&velkarrules_46_0::ILogger::warn, warn_, "WARN::", text);
}

void DelegatingLoggerImpl::error(const std::string& text) {
  forward(&velkarrules_46_0::ILogger::error, error_, "ERROR::", text);
}

void DelegatingLoggerImpl::fatal(const std::string& text) {
  forward(&velkarrules_46_0::ILogger::fatal, fatal_, "FATAL::", text);
}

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

void DelegatingLoggerImpl::schreibe(bool an, const char* prefix,
                                    const std::string& text) {
  if (!an) return;
  out_ << prefix << text << std::endl;
}

void DelegatingLoggerImpl::debug(const std::string& text) {
  if (delegate_ != nullptr) {
    delegate_->debug(text);
  } else {
    schreibe(debug_, "DEBUG::", text);
  }
}

void DelegatingLoggerImpl::info(const std::string& text) {
  if (delegate_ != nullptr) {
    delegate_->info(text);
  } else {
    schreibe(info_, "INFO::", text);
  }
}

void DelegatingLoggerImpl::trace(const std::string& text) {
  if (delegate_ != nullptr) {
    delegate_->trace(text);
  } else {
    schreibe(trace_, "TRACE::", text);
  }
}

void DelegatingLoggerImpl::warn(const std::string& text) {
  if (delegate_ != nullptr) {
    delegate_->warn(text);
  } else {
    schreibe(warn_, "WARN::", text);
  }
}

void DelegatingLoggerImpl::error(const std::string& text) {
  if (delegate_ != nullptr) {
    delegate_->error(text);
  } else {
    schreibe(error_, "ERROR::", text);
  }
}

void DelegatingLoggerImpl::fatal(const std::string& text) {
  if (delegate_ != nullptr) {
    delegate_->fatal(text);
  } else {
    schreibe(fatal_, "FATAL::", text);
  }
}

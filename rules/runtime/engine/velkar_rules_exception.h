#ifndef KAVO_RULES_RUNTIME_ENGINE_VELKAR_RULES_EXCEPTION_H_
#define KAVO_RULES_RUNTIME_ENGINE_VELKAR_RULES_EXCEPTION_H_

#include <stdexcept>
#include <string>
#include <utility>

namespace velkarrules_46_0 {

// A failure of the rule runtime that names the rule set it happened in:
// application, version (the tax year of a year-based rule set, else its
// application version) and data type.
class VelkarRulesException : public std::runtime_error {
 public:
  VelkarRulesException(std::string application, std::string version,
                       std::string datenart, const std::string& message)
      : std::runtime_error(message),
        application_(std::move(application)),
        version_(std::move(version)),
        datenart_(std::move(datenart)) {}
  ~VelkarRulesException() override = default;

  const char* what() const noexcept override {
    return std::runtime_error::what();
  }
  // The message text.
  virtual std::string getText() const { return what(); }

  const std::string& getAnwendung() const { return application_; }
  const std::string& getVersion() const { return version_; }
  const std::string& getDatenart() const { return datenart_; }

 private:
  std::string application_;
  std::string version_;
  std::string datenart_;
};

// Ends a rule pass: an application condition is missing or failed. It
// passes the catch of every rule and leaves the validator.
class ValidatorException : public VelkarRulesException {
 public:
  using VelkarRulesException::VelkarRulesException;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_VELKAR_RULES_EXCEPTION_H_

#ifndef KAVO_UTIL_KAVO_EXCEPTION_H_
#define KAVO_UTIL_KAVO_EXCEPTION_H_

#include <cstdint>
#include <exception>
#include <string>

namespace kavo::exception {

// The library's own exception: an error code from the host's result-code
// range and a message text, which `what` returns. Copyable; copies carry the
// same code and message.
class KavoException : public std::exception {
 public:
  static constexpr int32_t kDefaultCode = 610001001;

  KavoException(int32_t code, std::string message);
  explicit KavoException(std::string message);
  // A null `message` gives an empty message.
  explicit KavoException(const char* message);
  KavoException(int32_t code, const char* message);

  KavoException(const KavoException&) = default;
  KavoException& operator=(const KavoException&) = default;
  ~KavoException() override;

  int32_t getCode() const { return code_; }
  const std::string& getMessage() const { return message_; }
  // Valid as long as this object is and is not assigned to.
  const char* what() const noexcept override;

 private:
  int32_t code_;
  std::string message_;
};

}  // namespace kavo::exception

#endif  // KAVO_UTIL_KAVO_EXCEPTION_H_

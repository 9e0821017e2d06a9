#ifndef KAVO_COMP_KAVOVYT2_IO_READER_EXCEPTION_H_
#define KAVO_COMP_KAVOVYT2_IO_READER_EXCEPTION_H_

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace kavo::vyt2 {

// A declaration reader gave up: the result code to return and the message
// to log.
class ReaderException : public std::exception {
 public:
  ReaderException(int32_t code, std::string message)
      : code_(code), message_(std::move(message)) {}

  int32_t getCode() const { return code_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int32_t code_;
  std::string message_;
};

// Result codes of reading a declaration.
inline constexpr int32_t kReadError = 610301006;
inline constexpr int32_t kZuVieleNutzdaten = 610301109;
inline constexpr int32_t kZuVieleNutzdatenbloecke = 610301110;

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_IO_READER_EXCEPTION_H_

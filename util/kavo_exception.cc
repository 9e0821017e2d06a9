/*
 * Implements the exception's constructors so that a message given alone gets the default code and
 * each object owns its text.
 */
#include "util/kavo_exception.h"

#include <utility>

namespace kavo::exception {

KavoException::KavoException(int32_t code, std::string message)
    : code_(code), message_(std::move(message)) {}

KavoException::KavoException(std::string message)
    : KavoException(kDefaultCode, std::move(message)) {}

KavoException::KavoException(const char* message)
    : KavoException(kDefaultCode, message) {}

// The null test is needed because building a std::string from a null pointer is undefined.
KavoException::KavoException(int32_t code, const char* message)
    : code_(code), message_(message != nullptr ? message : "") {}

KavoException::~KavoException() = default;

const char* KavoException::what() const noexcept { return message_.c_str(); }

}  // namespace kavo::exception

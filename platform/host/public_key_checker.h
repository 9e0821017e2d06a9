#ifndef KAVO_PLATFORM_HOST_PUBLIC_KEY_CHECKER_H_
#define KAVO_PLATFORM_HOST_PUBLIC_KEY_CHECKER_H_

#include <cstdint>
#include <string>

#include "platform/api/host_factory.h"

namespace kavo::host {

// Accepts the bytes of a public key, PEM or DER, as a SubjectPublicKeyInfo or
// in the key type's own public structure (for example PKCS#1 RSAPublicKey).
// Private keys, certificates, truncated keys and keys followed by further
// bytes are rejected.
class KAVO_HOST_EXPORT PublicKeyChecker : public plugin2::IPublicKeyChecker {
 public:
  // Code returned for bytes that are no public key.
  static constexpr int32_t kInvalidKey = 610001048;

  int32_t checkKey(const std::string& key) override;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_PUBLIC_KEY_CHECKER_H_

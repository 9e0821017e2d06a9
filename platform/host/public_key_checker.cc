#include "platform/host/public_key_checker.h"

#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstddef>

namespace kavo::host {
namespace {

// True when all of `key` decodes as one public key in the given input format
// ("PEM" or "DER") and structure.
bool decodesAsPublicKey(const std::string& key, const char* format,
                        const char* structure) {
  EVP_PKEY* pkey = nullptr;
  OSSL_DECODER_CTX* ctx = OSSL_DECODER_CTX_new_for_pkey(
      &pkey, format, structure, nullptr, EVP_PKEY_PUBLIC_KEY, nullptr, nullptr);
  if (ctx == nullptr) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(key.data());
  std::size_t left = key.size();
  const bool decoded =
      OSSL_DECODER_from_data(ctx, &data, &left) == 1 && pkey != nullptr;
  OSSL_DECODER_CTX_free(ctx);
  bool whole = decoded && left == 0;
  if (decoded && std::string(format) == "PEM") {
    // Only blanks may follow the PEM block.
    whole = key.find_first_not_of(" \t\r\n", key.size() - left) ==
            std::string::npos;
  }
  EVP_PKEY_free(pkey);
  ERR_clear_error();
  return whole;
}

}  // namespace

int32_t PublicKeyChecker::checkKey(const std::string& key) {
  if (key.empty()) return kInvalidKey;
  for (const char* format : {"DER", "PEM"}) {
    for (const char* structure : {"SubjectPublicKeyInfo", "type-specific"}) {
      if (decodesAsPublicKey(key, format, structure)) return 0;
    }
  }
  return kInvalidKey;
}

}  // namespace kavo::host

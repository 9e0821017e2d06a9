#include "platform/host/public_key_checker.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>

#include <string>

namespace kavo::host {
namespace {

// The key in the given output format and structure, as written by OpenSSL.
std::string encode(EVP_PKEY* key, int selection, const char* format,
                   const char* structure) {
  OSSL_ENCODER_CTX* ctx =
      OSSL_ENCODER_CTX_new_for_pkey(key, selection, format, structure, nullptr);
  unsigned char* data = nullptr;
  size_t length = 0;
  const bool ok = ctx != nullptr && OSSL_ENCODER_to_data(ctx, &data, &length);
  OSSL_ENCODER_CTX_free(ctx);
  std::string bytes;
  if (ok) bytes.assign(reinterpret_cast<char*>(data), length);
  OPENSSL_free(data);
  return bytes;
}

class PublicKeyCheckerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rsa_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{1024});
    ec_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  }
  static void TearDownTestSuite() {
    EVP_PKEY_free(rsa_);
    EVP_PKEY_free(ec_);
  }
  static EVP_PKEY* rsa_;
  static EVP_PKEY* ec_;
  PublicKeyChecker checker_;
};

EVP_PKEY* PublicKeyCheckerTest::rsa_ = nullptr;
EVP_PKEY* PublicKeyCheckerTest::ec_ = nullptr;

TEST_F(PublicKeyCheckerTest, AcceptsPublicKeysPemAndDer) {
  ASSERT_NE(rsa_, nullptr);
  ASSERT_NE(ec_, nullptr);
  const struct {
    const char* name;
    EVP_PKEY* key;
    const char* format;
    const char* structure;
  } cases[] = {
      {"rsa spki der", rsa_, "DER", "SubjectPublicKeyInfo"},
      {"rsa spki pem", rsa_, "PEM", "SubjectPublicKeyInfo"},
      {"rsa pkcs1 der", rsa_, "DER", "type-specific"},
      {"rsa pkcs1 pem", rsa_, "PEM", "type-specific"},
      {"ec spki der", ec_, "DER", "SubjectPublicKeyInfo"},
      {"ec spki pem", ec_, "PEM", "SubjectPublicKeyInfo"},
  };
  for (const auto& c : cases) {
    const std::string key =
        encode(c.key, EVP_PKEY_PUBLIC_KEY, c.format, c.structure);
    ASSERT_FALSE(key.empty()) << c.name;
    EXPECT_EQ(checker_.checkKey(key), 0) << c.name;
  }
}

TEST_F(PublicKeyCheckerTest, RejectsWhatIsNoPublicKey) {
  const std::string der =
      encode(rsa_, EVP_PKEY_PUBLIC_KEY, "DER", "SubjectPublicKeyInfo");
  const std::string pem =
      encode(rsa_, EVP_PKEY_PUBLIC_KEY, "PEM", "SubjectPublicKeyInfo");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a key at all"},
      {"truncated der", der.substr(0, der.size() - 1)},
      {"der with trailing byte", der + '\0'},
      {"pem with trailing text", pem + "garbage"},
      {"pem with damaged body", pem.substr(0, 40) + "!!" + pem.substr(42)},
      {"rsa private der",
       encode(rsa_, EVP_PKEY_KEYPAIR, "DER", "PrivateKeyInfo")},
      {"rsa private pem",
       encode(rsa_, EVP_PKEY_KEYPAIR, "PEM", "PrivateKeyInfo")},
      {"rsa pkcs1 private der",
       encode(rsa_, EVP_PKEY_KEYPAIR, "DER", "type-specific")},
      {"ec private der",
       encode(ec_, EVP_PKEY_KEYPAIR, "DER", "PrivateKeyInfo")},
      {"ec sec1 private pem",
       encode(ec_, EVP_PKEY_KEYPAIR, "PEM", "type-specific")},
      {"megabytes of sequence tags", std::string(std::size_t{4} << 20, '\x30')},
      {"pem armour around garbage",
       "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checker_.checkKey(c.bytes), PublicKeyChecker::kInvalidKey)
        << c.name;
  }
  EXPECT_EQ(checker_.checkKey(pem + "\n\n"), 0) << "blank lines may follow";
}

// Key types without parameters: the public key passes in both formats, the
// private key (which also carries the public one) in neither.
TEST_F(PublicKeyCheckerTest, OtherKeyTypesPublicPassesPrivateFails) {
  for (const char* type : {"ED25519", "ED448", "X25519", "X448"}) {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, type);
    ASSERT_NE(key, nullptr) << type;
    for (const char* format : {"DER", "PEM"}) {
      const std::string pub =
          encode(key, EVP_PKEY_PUBLIC_KEY, format, "SubjectPublicKeyInfo");
      const std::string priv =
          encode(key, EVP_PKEY_KEYPAIR, format, "PrivateKeyInfo");
      ASSERT_FALSE(pub.empty() || priv.empty()) << type << " " << format;
      EXPECT_EQ(checker_.checkKey(pub), 0) << type << " " << format;
      EXPECT_EQ(checker_.checkKey(priv), PublicKeyChecker::kInvalidKey)
          << type << " " << format;
    }
    EVP_PKEY_free(key);
  }
}

}  // namespace
}  // namespace kavo::host

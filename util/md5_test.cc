/*
 * Checks the digest against known MD5 values, then the offset handling, the continuing state after
 * a digest and the ordering of digests. Results are turned into hex text, which also keeps them
 * independent of the object they came from.
 */
#include "util/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kavo::digest {
namespace {

std::string hex(const MD5::Digest& digest) {
  std::string text;
  // Two hex digits and the terminating null.
  char buffer[3];
  for (uint8_t byte : digest) {
    std::snprintf(buffer, sizeof buffer, "%02x", byte);
    text += buffer;
  }
  return text;
}

TEST(MD5Test, SingleUpdateGivesRfc1321Digest) {
  const struct {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      // 56 bytes: the padding needs a block of its own.
      {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678"
       "901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    MD5 md5;
    EXPECT_EQ(hex(md5.update(c.input.data(), 0, c.input.size())), c.digest);
    // Only the length is checked, because this second digest also covers the padding of the first.
    EXPECT_EQ(hex(md5.digest()).size(), 32u);
  }
}

TEST(MD5Test, UpdateReadsFromTheOffset) {
  const std::string data = "--abc--";
  MD5 md5;
  EXPECT_EQ(hex(md5.update(data.data(), 2, 3)),
            "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5Test, DigestDoesNotResetTheObject) {
  MD5 md5;
  // The text is a needed copy: update returns a reference to the kept digest, which the next
  // digest() overwrites.
  const std::string first = hex(md5.update("abc", 0, 3));
  // The padding counted as input, so a second digest differs.
  EXPECT_NE(hex(md5.digest()), first);
}

TEST(MD5Test, CompareOrdersDigestsAsUnsignedBytes) {
  MD5 a, b, c;
  a.update("a", 0, 1);    // 0c...
  b.update("abc", 0, 3);  // 90...
  c.update("abc", 0, 3);
  // 0x0c is below 0x90 only as unsigned bytes; as signed ones 0x90 would be negative and the order
  // would flip.
  EXPECT_EQ(a.compare(b), -1);
  EXPECT_EQ(b.compare(a), 1);
  EXPECT_EQ(b.compare(c), 0);
  MD5 high;
  high.update("message digest", 0, 14);  // f9...: a byte above 0x7F
  EXPECT_EQ(b.compare(high), -1);
}

}  // namespace
}  // namespace kavo::digest

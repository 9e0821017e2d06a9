#ifndef KAVO_UTIL_MD5_H_
#define KAVO_UTIL_MD5_H_

// The MD5 message digest of RFC 1321 as an incremental object. Computing a
// digest does not reset the object: the padding counts as input and further
// updates continue after it. For a fresh object that receives one update and
// nothing else, the digest is the MD5 of the given bytes.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kavo::digest {

class MD5 {
 public:
  using Digest = std::array<uint8_t, 16>;

  MD5();
  MD5(const MD5&) = default;
  MD5& operator=(const MD5&) = default;
  virtual ~MD5();

  // Appends `length` bytes starting at `data + offset`, then computes and
  // returns digest().
  const Digest& update(const void* data, std::size_t offset,
                       std::size_t length);

  // Feeds the padding, transforms the final block with the bit count noted
  // before the padding and returns the digest, which is also kept.
  const Digest& digest();

  // -1, 0 or 1 by comparing the kept digests as unsigned bytes.
  int compare(const MD5& other) const;

 private:
  void append(const uint8_t* bytes, std::size_t length);
  void transform(const uint8_t* block);

  uint64_t bitCount_ = 0;
  std::array<uint32_t, 4> state_;
  std::array<uint8_t, 64> buffer_{};
  Digest digest_{};
};

}  // namespace kavo::digest

#endif  // KAVO_UTIL_MD5_H_

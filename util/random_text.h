#ifndef KAVO_UTIL_RANDOM_TEXT_H_
#define KAVO_UTIL_RANDOM_TEXT_H_

// Random numbers and short random texts over an alphabet without easily
// confused characters. Each generator seeds its own mt19937 from the clock,
// the process id, the processor time, a process-wide construction counter
// and std::random_device, mixed through MD5, so that two generators created
// at the same moment draw different sequences. Not thread-safe; one
// generator belongs to one thread.

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace kavo::util {

class RandomGenerator {
 public:
  // The digits 1 to 9 and the upper-case letters without 'O'.
  static constexpr std::string_view kAlphabet =
      "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

  RandomGenerator();
  RandomGenerator(const RandomGenerator&) = delete;
  RandomGenerator& operator=(const RandomGenerator&) = delete;

  // Uniform in [min, max); throws std::range_error when min >= max.
  int32_t randomInt(int32_t min, int32_t max);

  // The next engine output shifted right by one bit.
  int32_t randomNonNegative();

  // A text of `length` alphabet characters that contains none of the
  // `excluded` texts. Throws kavo::exception::KavoException when the
  // excluded texts leave no such text (or none is found after a bounded
  // number of draws).
  std::string randomString(std::size_t length,
                           const std::set<std::string>& excluded);
  std::string randomString(std::size_t length);

 private:
  char randomCharacter();

  std::mt19937 engine_;
};

}  // namespace kavo::util

#endif  // KAVO_UTIL_RANDOM_TEXT_H_

/*
 * Seeds a generator, draws numbers and characters from its engine, and assembles texts free of
 * excluded parts. Construction hashes several changing inputs and keeps four digest bytes as the
 * seed. A text grows one character at a time; at full length the excluded parts are cut out and
 * the gap is filled again, until a pass cuts nothing. After too many failed passes, short lengths
 * are settled by enumeration and longer ones end in an exception.
 */
#include "util/random_text.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <vector>

#include "util/kavo_date.h"
#include "util/kavo_exception.h"
#include "util/md5.h"
#include "util/string_utils.h"

namespace kavo::util {
namespace {

// Failed draws after which randomString stops drawing at random.
constexpr int kMaxAttempts = 10000;
// Largest number of texts that randomString still enumerates in full.
constexpr std::size_t kMaxEnumerated = 1000000;

template <typename T>
void feedLittleEndian(kavo::digest::MD5& md5, T value) {
  std::array<uint8_t, sizeof(T)> bytes;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  }
  md5.update(bytes.data(), 0, bytes.size());
}

uint32_t makeSeed() {
  static std::atomic<uint64_t> constructions{0};
  kavo::digest::MD5 md5;
  feedLittleEndian(md5, KavoDate().toMilliseconds());
  feedLittleEndian(md5, static_cast<uint32_t>(getpid()));
  feedLittleEndian(md5, static_cast<uint32_t>(std::clock()));
  // fetch_add returns the count before the increment, so two constructions in one process feed
  // different numbers even from different threads.
  feedLittleEndian(md5, constructions.fetch_add(1));
  try {
    std::random_device device;
    feedLittleEndian(md5, device());
    feedLittleEndian(md5, device());
  } catch (const std::exception&) {
    // Without an entropy source the counter still separates generators.
  }
  const auto& digest = md5.digest();
  return static_cast<uint32_t>(digest[0]) |
         static_cast<uint32_t>(digest[1]) << 8 |
         static_cast<uint32_t>(digest[2]) << 16 |
         static_cast<uint32_t>(digest[3]) << 24;
}

bool containsNone(const std::string& text,
                  const std::set<std::string>& excluded) {
  for (const std::string& part : excluded) {
    // find reports an empty part at offset 0 in every text, so without the skip an empty entry
    // would rule out all candidates; removeAll ignores it too.
    if (!part.empty() && text.find(part) != std::string::npos) return false;
  }
  return true;
}

[[noreturn]] void throwNoText(std::size_t length) {
  throw kavo::exception::KavoException(
      "Es gibt keinen Zufallstext der Laenge " + std::to_string(length) +
      ", der keinen der ausgeschlossenen Texte enthaelt");
}

}  // namespace

RandomGenerator::RandomGenerator() : engine_(makeSeed()) {}

int32_t RandomGenerator::randomInt(int32_t min, int32_t max) {
  if (min >= max) {
    throw std::range_error(
        "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht "
        "kleiner max");
  }
  // The distribution includes both bounds, hence max - 1, which cannot overflow because max is
  // above min.
  std::uniform_int_distribution<int32_t> distribution(min, max - 1);
  return distribution(engine_);
}

int32_t RandomGenerator::randomNonNegative() {
  return static_cast<int32_t>(engine_() >> 1);
}

char RandomGenerator::randomCharacter() {
  constexpr uint64_t kSize = kAlphabet.size();
  // 2^32 mod 34 is 18. Redrawing when the low half of the product is below 18 leaves every index
  // the same number of engine outputs; the high half is then an index from 0 to 33.
  constexpr uint32_t kRejectBelow =
      static_cast<uint32_t>((uint64_t{1} << 32) % kSize);
  for (;;) {
    const uint64_t product = uint64_t{engine_()} * kSize;
    if (static_cast<uint32_t>(product) >= kRejectBelow) {
      return kAlphabet[product >> 32];
    }
  }
}

std::string RandomGenerator::randomString(std::size_t length) {
  return randomString(length, {});
}

std::string RandomGenerator::randomString(
    std::size_t length, const std::set<std::string>& excluded) {
  std::string text;
  for (int attempts = 0; attempts < kMaxAttempts;) {
    if (text.size() < length) {
      text.push_back(randomCharacter());
      continue;
    }
    for (const std::string& part : excluded) text = removeAll(text, part);
    // Removal only shortens, so full length here proves that this pass removed nothing and no
    // excluded part is left.
    if (text.size() == length) return text;
    ++attempts;
  }

  // Drawing keeps failing: decide by enumeration where the texts are few
  // enough, choosing uniformly among those that remain.
  std::size_t total = 1;
  // Stops once the limit is passed, so the product cannot overflow: 34^3 = 39304 is enumerated,
  // 34^4 = 1336336 is not.
  for (std::size_t i = 0; i < length && total <= kMaxEnumerated; ++i) {
    total *= kAlphabet.size();
  }
  if (total > kMaxEnumerated) throwNoText(length);
  std::vector<std::string> candidates;
  std::string candidate(length, kAlphabet[0]);
  for (std::size_t number = 0; number < total; ++number) {
    std::size_t rest = number;
    // Writes the number in base 34, last place first: 35 at length 3 becomes "122".
    for (std::size_t i = length; i-- > 0;) {
      candidate[i] = kAlphabet[rest % kAlphabet.size()];
      rest /= kAlphabet.size();
    }
    if (containsNone(candidate, excluded)) candidates.push_back(candidate);
  }
  if (candidates.empty()) throwNoText(length);
  std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
  return candidates[pick(engine_)];
}

}  // namespace kavo::util

// The repertoire check on 1 MiB of mixed German text, against a plain loop
// over the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "util/utf8_text.h"

namespace {

constexpr std::size_t kTextSize = std::size_t{1} << 20;

// German prose with umlauts, ß, € and ASCII punctuation, repeated to 1 MiB
// (cut at a code-point boundary).
const std::string& germanText() {
  static const std::string text = [] {
    const std::string sentence =
        "Die Gr\xC3\xB6\xC3\x9F" "e des \xC3\x9C" "berschusses betr\xC3\xA4gt "
        "1.234,56 \xE2\x82\xAC; Stra\xC3\x9F" "e, Hausnummer 12a, 80331 "
        "M\xC3\xBCnchen. \xC3\x84nderungen f\xC3\xBCr das Jahr 2018 "
        "(\xC2\xA7 34a EStG) \xE2\x80\x93 bitte pr\xC3\xBC" "fen! ";
    std::string out;
    while (out.size() + sentence.size() <= kTextSize) out += sentence;
    while (out.size() < kTextSize) out += 'x';
    return out;
  }();
  return text;
}

// Replaces the one character outside the repertoire (the dash U+2013) so
// that the check walks the whole text.
const std::string& permittedText() {
  static const std::string text = [] {
    std::string out = germanText();
    for (std::size_t i = 0; i + 2 < out.size(); ++i) {
      if (out.compare(i, 3, "\xE2\x80\x93") == 0) out.replace(i, 3, "--+");
    }
    return out;
  }();
  return text;
}

void BM_IsInCharacterSet(benchmark::State& state) {
  const std::string& text = permittedText();
  const bool eightBitOnly = state.range(0) != 0;
  for (auto _ : state) {
    std::size_t position;
    const bool ok = kavo::util::isInCharacterSet(text, eightBitOnly, position);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(position);
    if (!ok) state.SkipWithError("text not accepted");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_IsInCharacterSet)->ArgName("eightBitOnly")->Arg(0)->Arg(1);

void BM_FindCharOutsideCharset(benchmark::State& state) {
  const std::string& text = permittedText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavo::util::findCharOutsideCharset(text, true));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FindCharOutsideCharset);

// The baseline: one comparison per byte, stopping at the first control
// character.
void BM_PlainByteLoop(benchmark::State& state) {
  const std::string& text = permittedText();
  for (auto _ : state) {
    std::size_t position = kavo::util::kNoPosition;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(text[i]);
      if (byte < 0x20) {
        position = i;
        break;
      }
    }
    benchmark::DoNotOptimize(position);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PlainByteLoop);

}  // namespace

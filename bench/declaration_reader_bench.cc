// readEds of a full declaration of the form (both persons, three
// Untersachbereiche each, 20 rows of every multi-row field), with the form's
// meta model, against a bare SAX2 parse of the same buffer by the safe
// reader with a handler that does nothing; the same for a declaration whose
// one field carries a hundred thousand attributes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/bare_parse.h"
#include "bench/full_declaration.h"
#include "comp/kavovyt2/io/erklaerungssteuer_reader.h"
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "platform/api/testing/host_fakes.h"

namespace {

const std::string& declaration() {
  static const std::string xml = kavo::bench::fullDeclaration(3);
  return xml;
}

// The form's own meta model, as the data-processing service reads with it.
const velkarrules_46_0::IMetaDatenartVZApp& formMeta() {
  static kavo_34a_2018::VQValidator_kavo_34a_2018 validator;
  return *validator.getMeta();
}

// Both take a wall clock around the one call: the copy of the text into the
// request before and the request's end afterwards, with the declaration it
// holds, are no part of a read.
template <typename Call>
double timed(Call call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       start)
      .count();
}

// readEds of `xml` and a bare parse of it, each timed alone.
void readEds(benchmark::State& state, const std::string& xml) {
  // The service keeps one for all its reads.
  static kavo::vyt2::FieldPathDirectory fieldPaths;
  for (auto _ : state) {
    kavo::plugin2::testing::FakeRequest request(xml);
    kavo::vyt2::ErklaerungssteuerReader reader(nullptr, &fieldPaths);
    int32_t code = 0;
    state.SetIterationTime(
        timed([&] { code = reader.readEds(request, formMeta()); }));
    if (code != 0) {
      state.SkipWithError("the declaration was not read");
      break;
    }
    benchmark::DoNotOptimize(request.getNutzdaten());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}

void bareParse(benchmark::State& state, const std::string& xml) {
  for (auto _ : state) {
    kavo::plugin2::testing::FakeRequest request(xml);
    state.SetIterationTime(
        timed([&] { kavo::bench::bareSax2Parse(request.getXmlText()); }));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}

void BM_ReadEdsFullDeclaration(benchmark::State& state) {
  readEds(state, declaration());
}
BENCHMARK(BM_ReadEdsFullDeclaration)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BareSax2ParseFullDeclaration(benchmark::State& state) {
  bareParse(state, declaration());
}
BENCHMARK(BM_BareSax2ParseFullDeclaration)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One Feld with kManyAttributes attributes besides its own four: readEds
// must stay linear in the size of such a text, within twice a bare parse.
constexpr int kManyAttributes = 100000;

// The full declaration with its first Feld carrying them.
const std::string& manyAttributes() {
  static const std::string xml = [] {
    std::string text = kavo::bench::fullDeclaration(1);
    std::string attributes;
    for (int i = 0; i < kManyAttributes; ++i) {
      attributes += " a" + std::to_string(i) + "=\"1\"";
    }
    text.insert(text.find("/>", text.find("<Feld ")), attributes);
    return text;
  }();
  return xml;
}

void BM_ReadEdsManyAttributes(benchmark::State& state) {
  // Each unknown attribute is a warning, which the fake host would gather.
  kavo::plugin2::testing::fakeHost().yieldLogger = false;
  readEds(state, manyAttributes());
  kavo::plugin2::testing::fakeHost().yieldLogger = true;
}
BENCHMARK(BM_ReadEdsManyAttributes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareSax2ParseManyAttributes(benchmark::State& state) {
  bareParse(state, manyAttributes());
}
BENCHMARK(BM_BareSax2ParseManyAttributes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// readEds of a full declaration of the form (both persons, three
// Untersachbereiche each, 20 rows of every multi-row field), with the form's
// meta model, against a bare
// SAX2 parse of the same buffer by a reader of the same configuration with
// a handler that does nothing.

#include <benchmark/benchmark.h>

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

void BM_ReadEdsFullDeclaration(benchmark::State& state) {
  const std::string& xml = declaration();
  // The service keeps one for all its reads.
  static kavo::vyt2::FeldPfadVerzeichnis feldPfade;
  for (auto _ : state) {
    kavo::plugin2::testing::FakeRequest request(xml);
    kavo::vyt2::ErklaerungssteuerReader reader(nullptr, &feldPfade);
    if (reader.readEds(request, formMeta()) != 0) {
      state.SkipWithError("the declaration was not read");
    }
    benchmark::DoNotOptimize(request.getNutzdaten());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ReadEdsFullDeclaration)->Unit(benchmark::kMicrosecond);

void BM_BareSax2ParseFullDeclaration(benchmark::State& state) {
  const std::string& xml = declaration();
  for (auto _ : state) {
    kavo::plugin2::testing::FakeRequest request(xml);
    kavo::bench::bareSax2Parse(request.getXmlText());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_BareSax2ParseFullDeclaration)->Unit(benchmark::kMicrosecond);

}  // namespace

// The first build of the form's meta model, and the meta queries the formal
// pass makes for every field instance (path, format, maximum indices,
// maximum Untersachbereich): through the validation facade against the
// same answers through the model's key lookups with parameter lists. The
// allocations of a query are counted by the replaced operator new.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/runtime/meta/meta_data_validierung_intern.h"

namespace {

using namespace velkarrules_46_0;
using kavo_34a_2018::Meta_kavo_34a_2018;

std::vector<std::string> uniqueNames() {
  std::vector<std::string> names;
  const MetaDatenartVZApp& app = Meta_kavo_34a_2018::instanz()->getApp();
  for (int32_t i = 0; i < static_cast<int32_t>(app.getAnzahlFelder()); ++i) {
    names.push_back(app.getFeldNachNummer(i)->getUniqueName());
  }
  return names;
}

void BM_MetaModelBuild(benchmark::State& state) {
  for (auto _ : state) {
    Meta_kavo_34a_2018 meta;
    benchmark::DoNotOptimize(&meta);
  }
}
BENCHMARK(BM_MetaModelBuild)->Unit(benchmark::kMicrosecond);

// Time and allocations per query since `before` allocations.
void report(benchmark::State& state, long queries, long before) {
  state.counters["ns_per_query"] = benchmark::Counter(
      static_cast<double>(queries),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_query"] =
      static_cast<double>(kavo::bench::allocations.load() - before) /
      static_cast<double>(queries);
}

// One round of the four queries per field, through the facade.
void BM_FacadeQueries(benchmark::State& state) {
  const IMetaDataValidierung& meta =
      Meta_kavo_34a_2018::instanz()->getMetaDataValidierung();
  const std::vector<std::string> names = uniqueNames();
  std::size_t i = 0;
  long queries = 0;
  const long before = kavo::bench::allocations.load();
  for (auto _ : state) {
    const std::string& name = names[i++ % names.size()];
    benchmark::DoNotOptimize(meta.getPfadName(name).size());
    benchmark::DoNotOptimize(meta.getFormatDefinition(name));
    benchmark::DoNotOptimize(meta.getMaxIndicesFeld(name).size());
    benchmark::DoNotOptimize(meta.getMaxUsb(name));
    queries += 4;
  }
  report(state, queries, before);
}
BENCHMARK(BM_FacadeQueries);

// The same four answers through the model's key lookups.
void BM_KeyLookups(benchmark::State& state) {
  const IMetaDatenartVZApp& app = *Meta_kavo_34a_2018::instanz();
  const MetaDataValidierungIntern& facade =
      Meta_kavo_34a_2018::instanz()->getApp().getMetaDataValidierung();
  const std::vector<std::string> names = uniqueNames();
  std::size_t i = 0;
  long queries = 0;
  const long before = kavo::bench::allocations.load();
  for (auto _ : state) {
    const std::string& name = names[i++ % names.size()];
    const auto* field = boost::any_cast<const IMetaFeld*>(
        app.getWertParams("MetaFeldEindeutig", {name}));
    benchmark::DoNotOptimize(
        boost::any_cast<const std::string&>(field->getWert("PfadName")).size());
    benchmark::DoNotOptimize(boost::any_cast<const IMetaFeld*>(
        app.getWertParams("MetaFeldEindeutig", {name})));
    benchmark::DoNotOptimize(
        boost::any_cast<const std::vector<int32_t>&>(
            boost::any_cast<const IMetaFeld*>(
                app.getWertParams("MetaFeldEindeutig", {name}))
                ->getWert("MaxIndices"))
            .size());
    benchmark::DoNotOptimize(facade.getMaxUsb(name));
    queries += 4;
  }
  report(state, queries, before);
}
BENCHMARK(BM_KeyLookups);

}  // namespace

// The formal pass over a full declaration of the form held in memory (both
// persons, every field, 20 rows of every multi-row field; the instances of
// the readers' declaration generator)
// against a bare SAX2 parse of that declaration's text with a handler that
// does nothing. Both run with 1, 3, 10 and 100 Untersachbereiche per
// person; "ns_per_instance" shows that the pass stays linear.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bare_parse.h"
#include "bench/full_declaration.h"
#include "bench/full_declaration_daten.h"
#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/runtime/daten_impl.h"
#include "rules/runtime/engine/check_command.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/logger_impl.h"

namespace {

using namespace velkarrules_46_0;

const IMetaDataValidierung& formMeta() {
  return kavo_34a_2018::Meta_kavo_34a_2018::instanz()->getMetaDataValidierung();
}

// Errors of one formal pass over `daten`.
int32_t errorCount(IDaten& daten) {
  LoggerImpl logger;
  ErgebnisFacade ergebnis;
  CheckCommand command(nullptr, ValidierungsModus(), &formMeta(), &logger);
  command.getDataStore().setDaten(&daten);
  command.formalePruefung(nullptr, &ergebnis);
  return ergebnis.getAnzahl(1);
}

void BM_FormalPassFullDeclaration(benchmark::State& state) {
  DatenImpl daten;
  const std::vector<kavo::bench::Instance> all =
      kavo::bench::fullDeclarationInstances(static_cast<int>(state.range(0)));
  for (const kavo::bench::Instance& i : all) daten.addWert(i.id, i.value);
  if (errorCount(daten) != 0) {
    state.SkipWithError("the declaration has formal errors");
    return;
  }
  LoggerImpl logger;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    CheckCommand command(nullptr, ValidierungsModus(), &formMeta(), &logger);
    command.getDataStore().setDaten(&daten);
    command.formalePruefung(nullptr, &ergebnis);
    benchmark::DoNotOptimize(command.getDataStore().getHoechsterIndex());
  }
  state.counters["instances"] = static_cast<double>(all.size());
  state.counters["ns_per_instance"] = benchmark::Counter(
      static_cast<double>(all.size()) * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate |
          benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormalPassFullDeclaration)
    ->Arg(1)->Arg(3)->Arg(10)->Arg(100)
    ->Unit(benchmark::kMicrosecond);

void BM_BareSax2ParseFullDeclaration(benchmark::State& state) {
  const std::string xml =
      kavo::bench::fullDeclaration(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    kavo::bench::bareSax2Parse(xml);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_BareSax2ParseFullDeclaration)
    ->Arg(1)->Arg(3)->Arg(10)->Arg(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

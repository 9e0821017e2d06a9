// The form's validator on a full declaration held in memory (both persons,
// every field, 20 rows of every multi-row field, each value one its format
// accepts): the formal pass alone (check kind 0), the 44 rules alone over
// stored values, and both (check kind 2), each warm and as the median of
// single runs, beside a bare SAX2 parse of the same declaration's text. The
// first call builds the meta model and the rule object; the threaded run
// shows the throughput of 1 and 8 threads validating different
// declarations.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_parse.h"
#include "bench/full_declaration.h"
#include "bench/full_declaration_daten.h"
#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/generated/34a_2018/r_kavo_34a_2018.h"
#include "rules/generated/34a_2018/testing/deklaration_test_support.h"
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"
#include "rules/runtime/daten_impl.h"
#include "rules/runtime/engine/check_command.h"
#include "rules/runtime/engine/main_validator_controller.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/logger_impl.h"

namespace {

using kavo_34a_2018::Meta_kavo_34a_2018;
using kavo_34a_2018::R_kavo_34a_2018;
using kavo_34a_2018::VQValidator_kavo_34a_2018;
using kavo_34a_2018::testing::FesteBedingung;
using velkarrules_46_0::CheckCommand;
using velkarrules_46_0::DatenImpl;
using velkarrules_46_0::ErgebnisFacade;
using velkarrules_46_0::IApplikationsBed;
using velkarrules_46_0::LoggerImpl;
using velkarrules_46_0::MainValidatorController;
using velkarrules_46_0::RuntimeDataStore;
using velkarrules_46_0::ValidierungsModus;

constexpr int kRuns = 250;

VQValidator_kavo_34a_2018& validator() {
  static VQValidator_kavo_34a_2018 v;
  return v;
}

ValidierungsModus modus(int32_t passKind) {
  ValidierungsModus m;
  m.setPruefungsart(passKind);
  m.setRegelart(ValidierungsModus::FEHLER);
  return m;
}

FesteBedingung kNo(false);
const std::map<std::string, IApplikationsBed*> kConditions{
    {"Bescheid_gewuenscht", &kNo}};

// The number of formal errors of a run over `daten`.
int32_t formalErrors(VQValidator_kavo_34a_2018& v, DatenImpl& daten) {
  ErgebnisFacade ergebnis;
  LoggerImpl logger;
  v.checkAll(&daten, kConditions, &ergebnis, modus(0), &logger);
  return ergebnis.getAnzahl(1);
}

// Every field of the form; `variant` changes the person's name so that
// each thread has a declaration of its own.
std::unique_ptr<DatenImpl> completeDeclaration(int variant) {
  auto daten = std::make_unique<DatenImpl>();
  kavo::bench::fillDaten(*daten, 1, variant);
  return daten;
}

void checkFull(benchmark::State& state, int32_t passKind) {
  const std::unique_ptr<DatenImpl> daten = completeDeclaration(0);
  if (formalErrors(validator(), *daten) != 0) {
    state.SkipWithError("the declaration has formal errors");
    return;
  }
  const ValidierungsModus m = modus(passKind);
  LoggerImpl logger;
  std::size_t messages = 0;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    validator().checkAll(daten.get(), kConditions, &ergebnis, m, &logger);
    messages = ergebnis.getEintraege().size();
  }
  state.counters["messages"] = static_cast<double>(messages);
}

void BM_FormalPass(benchmark::State& state) { checkFull(state, 0); }
BENCHMARK(BM_FormalPass)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

void BM_FormalPassAndRules(benchmark::State& state) {
  checkFull(state, 2);
}
BENCHMARK(BM_FormalPassAndRules)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// The rule pass alone, over the values that one formal pass stored.
void BM_RulePass(benchmark::State& state) {
  const std::unique_ptr<DatenImpl> daten = completeDeclaration(0);
  Meta_kavo_34a_2018* meta = Meta_kavo_34a_2018::instanz();
  R_kavo_34a_2018 rules(meta);
  const ValidierungsModus m = modus(2);
  LoggerImpl logger;
  CheckCommand command(&rules, m, &meta->getMetaDataValidierung(), &logger);
  RuntimeDataStore& store = command.getDataStore();
  store.setApplikationsbedingungen(kConditions);
  store.setDaten(daten.get());
  ErgebnisFacade formal;
  command.formalePruefung(nullptr, &formal);
  std::size_t messages = 0;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    MainValidatorController controller(
        &ergebnis, &store, &command.getLogger(), &command.getModus(),
        &meta->getMetaDataValidierung(), &command);
    rules.checkRegelart(controller, m);
    messages = ergebnis.getEintraege().size();
  }
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_RulePass)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

void BM_BareSax2Parse(benchmark::State& state) {
  const std::string xml = kavo::bench::fullDeclaration(1);
  for (auto _ : state) {
    kavo::bench::bareSax2Parse(xml);
  }
}
BENCHMARK(BM_BareSax2Parse)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// A first call: a model of its own, built inside the timed run.
void BM_FirstCall(benchmark::State& state) {
  const std::unique_ptr<DatenImpl> daten = completeDeclaration(0);
  const ValidierungsModus m = modus(2);
  LoggerImpl logger;
  for (auto _ : state) {
    auto meta = std::make_unique<Meta_kavo_34a_2018>();
    VQValidator_kavo_34a_2018 fresh([&] { return meta.get(); });
    ErgebnisFacade ergebnis;
    fresh.checkAll(daten.get(), kConditions, &ergebnis, m, &logger);
  }
}
BENCHMARK(BM_FirstCall)
    ->Iterations(1)
    ->Repetitions(25)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// Validations per second; each thread validates a declaration of its own.
void BM_ParallelValidation(benchmark::State& state) {
  static std::vector<std::unique_ptr<DatenImpl>> declarations = [] {
    std::vector<std::unique_ptr<DatenImpl>> all;
    for (int i = 0; i < 8; ++i) all.push_back(completeDeclaration(i));
    return all;
  }();
  DatenImpl& daten =
      *declarations[static_cast<std::size_t>(state.thread_index() % 8)];
  const ValidierungsModus m = modus(2);
  LoggerImpl logger;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    validator().checkAll(&daten, kConditions, &ergebnis, m, &logger);
    benchmark::DoNotOptimize(ergebnis.getAnzahl(1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParallelValidation)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

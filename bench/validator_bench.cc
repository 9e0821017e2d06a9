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

constexpr int kLaeufe = 250;

VQValidator_kavo_34a_2018& validator() {
  static VQValidator_kavo_34a_2018 v;
  return v;
}

ValidierungsModus modus(int32_t pruefungsart) {
  ValidierungsModus m;
  m.setPruefungsart(pruefungsart);
  m.setRegelart(ValidierungsModus::FEHLER);
  return m;
}

FesteBedingung kNein(false);
const std::map<std::string, IApplikationsBed*> kBedingungen{
    {"Bescheid_gewuenscht", &kNein}};

// The number of formal errors of a run over `daten`.
int32_t formaleFehler(VQValidator_kavo_34a_2018& v, DatenImpl& daten) {
  ErgebnisFacade ergebnis;
  LoggerImpl logger;
  v.checkAll(&daten, kBedingungen, &ergebnis, modus(0), &logger);
  return ergebnis.getAnzahl(1);
}

// Every field of the form; `variante` changes the person's name so that
// each thread has a declaration of its own.
std::unique_ptr<DatenImpl> vollstaendig(int variante) {
  auto daten = std::make_unique<DatenImpl>();
  kavo::bench::fillDaten(*daten, 1, variante);
  return daten;
}

void pruefeVoll(benchmark::State& state, int32_t pruefungsart) {
  const std::unique_ptr<DatenImpl> daten = vollstaendig(0);
  if (formaleFehler(validator(), *daten) != 0) {
    state.SkipWithError("the declaration has formal errors");
    return;
  }
  const ValidierungsModus m = modus(pruefungsart);
  LoggerImpl logger;
  std::size_t meldungen = 0;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    validator().checkAll(daten.get(), kBedingungen, &ergebnis, m, &logger);
    meldungen = ergebnis.getEintraege().size();
  }
  state.counters["messages"] = static_cast<double>(meldungen);
}

void BM_FormalePruefung(benchmark::State& state) { pruefeVoll(state, 0); }
BENCHMARK(BM_FormalePruefung)
    ->Iterations(1)
    ->Repetitions(kLaeufe)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

void BM_FormalePruefungUndRegeln(benchmark::State& state) {
  pruefeVoll(state, 2);
}
BENCHMARK(BM_FormalePruefungUndRegeln)
    ->Iterations(1)
    ->Repetitions(kLaeufe)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// The rule pass alone, over the values that one formal pass stored.
void BM_Regelpass(benchmark::State& state) {
  const std::unique_ptr<DatenImpl> daten = vollstaendig(0);
  Meta_kavo_34a_2018* meta = Meta_kavo_34a_2018::instanz();
  R_kavo_34a_2018 regeln(meta);
  const ValidierungsModus m = modus(2);
  LoggerImpl logger;
  CheckCommand kommando(&regeln, m, &meta->getMetaDataValidierung(), &logger);
  RuntimeDataStore& store = kommando.getDataStore();
  store.setApplikationsbedingungen(kBedingungen);
  store.setDaten(daten.get());
  ErgebnisFacade formal;
  kommando.formalePruefung(nullptr, &formal);
  std::size_t meldungen = 0;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    MainValidatorController controller(
        &ergebnis, &store, &kommando.getLogger(), &kommando.getModus(),
        &meta->getMetaDataValidierung(), &kommando);
    regeln.checkRegelart(controller, m);
    meldungen = ergebnis.getEintraege().size();
  }
  state.counters["messages"] = static_cast<double>(meldungen);
}
BENCHMARK(BM_Regelpass)
    ->Iterations(1)
    ->Repetitions(kLaeufe)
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
    ->Repetitions(kLaeufe)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// A first call: a model of its own, built inside the timed run.
void BM_ErsterAufruf(benchmark::State& state) {
  const std::unique_ptr<DatenImpl> daten = vollstaendig(0);
  const ValidierungsModus m = modus(2);
  LoggerImpl logger;
  for (auto _ : state) {
    auto meta = std::make_unique<Meta_kavo_34a_2018>();
    VQValidator_kavo_34a_2018 neu([&] { return meta.get(); });
    ErgebnisFacade ergebnis;
    neu.checkAll(daten.get(), kBedingungen, &ergebnis, m, &logger);
  }
}
BENCHMARK(BM_ErsterAufruf)
    ->Iterations(1)
    ->Repetitions(25)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// Validations per second; each thread validates a declaration of its own.
void BM_ParalleleValidierung(benchmark::State& state) {
  static std::vector<std::unique_ptr<DatenImpl>> deklarationen = [] {
    std::vector<std::unique_ptr<DatenImpl>> alle;
    for (int i = 0; i < 8; ++i) alle.push_back(vollstaendig(i));
    return alle;
  }();
  DatenImpl& daten =
      *deklarationen[static_cast<std::size_t>(state.thread_index() % 8)];
  const ValidierungsModus m = modus(2);
  LoggerImpl logger;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    validator().checkAll(&daten, kBedingungen, &ergebnis, m, &logger);
    benchmark::DoNotOptimize(ergebnis.getAnzahl(1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParalleleValidierung)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

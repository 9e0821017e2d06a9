// A full validation (formal pass and two rules: a mandatory field and a
// sum over the rows of an amount) of 1, 10 and 100 Untersachbereiche: the
// time per field instance should stay flat. Beside it, single built-in
// calls with the heap allocations they make, counted by the replaced
// operator new.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "rules/runtime/engine/testing/regelwerk_test_support.h"

namespace {

using namespace velkarrules_46_0;
using namespace velkarrules_46_0::testing_regelwerk;

constexpr int kInstanzenJeUsb = 8;

// Per Untersachbereich: Name (empty in every second one, so the mandatory
// rule reports), Vorname, Gewinn and five rows of Verlust.
void fuelleUntersachbereiche(DatenImpl& daten, int anzahl) {
  for (int usb = 1; usb <= anzahl; ++usb) {
    std::vector<Wert> werte = {s("Vorname", usb, "Eva"),
                               s("Gewinn", usb, "99")};
    werte.push_back(usb % 2 == 0 ? s("Name", usb, "Meier")
                                 : s("Zeilen", usb, "x", 1));
    for (int zeile = 1; zeile <= 5; ++zeile) {
      werte.push_back(s("Verlust", usb, std::to_string(10 * zeile), zeile));
    }
    fuelle(daten, werte);
  }
}

void BM_CheckAll(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  const auto meta = erzeugeMeta();
  DatenImpl daten;
  fuelleUntersachbereiche(daten, anzahl);
  ZweiRegeln regeln;
  MerkLogger logger;
  const ValidierungsModus modus;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    ValidationCommand kommando(&regeln, modus, &meta->getMetaDataValidierung(),
                               &logger);
    kommando.checkAll(&daten, {}, &ergebnis);
    benchmark::DoNotOptimize(ergebnis);
  }
  state.SetItemsProcessed(state.iterations() * anzahl * kInstanzenJeUsb);
}
BENCHMARK(BM_CheckAll)->Arg(1)->Arg(10)->Arg(100);

// Runs `aufruf` inside a rule pass over 10 Untersachbereiche and reports
// the allocations per call.
template <typename Aufruf>
void imRegellauf(benchmark::State& state, Aufruf aufruf) {
  const auto meta = erzeugeMeta();
  DatenImpl daten;
  fuelleUntersachbereiche(daten, 10);
  MerkLogger logger;
  long vorher = 0;
  long nachher = 0;
  FunktionsRegeln regeln([&](MainValidatorController& c) {
    const IterationState zustand({3, 1, 1}, "");
    vorher = kavo::bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(aufruf(c, zustand));
    nachher = kavo::bench::allocations.load();
  });
  ErgebnisFacade ergebnis;
  ValidationCommand kommando(&regeln, ValidierungsModus(),
                             &meta->getMetaDataValidierung(), &logger);
  kommando.checkAll(&daten, {}, &ergebnis);
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(nachher - vorher) /
                         static_cast<double>(state.iterations()));
}

void BM_AlleLeer(benchmark::State& state) {
  const std::vector<SemanticIndexElement> name{element("Name")};
  imRegellauf(state, [&](MainValidatorController& c, const IterationState& z) {
    return c.alleLeer(z, name);
  });
}
BENCHMARK(BM_AlleLeer);

void BM_Summe(benchmark::State& state) {
  const std::vector<SemanticIndexElement> verlust{element("Verlust", 5)};
  imRegellauf(state, [&](MainValidatorController& c, const IterationState& z) {
    return c.summe(z, verlust);
  });
}
BENCHMARK(BM_Summe);

void BM_Vergleiche(benchmark::State& state) {
  const VYTRationalNumber a("99");
  const VYTRationalNumber b("150");
  imRegellauf(state, [&](MainValidatorController& c, const IterationState&) {
    return c.vergleiche(KLEINER, a, b);
  });
}
BENCHMARK(BM_Vergleiche);

}  // namespace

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

constexpr int kInstancesPerUsb = 8;

// Per Untersachbereich: Name (empty in every second one, so the mandatory
// rule reports), Vorname, Gewinn and five rows of Verlust.
void fillUntersachbereiche(DatenImpl& daten, int count) {
  for (int usb = 1; usb <= count; ++usb) {
    std::vector<Wert> values = {s("Vorname", usb, "Eva"),
                               s("Gewinn", usb, "99")};
    values.push_back(usb % 2 == 0 ? s("Name", usb, "Meier")
                                 : s("Zeilen", usb, "x", 1));
    for (int row = 1; row <= 5; ++row) {
      values.push_back(s("Verlust", usb, std::to_string(10 * row), row));
    }
    fuelle(daten, values);
  }
}

void BM_CheckAll(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto meta = erzeugeMeta();
  DatenImpl daten;
  fillUntersachbereiche(daten, count);
  ZweiRegeln rules;
  MerkLogger logger;
  const ValidierungsModus modus;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    ValidationCommand command(&rules, modus, &meta->getMetaDataValidierung(),
                              &logger);
    command.checkAll(&daten, {}, &ergebnis);
    benchmark::DoNotOptimize(ergebnis);
  }
  state.SetItemsProcessed(state.iterations() * count * kInstancesPerUsb);
}
BENCHMARK(BM_CheckAll)->Arg(1)->Arg(10)->Arg(100);

// Runs `call` inside a rule pass over 10 Untersachbereiche and reports
// the allocations per call.
template <typename Call>
void inRulePass(benchmark::State& state, Call call) {
  const auto meta = erzeugeMeta();
  DatenImpl daten;
  fillUntersachbereiche(daten, 10);
  MerkLogger logger;
  long before = 0;
  long after = 0;
  FunktionsRegeln rules([&](MainValidatorController& c) {
    const IterationState iterationState({3, 1, 1}, "");
    before = kavo::bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(call(c, iterationState));
    after = kavo::bench::allocations.load();
  });
  ErgebnisFacade ergebnis;
  ValidationCommand command(&rules, ValidierungsModus(),
                             &meta->getMetaDataValidierung(), &logger);
  command.checkAll(&daten, {}, &ergebnis);
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(after - before) /
                         static_cast<double>(state.iterations()));
}

void BM_AllEmpty(benchmark::State& state) {
  const std::vector<SemanticIndexElement> name{element("Name")};
  inRulePass(state, [&](MainValidatorController& c, const IterationState& z) {
    return c.alleLeer(z, name);
  });
}
BENCHMARK(BM_AllEmpty);

void BM_Sum(benchmark::State& state) {
  const std::vector<SemanticIndexElement> lossIndex{element("Verlust", 5)};
  inRulePass(state, [&](MainValidatorController& c, const IterationState& z) {
    return c.summe(z, lossIndex);
  });
}
BENCHMARK(BM_Sum);

void BM_Comparisons(benchmark::State& state) {
  const VYTRationalNumber a("99");
  const VYTRationalNumber b("150");
  inRulePass(state, [&](MainValidatorController& c, const IterationState&) {
    return c.vergleiche(KLEINER, a, b);
  });
}
BENCHMARK(BM_Comparisons);

}  // namespace

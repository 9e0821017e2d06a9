// RationalNumber against boost::rational<int64_t> on the same operands: money
// amounts in cents (two decimals, reduced), as the rules compute with them.
// RationalNumber also checks every operation for overflow; boost::rational
// does not.

#include <benchmark/benchmark.h>

#include <boost/rational.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rules/runtime/rational_number.h"

namespace {

using velkarrules_46_0::RationalNumber;
using BoostRational = boost::rational<int64_t>;

constexpr std::size_t kCount = 4096;

// The amount of `cent` cents as a field text, "-123,05".
std::string amountText(int64_t cent) {
  const int64_t betrag = cent < 0 ? -cent : cent;
  std::string cents = std::to_string(betrag % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return (cent < 0 ? "-" : "") + std::to_string(betrag / 100) + "," + cents;
}

struct Operands {
  std::vector<RationalNumber> own;
  std::vector<BoostRational> boost;
};

const Operands& operands() {
  static const Operands o = [] {
    Operands r;
    std::mt19937_64 generator(34);
    std::uniform_int_distribution<int64_t> cent(-10000000, 10000000);
    for (std::size_t i = 0; i < kCount; ++i) {
      const int64_t c = cent(generator);
      r.own.emplace_back(amountText(c));
      r.boost.emplace_back(c, 100);
    }
    return r;
  }();
  return o;
}

template <typename T>
void addAll(benchmark::State& state, const std::vector<T>& v) {
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      T r = v[i] + v[i + 1];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * (v.size() - 1));
}

template <typename T>
void multiplizieren(benchmark::State& state, const std::vector<T>& v) {
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      T r = v[i] * v[i + 1];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * (v.size() - 1));
}

template <typename T>
void compareAll(benchmark::State& state, const std::vector<T>& v) {
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      bool r = v[i] < v[i + 1];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * (v.size() - 1));
}

void BM_RationalNumber_Add(benchmark::State& s) {
  addAll(s, operands().own);
}
void BM_BoostRational_Add(benchmark::State& s) {
  addAll(s, operands().boost);
}
void BM_RationalNumber_Mul(benchmark::State& s) {
  multiplizieren(s, operands().own);
}
void BM_BoostRational_Mul(benchmark::State& s) {
  multiplizieren(s, operands().boost);
}
void BM_RationalNumber_Less(benchmark::State& s) {
  compareAll(s, operands().own);
}
void BM_BoostRational_Less(benchmark::State& s) {
  compareAll(s, operands().boost);
}

BENCHMARK(BM_RationalNumber_Add);
BENCHMARK(BM_BoostRational_Add);
BENCHMARK(BM_RationalNumber_Mul);
BENCHMARK(BM_BoostRational_Mul);
BENCHMARK(BM_RationalNumber_Less);
BENCHMARK(BM_BoostRational_Less);

}  // namespace

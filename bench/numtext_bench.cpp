// formatDecimal and parseDecimal beside glibc's snprintf("%.17Lg") and
// strtold, on the same fixed mix of values and texts, in one run.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "numtext/numtext.h"

namespace {

// What the tools write: short decimals, thirds, roots, money-like values,
// results of powers and trigonometry, a few extremes.
const std::vector<long double>& values() {
  // Built on the first call and kept for the run, so later passes read the same 24 numbers without
  // rebuilding them. The L suffix matters: 1.0L / 3 is divided in long double, while 1.0 / 3 would
  // be rounded to double first and give the formatters different digits to produce.
  static const std::vector<long double> kValues = {0.0L,
                                                   2.5L,
                                                   -2.5L,
                                                   1.0L / 3,
                                                   2.0L / 3,
                                                   100.0L / 3,
                                                   1.0L / 7,
                                                   std::sqrt(2.0L),
                                                   123456.789L,
                                                   0.00001L,
                                                   1.5e-7L,
                                                   123456789012345.0L,
                                                   1e15L,
                                                   1234567890123456.0L,
                                                   1e20L,
                                                   0.4330127018922193L,
                                                   1255.7655915007L,
                                                   -627.882397586868L,
                                                   1024.0L,
                                                   0.01L,
                                                   6.0L,
                                                   7.5L,
                                                   1e300L,
                                                   1e-300L};
  return kValues;
}

// The same numbers as a user types them, with the point as separator.
const std::vector<std::string>& texts() {
  // Holds both exponent letters, "1E15" and "1e3", and leading zeros in "007". No benchmark pairs
  // these entries with values() by index, but adding or dropping one shifts the mix and so the
  // average cost per item.
  static const std::vector<std::string> kTexts = {"0",
                                                  "2.5",
                                                  "-2.5",
                                                  "0.33333333333333",
                                                  "0.66666666666667",
                                                  "33.3333333333333",
                                                  "0.14285714285714",
                                                  "1.4142135623731",
                                                  "123456.789",
                                                  "0.00001",
                                                  "1.5E-7",
                                                  "123456789012345",
                                                  "1E15",
                                                  "1.23456789012346E15",
                                                  "1E20",
                                                  "12",
                                                  "007",
                                                  "30",
                                                  "90",
                                                  "1e3",
                                                  "1024",
                                                  "0.01",
                                                  "1e300",
                                                  "1e-300"};
  return kTexts;
}

void BM_FormatDecimal(benchmark::State& state) {
  for (auto _ : state) {
    // Without DoNotOptimize the compiler could drop a result that nothing reads, and the loop
    // would time less than the full conversion.
    for (long double v : values()) benchmark::DoNotOptimize(numtext::formatDecimal(v));
  }
  // One iteration is a pass over the whole list, so the count is scaled by its size: 1000
  // iterations of 24 values report 24000 items. The rate is then per number, comparable between
  // benchmarks.
  state.SetItemsProcessed(state.iterations() * values().size());
}
BENCHMARK(BM_FormatDecimal);

void BM_Snprintf17Lg(benchmark::State& state) {
  // The longest finite result needs a sign, 17 digits, a point and an exponent such as e-4951: 25
  // characters and the terminator, well within 64.
  char buffer[64];
  for (auto _ : state) {
    for (long double v : values()) {
      // %g drops trailing zeros and picks the notation by exponent: 2.5 gives "2.5", 1e15 stays
      // "1000000000000000", and 1e20 becomes "1e+20" because its exponent reaches the precision of
      // 17.
      std::snprintf(buffer, sizeof buffer, "%.17Lg", v);
      // Making the std::string is part of the timed work, so this figure covers the conversion and
      // a string holding the result.
      benchmark::DoNotOptimize(std::string(buffer));
    }
  }
  state.SetItemsProcessed(state.iterations() * values().size());
}
BENCHMARK(BM_Snprintf17Lg);

void BM_ParseDecimal(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : texts()) benchmark::DoNotOptimize(numtext::parseDecimal(t));
  }
  state.SetItemsProcessed(state.iterations() * texts().size());
}
BENCHMARK(BM_ParseDecimal);

void BM_Strtold(benchmark::State& state) {
  for (auto _ : state) {
    // The null end pointer means strtold does not report where it stopped reading. Its decimal
    // separator follows the C locale, which is the point unless the process calls setlocale.
    for (const std::string& t : texts()) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * texts().size());
}
BENCHMARK(BM_Strtold);

}  // namespace

// Expands to main, so it must stay outside the unnamed namespace. The BENCHMARK lines register
// their functions during static initialisation, before main runs them.
BENCHMARK_MAIN();

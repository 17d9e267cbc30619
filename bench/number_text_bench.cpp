// The number text and the item reader are under every file of the system:
// a maximum-size input data file holds some 3,200 numbers. These measure
// the cost of one number each way, over a fixed mix of values as the files
// hold them: entered values of few digits, rates, years and computed
// results of seven digits.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/text_items.h"

namespace {

std::vector<float> Values() {
  std::mt19937 rng(7);
  std::vector<float> v;
  for (int i = 0; i < 4096; ++i) {
    switch (i % 4) {
      case 0: v.push_back(static_cast<float>(rng() % 100000) * 10); break;           // money
      case 1: v.push_back(static_cast<float>(rng() % 1000) / 10000.0f); break;       // rates
      case 2: v.push_back(1990.0f + static_cast<float>(rng() % 120) / 12.0f); break; // dates
      default: v.push_back(std::uniform_real_distribution<float>(1, 1e7)(rng)); break; // results
    }
  }
  return v;
}

void BM_WriteNumberItem(benchmark::State& state) {
  const std::vector<float> v = Values();
  std::string out;
  for (auto _ : state) {
    out.clear();
    vexo::LineWriter w;
    w.Reserve(v.size() * 14);
    for (float x : v) w.Number(x);
    benchmark::DoNotOptimize(w.str().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_WriteNumberItem);

void BM_ReadNumberItem(benchmark::State& state) {
  const std::vector<float> v = Values();
  vexo::LineWriter w;
  for (size_t i = 0; i < v.size(); ++i) {
    w.Number(v[i]);
    if (i % 8 == 7) w.EndLine();
  }
  const std::string text = w.Take();
  for (auto _ : state) {
    vexo::ItemReader r("BENCH.DAT", text);
    double sum = 0;
    for (size_t i = 0; i < v.size(); ++i) sum += r.Number("value");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_ReadNumberItem);

}  // namespace

BENCHMARK_MAIN();

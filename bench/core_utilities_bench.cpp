// Utilities that run every frame: the currency counters' number text, a shared easing
// curve evaluated by a blend, and the weighted pick of level generation.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/core/utilities/math_ext.hpp"

namespace {

void BM_NumberWithSuffix(benchmark::State& state) {
    double amount = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::MathExt::GetNumberWithSuffix(amount));
        amount += 17.0;
    }
}
BENCHMARK(BM_NumberWithSuffix);

void BM_SharedCurveEvaluate(benchmark::State& state) {
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::Curves::waveSharp.Evaluate(t));
        t = t >= 1.0f ? 0.0f : t + 0.001f;
    }
}
BENCHMARK(BM_SharedCurveEvaluate);

void BM_WeightedIndex(benchmark::State& state) {
    std::vector<float> weights(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = static_cast<float>(i % 7);
    engine::Random::InitState(1);
    for (auto _ : state) benchmark::DoNotOptimize(game::CollectionExt::GetRandomWeightedIndex(weights));
}
BENCHMARK(BM_WeightedIndex)->Arg(12)->Arg(200);

}  // namespace

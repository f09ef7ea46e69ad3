// Sampling a level-sized path, and the closest-point search the player runs every physics step.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/spline/vertex_path.hpp"

namespace {

engine::spline::BezierPath Winding(int anchors) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < anchors; ++i) {
        float z = static_cast<float>(i) * 20.0f;
        points.push_back({(i % 2 == 0 ? -8.0f : 8.0f), static_cast<float>(i % 3), z});
    }
    return engine::spline::BezierPath(points);
}

void BM_SampleVertexPath(benchmark::State& state) {
    engine::spline::BezierPath path = Winding(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::spline::VertexPath(path));
}
BENCHMARK(BM_SampleVertexPath)->Arg(4)->Arg(16);

void BM_ClosestTimeOnPath(benchmark::State& state) {
    engine::spline::VertexPath path(Winding(static_cast<int>(state.range(0))));
    engine::Vector3 point{3.0f, 1.0f, 35.0f};
    for (auto _ : state) benchmark::DoNotOptimize(path.GetClosestTimeOnPath(point));
}
BENCHMARK(BM_ClosestTimeOnPath)->Arg(4)->Arg(16);

}  // namespace

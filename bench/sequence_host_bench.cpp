// Destroying many sequence hosts: every destroyed component stops its sequences on both
// runners. "Idle" hosts have none while as many sequences run on a host that stays;
// "Busy" hosts run one each. Either way the cost should follow the destroyed hosts and
// their own sequences, not every sequence running.
#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sequence/sequence.hpp"

namespace {

class Host : public engine::Component {
  public:
    using engine::Component::StartSequence;
};

engine::Sequence Wait() {
    for (;;) co_yield engine::WaitForSeconds(1.0e6f);
}

void BM_DestroySequenceHosts(benchmark::State& state) {
    const int hosts = static_cast<int>(state.range(0));
    const bool busy = state.range(1) != 0;
    engine::Log::SetEcho(false);
    engine::Engine engine;
    if (!busy) {
        Host* keeper = engine.activeScene()->CreateObject("keeper")->AddComponent<Host>();
        for (int i = 0; i < hosts; ++i) keeper->StartSequence(Wait());
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneObject* doomed = engine.activeScene()->CreateObject("doomed");
        for (int i = 0; i < hosts; ++i) {
            Host* host = doomed->AddComponent<Host>();
            if (busy) host->StartSequence(Wait());
        }
        state.ResumeTiming();
        engine.DestroyImmediate(doomed);
        state.PauseTiming();
        engine.Step(0.0f);  // frees the destroyed hosts outside the timed part
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * hosts);
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_DestroySequenceHosts)
    ->ArgNames({"hosts", "busy"})
    ->ArgsProduct({{1000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

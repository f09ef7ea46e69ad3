// One frame of a scene of 1,000 objects with 5 components each, every component with a
// small Update: the cost of the frame loop itself (lifecycle dispatch, time, phases).
#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"

namespace {

class Drifter : public engine::Component {
  public:
    void Update() override {
        phase_ += engine::Time::deltaTime();
        if (phase_ > 1.0f) phase_ -= 1.0f;
        transform()->SetLocalPosition(transform()->localPosition() +
                                      engine::Vector3(0.0f, 0.0f, phase_ * 0.01f));
    }

  private:
    float phase_ = 0.0f;
};

class Counter : public engine::Component {
  public:
    void Update() override { ticks_ += engine::Time::frameCount() & 1; }

  private:
    long ticks_ = 0;
};

void BM_SceneStep(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    engine::Engine engine;
    for (int i = 0; i < objects; ++i) {
        engine::SceneObject* o = engine.activeScene()->CreateObject("object");
        o->AddComponent<Drifter>();
        for (int c = 0; c < 4; ++c) o->AddComponent<Counter>();
    }
    engine.Step(1.0f / 60.0f);  // Start runs here, not in the timed frames
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * objects * 5);  // component updates
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_SceneStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Trigger pairs ending as their triggers leave the physics, at 1,000 and at 50,000 pairs:
// each kinematic ball rests inside its own static trigger box, and each round disables a
// batch of the triggers (timed; their exits are sent), then enables them again and steps
// so that the pairs begin anew (not timed). Both sizes run in each iteration, side by
// side. Reported: the cost of ending one pair at each size and their ratio (large / small).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace {

using engine::Vector3;

constexpr int SMALL = 1000;
constexpr int LARGE = 50000;
constexpr int BATCH = 500;  // triggers disabled per round
constexpr int ROUNDS = 10;
constexpr float STEP = 0.02f;

class ExitCounter final : public engine::Component {
  public:
    void OnTriggerExit(engine::Collider&) override { ++*exits; }
    int* exits = nullptr;
};

struct Ends {
    double seconds = 0.0;
    int exits = 0;
};

Ends EndPairs(int pairs) {
    engine::Engine engine;
    engine::Scene* scene = engine.activeScene();
    int side = 1;
    while (side * side < pairs) ++side;
    Ends ends;
    std::vector<engine::BoxCollider*> triggers;
    for (int i = 0; i < pairs; ++i) {
        Vector3 at(static_cast<float>(i % side) * 3.0f, 0.0f, static_cast<float>(i / side) * 3.0f);
        engine::SceneObject* zone = scene->CreateObject("Zone");
        zone->transform()->SetPosition(at);
        auto* trigger = zone->AddComponent<engine::BoxCollider>();
        trigger->SetTrigger(true);
        zone->AddComponent<ExitCounter>()->exits = &ends.exits;
        triggers.push_back(trigger);
        engine::SceneObject* ball = scene->CreateObject("Ball");
        ball->transform()->SetPosition(at);
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        ball->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    }
    engine::PhysicsWorld& physics = engine.GetSystem<engine::PhysicsWorld>();
    physics.FixedStep(STEP);
    for (int round = 0; round < ROUNDS; ++round) {
        std::size_t first = static_cast<std::size_t>(round * BATCH * 7) % triggers.size();
        auto batch = [&](bool enabled) {
            for (std::size_t i = 0; i < BATCH; ++i)
                triggers[(first + i) % triggers.size()]->SetEnabled(enabled);
        };
        auto start = std::chrono::steady_clock::now();
        batch(false);
        ends.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        batch(true);
        physics.FixedStep(STEP);
    }
    return ends;
}

void BM_TriggerPairsEnding(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Time::SetFixedDeltaTime(STEP);
    double small = 0.0;
    double large = 0.0;
    for (auto _ : state) {
        Ends s = EndPairs(SMALL);
        Ends l = EndPairs(LARGE);
        if (s.exits != ROUNDS * BATCH || l.exits != ROUNDS * BATCH) {
            state.SkipWithError("a disabled trigger's pair did not exit");
            break;
        }
        small += s.seconds;
        large += l.seconds;
        state.SetIterationTime(s.seconds + l.seconds);
    }
    double ends = static_cast<double>(state.iterations()) * ROUNDS * BATCH;
    state.counters["us_per_end_1000"] = small / ends * 1e6;
    state.counters["us_per_end_50000"] = large / ends * 1e6;
    state.counters["ratio"] = large / small;
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_TriggerPairsEnding)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

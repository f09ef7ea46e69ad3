// A busy frame of a shipped level (busy_fight.hpp): one physics step and one frame with the
// thirty enemies and the hundred bullets; spent bullets are replaced outside the timing. The
// counters tell that the fight held.
#include <benchmark/benchmark.h>

#include "busy_fight.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"

namespace {

void BM_BusyFrame(benchmark::State& state) {
    bench_support::ShippedGame shipped("busy_frame_bench");
    bench_support::BusyFight fight(shipped);
    if (!fight.error().empty()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    bench_support::StepWithProjectiles(state, shipped.engine(), fight.projectiles(),
                                       bench_support::BusyFight::BULLETS, [&] { fight.Fire(); });
    // What the frames held at the end: the fight must not have thinned out.
    state.counters["enemies_alive"] = fight.enemiesAlive();
    state.counters["player_alive"] = fight.playerAlive();
}
// A fixed ten seconds of the fight, so every run times the same frames: several rounds of
// bullets and the melee soldiers' approach.
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

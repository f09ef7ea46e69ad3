/*
 * Swaps the state of the shared generator: seeding hands back the previous state, which
 * RestoreState later resumes.
 */
#include "game/core/utilities/random_ext.hpp"

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"

namespace game::RandomExt {

engine::Random::State InitState(int seed) {
    // Read before seeding, which overwrites it.
    engine::Random::State saved = engine::Random::state();
    engine::Random::InitState(seed);
    return saved;
}

void RestoreState(const engine::Random::State& state) {
    engine::Random::SetState(state);
}

engine::Random::State InitStateToTime() {
    // At 12.34 seconds the seed is 123.
    return InitState(engine::math::RoundToInt(engine::Time::time() * 10.0f));
}

}  // namespace game::RandomExt

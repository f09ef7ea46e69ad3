#pragma once
// Seeding the shared generator for a stretch of repeatable draws, then putting it back.
#include "engine/core/random.hpp"

namespace game::RandomExt {

// Seeds the generator and returns the state it had before.
engine::Random::State InitState(int seed);
void RestoreState(const engine::Random::State& state);
// Seeds from the game time (tenths of a second since start).
engine::Random::State InitStateToTime();

}  // namespace game::RandomExt

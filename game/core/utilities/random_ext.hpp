#pragma once
// Seeding the shared generator for a stretch of repeatable draws, then putting it back.
#include "engine/core/random.hpp"

namespace game::RandomExt {

// Seeds the generator and returns the state it had before.
engine::Random::State InitState(int seed);
void RestoreState(const engine::Random::State& state);

// Seeds the generator for the draws of one scope that must repeat whatever the run (a
// pattern's set-up, a generated level, a checkpoint's cards), then puts the run's own
// sequence back, so that the draws after it still follow the run's seed.
class SeededScope {
  public:
    explicit SeededScope(int seed) : saved_(InitState(seed)) {}
    ~SeededScope() { RestoreState(saved_); }
    SeededScope(const SeededScope&) = delete;
    SeededScope& operator=(const SeededScope&) = delete;

  private:
    engine::Random::State saved_;
};
// Seeds from the game time (tenths of a second since start).
engine::Random::State InitStateToTime();

}  // namespace game::RandomExt

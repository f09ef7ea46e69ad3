#pragma once
// How many waves a spawner spawns (one pawn or vehicle each) and how it waits between them.
namespace engine {
class Fields;
}

namespace game {

struct SpawnWaveData {
    static constexpr float DEFAULT_WAVE_DURATION = 5.0f;

    int waves = 1;  // below 2 becomes 1 at creation
    float waveDuration = DEFAULT_WAVE_DURATION;
    bool mustDieToProceed = false;  // the next wave waits until what was spawned is gone

    void Describe(engine::Fields& f);
};

}  // namespace game

#pragma once
// Where and when a pawn spawner places its pawns.
namespace engine {
class Fields;
}

namespace game {

struct SpawnModifierData {
    bool sphereRadius = false;  // the offset is taken in a ball, else in a flat disc
    float spawnRadius = 0.0f;   // metres
    float spawnDelay = 0.0f;    // seconds before the first wave

    void Describe(engine::Fields& f);
};

}  // namespace game

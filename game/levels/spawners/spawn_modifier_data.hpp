#pragma once
// Where and when a spawner places what it spawns.
#include "engine/core/math.hpp"

namespace engine {
class Fields;
}

namespace game {

struct SpawnModifierData {
    bool sphereRadius = false;  // the offset is taken in a ball, else in a flat disc
    float spawnRadius = 0.0f;   // metres
    float spawnDelay = 0.0f;    // seconds before the first wave

    // A uniform point in the ball of spawnRadius, or of its disc laid flat.
    engine::Vector3 RandomOffset() const;

    void Describe(engine::Fields& f);
};

}  // namespace game

#pragma once
// The mecha boss's attack tuning: the bullet rain's circle, length and damage, the beams of a
// sequential attack and their damage, and the stun after every attack.
#include "engine/content/record.hpp"

namespace game {

class MechaCombatData final : public engine::Record {
  public:
    float bulletRainRadius = 3.5f;  // metres, measured horizontally
    float bulletRainDuration = 3.0f;
    int sequentialShotCount = 5;
    float damage = 20.0f;    // one beam hit
    float aoeDamage = 2.0f;  // one bullet-rain hit
    float stunDuration = 8.0f;

    float BulletRainRadius() const { return bulletRainRadius; }
    float BulletRainDuration() const { return bulletRainDuration; }
    int SequentialShotCount() const { return sequentialShotCount; }
    float Damage() const { return damage; }
    float AoeDamage() const { return aoeDamage; }
    float StunDuration() const { return stunDuration; }

    void Describe(engine::Fields& f) override;
};

}  // namespace game

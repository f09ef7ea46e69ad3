#pragma once
// The health values of a pawn, embedded in its pawn record.
namespace engine {
class Fields;
}

namespace game {

struct HealthData {
    enum class HealthOverride { None = 0, RobotBoss = 1 };

    HealthOverride healthOverride = HealthOverride::None;
    float health = 100.0f;
    bool impaleable = true;  // arrows stick in the pawn
    float pushBackMultiplier = 1.0f;
    float armorDamageAbsorption = 0.0f;  // share of the damage that armour takes
    float stunLockDuration = 1.0f;
    bool canStunLock = true;

    // The remote robot-boss health for a robot boss, else the authored health.
    float GetHealth() const;
    void Describe(engine::Fields& f);
};

}  // namespace game

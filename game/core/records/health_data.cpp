#include "game/core/records/health_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

float HealthData::GetHealth() const {
    if (healthOverride == HealthOverride::RobotBoss) return GameConfig().enemyRobotBossHealth;
    return health;
}

void HealthData::Describe(engine::Fields& f) {
    f("healthOverride", healthOverride);
    f("health", health);
    f("impaleable", impaleable);
    f("pushBackMultiplier", pushBackMultiplier);
    f("armorDamageAbsorption", armorDamageAbsorption);
    f("stunLockDuration", stunLockDuration);
    f("canStunLock", canStunLock);
}

}  // namespace game

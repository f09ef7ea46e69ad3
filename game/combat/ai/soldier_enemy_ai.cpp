#include "game/combat/ai/soldier_enemy_ai.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SOLDIER_ENEMY_AI_REGISTERED =
    engine::ComponentTypes::Register<SoldierEnemyAI>("SoldierEnemyAI");
}

void SoldierEnemyAI::Alert(float lockDuration) {
    if (isAlert) return;
    HumanoidEnemyAI::Alert(lockDuration);
    HoldGroundOrApproach();
}

}  // namespace game

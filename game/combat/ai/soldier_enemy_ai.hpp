#pragma once
// The brain of ordinary humanoid soldiers, melee or ranged: alerted, a soldier with a gun
// and no approach distance holds ground and shoots; every other soldier closes in.
#include "game/combat/ai/humanoid_enemy_ai.hpp"

namespace game {

class SoldierEnemyAI : public HumanoidEnemyAI {
  public:
    void Alert(float lockDuration) override;
};

}  // namespace game

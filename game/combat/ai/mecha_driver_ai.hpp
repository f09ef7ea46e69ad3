#pragma once
// The brain of the mecha's driver: a soldier that becomes alert only once something has
// allowed it (CanBeAlerted, false at creation); until then damage alerts only its calm
// neighbours.
#include "game/combat/ai/humanoid_enemy_ai.hpp"

namespace game {

class MechaDriverAI : public HumanoidEnemyAI {
  public:
    bool CanBeAlerted = false;

    void Alert(float lockDuration) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game

#pragma once
// A turret's brain: once set up it holds the one detecting behaviour, which does nothing of
// its own; the turret's body does all of the aiming and firing.
#include "game/combat/ai/enemy_ai.hpp"

namespace game {

class TurretAI : public EnemyAI {
  public:
    void Activate() override;
};

}  // namespace game

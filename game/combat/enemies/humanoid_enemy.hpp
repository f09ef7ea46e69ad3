#pragma once
// A humanoid enemy: soldiers, throwers and the boss. It faces where it was placed and keeps
// its health bar on whichever skin it wears.
#include "engine/core/object.hpp"
#include "game/combat/enemies/enemy.hpp"

namespace game {

class HumanoidBody;
class HumanoidGraphics;
class PawnSkin;

class HumanoidEnemy : public Enemy {
  public:
    engine::Ref<HumanoidGraphics> humanoidGraphics;
    engine::Ref<HumanoidBody> humanoidBody;

    void Awake() override;
    // Re-parents the health bar under the new skin, so it follows the model.
    void OnSkinSet(PawnSkin* skin);
};

}  // namespace game

#pragma once
// The missile-chest game's combat controls: a tap fires the equipped weapon only at a closed
// chest, or at the enemy standing in one, while the running chest game has rockets left and
// lets chests open. Their touch ray reaches twice as far, across the row of chests.
#include "game/pawns/controls/combat_controls.hpp"

namespace game {

class IChestTarget;

class MissileChestCombatControls : public CombatControls {
  public:
    static constexpr float CHEST_ATTACK_DISTANCE = 30.0f;

    float RangedAttackDistance() const override { return CHEST_ATTACK_DISTANCE; }
    void OnTapped(TouchData& touch) override;

    // The chest a touch ray's target belongs to: the chest itself, or the chest around a hit
    // pawn's hitbox; none for anything else.
    static IChestTarget* ChestOf(IHitable* hitTarget);
};

}  // namespace game

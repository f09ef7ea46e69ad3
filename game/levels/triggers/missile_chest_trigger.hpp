#pragma once
// The volume at a missile-chest pattern that starts the chest game when the player enters.
#include "engine/core/object.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class MissileChest;

class MissileChestTrigger : public Trigger {
  public:
    engine::Ref<MissileChest> missileChest;

    void OnEnter(Pawn* pawn) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game

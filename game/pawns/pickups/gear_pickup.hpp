#pragma once
// A weapon lying in a level: its own record when authored, else the level's loot-box gear.
// It shows the gear's model and flies into the hand that will hold it; a weapon is stored in
// the player's inventory. Without a record (a level without loot-box gear) it shows nothing
// and entering it does nothing.
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/pawns/pickups/pickup.hpp"

namespace game {

class GearPickup : public Pickup {
  public:
    engine::Ref<engine::Transform> modelHolder;
    engine::AssetRef<GearData> customGearData;
    engine::Ref<GearData> gearData;
    bool isCustomGearData = false;

    void Awake() override { Setup(); }
    // Takes the record and shows its model; the level's loot-box gear becomes the player's
    // found gear.
    void Setup();
    // The current level has loot-box gear.
    bool IsAvailable() const override;
    void Enter(Pawn* pawn) override;

    void Describe(engine::Fields& f) override;

  protected:
    // A custom weapon is unlocked, equipped and saved; a loot-box weapon is equipped only when
    // it is of the kind in the player's hands.
    void OnCollected() override;
    engine::Transform* GetTargetAnimationTransform() override { return PlayerHandSocket(gearData.get()); }
};

}  // namespace game

#pragma once
// The weapon given back after a no-weapon zone: the zone hands it the record, it shows the
// model and stores the weapon, equipped when it is of the kind in the player's hands.
#include "engine/core/object.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/pawns/pickups/pickup.hpp"

namespace game {

class RevertGearPickup : public Pickup {
  public:
    engine::Ref<engine::Transform> modelHolder;
    engine::Ref<GearData> gearData;

    // Replaces whatever the holder shows with the gear's model.
    void Setup(GearData* data);
    // The current level has loot-box gear.
    bool IsAvailable() const override;

    void Describe(engine::Fields& f) override;

  protected:
    void OnCollected() override;
    engine::Transform* GetTargetAnimationTransform() override { return PlayerHandSocket(gearData.get()); }
};

}  // namespace game

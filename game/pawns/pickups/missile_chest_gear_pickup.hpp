#pragma once
// The rocket launcher won at the missile chest: the chest hands it the weapon record; it is
// stored and equipped without being saved.
#include "engine/core/object.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/pickups/pickup.hpp"

namespace game {

class MissileChestGearPickup : public Pickup {
  public:
    engine::Ref<engine::Transform> modelHolder;
    engine::Ref<RangedWeaponData> RocketWeapon;

    // Shows the weapon's model under the holder, beside whatever is there.
    void Setup(RangedWeaponData* rocketWeapon);

    void Describe(engine::Fields& f) override;

  protected:
    void OnCollected() override;
    engine::Transform* GetTargetAnimationTransform() override { return PlayerHandSocket(RocketWeapon.get()); }
};

}  // namespace game

#pragma once
// A shield in a pawn's hand: gear that is itself a hit target. Hits on it wear down its own
// health instead of the bearer's and knock the bearer back; at zero it breaks into its
// broken model, leaves the bearer's hand and is removed once its pieces have dissolved.
#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/gear/equipped_gear.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/fighting/i_held_shield.hpp"

namespace game {

class GibGroup;
class HitFlasher;

class EquippedShield : public EquippedGear, public IHeldShield {
  public:
    static constexpr float KNOCKBACK_LIFT = 0.35f;      // the push's fixed upward part
    static constexpr float KNOCKBACK_SPREAD = 15.0f;    // degrees either way about the up axis
    static constexpr float KNOCKBACK_DURATION = 0.5f;   // seconds the bearer's speed limit is off
    static constexpr float HIT_SOUND_DISTANCE = 20.0f;  // metres from the camera
    static constexpr float BROKEN_STAY_WITHOUT_GIBS = 1.0f;

    float health = 0.0f;
    engine::Ref<engine::SceneObject> normalContent;
    engine::Ref<engine::SceneObject> destroyedContent;
    engine::Ref<GibGroup> gibGroup;
    engine::Ref<HitFlasher> flasher;
    engine::Ref<ShieldData> shieldData;  // set by Setup

    void Setup(Pawn* owner, GearData* data) override;
    Pawn* Bearer() const override { return ownerPawn.get(); }
    // Ignored while the bearer is dead or when the bearer itself hit it; a projectile's hit
    // is told as a shot hit.
    void Hit(HitParams hit) override;
    void Break();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence BreakSequence();
    void HitSound(DamageType type) const;
    void KnockBack(const engine::Vector3& force) const;
    bool breaking_ = false;
};

}  // namespace game

#pragma once
// The gun in a pawn's hand: every ranged attack ends in Shoot. A record with a fire pattern
// plays it as a routine of fire, pause and reload pieces, each timed piece locking the
// owner's combat for its length; without one a single volley goes at once. A volley makes
// its projectiles at the muzzle with a yaw and pitch spread.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/gear/equipped_weapon.hpp"
#include "game/combat/gear/returning_harpoon_data.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"
#include "game/core/records/projectile_fire_data.hpp"
#include "game/pawns/fighting/i_held_ranged_weapon.hpp"

namespace game {

class EquippedRangedWeapon : public EquippedWeapon, public virtual IHeldRangedWeapon {
  public:
    using FireDataValues = ProjectileFireData::FireDataValues;
    static constexpr float CASING_LIFETIME_MIN = 1.0f;
    static constexpr float CASING_LIFETIME_MAX = 1.5f;
    static constexpr float CASING_MAX_ANGULAR_VELOCITY = 12.0f;

    engine::Ref<engine::SceneObject> ammoIndicator;  // hidden for a reload's length
    engine::Ref<engine::Transform> projectilePoint;  // the muzzle
    bool normalizedShootingAnimation = false;
    bool ejectCasings = false;
    std::vector<engine::Ref<engine::Transform>> casingEjectionPoints;
    engine::Vector3 castingVelocityOffset{0.0f};  // in each point's axes
    engine::AssetRef<engine::SceneObject> casingPrefab;
    std::vector<engine::Ref<engine::ParticleSystem>> shootParticleEffects;
    std::vector<engine::Ref<engine::ParticleSystem>> patternParticleEffects;
    std::vector<engine::Ref<engine::ParticleSystem>> idleParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> brokenParticles;
    engine::AssetRef<CameraShakeImpactData> shootShakeData;  // a player's volley shakes the camera
    engine::AssetRef<SoundData> reloadSound;                 // the pawn animator's reload event plays it
    engine::Ref<ReturningHarpoonData> harpoonData;           // the rope of a harpoon gun
    engine::Ref<RangedWeaponData> rangedWeaponData;          // set by Setup
    FireDataValues fireDataValues;                           // the owner's shot values, chosen by Setup
    engine::SequenceHandle patternRoutine;
    engine::SequenceHandle reloadRoutine;

    void Setup(Pawn* owner, GearData* data) override;
    RangedWeaponData* RangedRecord() const override { return rangedWeaponData.get(); }
    const SoundData* ReloadSound() const override { return reloadSound.get(); }
    // Stops a running pattern; starts the record's pattern and returns its handle, or fires
    // one volley at once and returns the null handle.
    engine::SequenceHandle Shoot(engine::Vector3 targetPoint, Pawn* targetPawn, bool safeAttack) override;
    engine::Sequence ShootSequence(engine::Vector3 targetPoint, engine::Ref<Pawn> targetPawn,
                                   bool safeAttack);
    // One volley; a safe shot deals no damage.
    void ExecuteShot(engine::Vector3 targetPoint, Pawn* targetPawn, const FireDataValues& fireData,
                     bool safeShot, bool executeShootAnimation);
    void ExecuteShot(engine::Vector3 targetPoint, Pawn* targetPawn, bool safeShot,
                     bool executeShootAnimation);
    // Hides the ammo indicator for the delay.
    void Reload(float delay);
    // The animated reload, then the owner's combat lock is released; a melee-equipped owner
    // is released at once, and so is the owner of a gun destroyed before the reload ends.
    void AnimatorReload(float delay);
    void OnDestroy() override;
    // The speed of the model's shoot animation: one over the first fire piece's length; 1
    // without a pattern, a fire piece or a positive length.
    float ShootAnimationSpeed() const;

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence ReloadSequence(float delay);
    engine::Sequence AnimatorReloadSequence(float delay);
    void LockOwnerCombat(float duration);
    void UnlockOwnerCombat();
    void PlayShotAnimations(bool executeShootAnimation);
    void EjectCasings();

    bool releasesOwnerAfterReload_ = false;
};

}  // namespace game

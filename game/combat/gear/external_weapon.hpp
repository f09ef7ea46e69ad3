#pragma once
// A mounted gun placed in the level. At a hold-ground spot the player walks onto its standing
// point, takes the grips with both hands and aims it with the aim controls; the gun itself
// fires like any gun in the hands. Its pivot follows the aim point within a cone around the
// gun's own forward axis. Leaving it returns the player to its own gun and controls.
#include <memory>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/records/weapon_data.hpp"

namespace game {

class AimCombatControls;
class PawnIKGroup;
class Player;
class PlayerBody;
class PlayerControls;

class ExternalWeapon : public EquippedRangedWeapon {
  public:
    static constexpr float ARRIVAL_DISTANCE = 0.1f;  // metres, heights ignored
    static constexpr float WALK_SPEED = 5.0f;        // metres per second of physics time
    static constexpr float LOOK_AHEAD = 5.0f;        // the body faces this far ahead of the gun
    static constexpr float GRIP_FADE_IN = 0.2f;
    static constexpr float FIELD_OF_VIEW_BLEND = 0.2f;
    static constexpr float DISMOUNT_PAUSE = 0.5f;
    static constexpr float GRIP_FADE_OUT = 0.5f;

    // Authored per placement.
    engine::AssetRef<RangedWeaponData> externalWeaponData;  // the gun's record in the player's hands
    engine::Ref<engine::Transform> playerPoint;             // where the player stands while mounted
    engine::Ref<engine::Transform> turretPivot;             // the part that turns to aim
    engine::Ref<engine::Transform> leftArmIKPoint;          // the grips
    engine::Ref<engine::Transform> rightArmIKPoint;
    float aimAngleMax = 60.0f;  // degrees either side of the gun's forward axis
    float aimDamping = 12.0f;   // turning rate of the pivot
    float fieldOfView = 103.0f;
    engine::AssetRef<SoundData> mountWeapon;
    engine::AssetRef<SoundData> unmountWeapon;

    bool active = false;  // mounted and aiming
    engine::Ref<Player> player;
    engine::Ref<PlayerBody> playerBody;
    engine::Ref<engine::Transform> playerTrans;
    engine::Ref<PawnIKGroup> playerIKGroup;
    engine::Ref<PlayerControls> playerControls;
    std::weak_ptr<AimCombatControls> aimCombatControls;

    // The ranged weapon's set-up, as the mounted kind.
    void Setup(Pawn* owner, GearData* data) override;
    // Mounts the player unless it is mounted, or on its way on or off.
    void Activate();
    // Dismounts the player; asked during the mount, it runs as soon as the mount ends.
    void Deactivate();
    // True from Activate until the player has taken the grips.
    bool Mounting() const { return mounting_; }
    bool Dismounting() const { return dismounting_; }

    // Turns the pivot toward the aim point each frame while mounted.
    engine::Sequence ActiveSequence();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence MountSequence();
    engine::Sequence DismountSequence();
    void LockPlayerCombat();
    void UnlockPlayerCombat();
    void SetPlayerBodyKinematic(bool kinematic);

    bool mounting_ = false;
    bool dismounting_ = false;
    bool dismountWhenMounted_ = false;
};

}  // namespace game

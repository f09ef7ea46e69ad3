#include "game/combat/gear/external_weapon.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/controls/aim_combat_controls.hpp"
#include "game/pawns/controls/controls_base.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/physics/player_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EXTERNAL_WEAPON_REGISTERED =
    engine::ComponentTypes::Register<ExternalWeapon>("ExternalWeapon");

FirstPersonCamera* FirstPerson() {
    return CameraSystem::I ? CameraSystem::I->FirstPerson() : nullptr;
}

PawnIKGroup* IKGroupOf(const Player& player) {
    const auto* graphics = dynamic_cast<const HumanoidGraphics*>(player.graphics.get());
    const HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    const PawnRig* rig = skin ? skin->rig.get() : nullptr;
    return rig ? rig->ikGroup.get() : nullptr;
}

float HorizontalSqrDistance(engine::Vector3 a, engine::Vector3 b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

void SetArmsEnabled(PawnIKGroup& ik, bool enabled) {
    if (ik.leftArm.enabled) ik.leftArm.value.enabled = enabled;
    if (ik.rightArm.enabled) ik.rightArm.value.enabled = enabled;
}
}  // namespace

void ExternalWeapon::Setup(Pawn* owner, GearData* data) {
    EquippedRangedWeapon::Setup(owner, data);
    type = CombatType::External;
}

void ExternalWeapon::Activate() {
    // A second mount would walk and lock the player alongside the first; one during the
    // dismount would be undone by its end.
    if (active || mounting_ || dismounting_) return;
    mounting_ = true;
    dismountWhenMounted_ = false;
    // Refused on an inactive gun: nothing is mounting then.
    if (!StartSequence(MountSequence())) mounting_ = false;
}

void ExternalWeapon::Deactivate() {
    if (mounting_) {
        // The hold ground may end before the player got there (its waves spawned nothing):
        // leaving now would strand the player with its controls off, so it leaves once on.
        dismountWhenMounted_ = true;
        return;
    }
    if (!active || dismounting_) return;
    dismounting_ = true;
    if (!StartSequence(DismountSequence())) dismounting_ = false;
}

void ExternalWeapon::LockPlayerCombat() {
    if (player && player->combat) player->combat->locker.Lock();
}

void ExternalWeapon::UnlockPlayerCombat() {
    if (player && player->combat) player->combat->locker.Unlock();
}

void ExternalWeapon::SetPlayerBodyKinematic(bool kinematic) {
    PlayerBody* standing = playerBody.get();
    if (!standing) return;
    standing->isDynamic = !kinematic;
    if (engine::Rigidbody* rigid = standing->rigidbody.get()) rigid->SetKinematic(kinematic);
}

engine::Sequence ExternalWeapon::MountSequence() {
    Sound::PlaySound(mountWeapon.get(), gameObject(), true);
    player = Player::I;
    Player* mounted = player.get();
    if (!mounted) {
        mounting_ = false;
        co_return;
    }
    playerBody = mounted->playerBody;
    playerTrans = mounted->transform();
    playerIKGroup = IKGroupOf(*mounted);
    playerControls = mounted->controls;
    if (playerControls) playerControls->SetControlType(PlayerControls::ControlType::Disabled);
    if (PlayerCombatSystem* combat = mounted->playerCombat.get()) {
        engine::Ref<ExternalWeapon> self(this);
        engine::Ref<Player> owner = player;
        combat->SetCombatMode(
            CombatType::External, true, false,
            [self, owner] {
                if (self && owner && owner->inventory)
                    owner->inventory->EquipExternalWeapon(self.get(), self->externalWeaponData.get());
            },
            false);
    }
    LockPlayerCombat();
    SetPlayerBodyKinematic(true);

    while (true) {
        engine::Transform* walker = playerTrans.get();
        const engine::Transform* standPoint = playerPoint.get();
        if (!walker || !standPoint) break;
        const engine::Vector3 goal = standPoint->position();
        if (HorizontalSqrDistance(walker->position(), goal) <= ARRIVAL_DISTANCE * ARRIVAL_DISTANCE) break;
        walker->SetPosition(
            engine::math::MoveTowards(walker->position(), goal, WALK_SPEED * engine::Time::fixedDeltaTime()));
        co_yield engine::WaitForFixedUpdate{};
    }

    if (PawnRotator* turner = player ? player->rotator.get() : nullptr) {
        turner->LookAt(transform()->position() + transform()->forward() * LOOK_AHEAD);
    }
    if (PawnIKGroup* ik = playerIKGroup.get()) {
        if (ik->leftArm.enabled) ik->leftArm.value.ik.target = leftArmIKPoint;
        if (ik->rightArm.enabled) ik->rightArm.value.ik.target = rightArmIKPoint;
        SetArmsEnabled(*ik, true);
        ik->ToggleLeftArmIK(true, GRIP_FADE_IN);
        ik->ToggleRightArmIK(true, GRIP_FADE_IN);
    }
    co_yield engine::WaitForSeconds(GRIP_FADE_IN);

    if (FirstPersonCamera* camera = FirstPerson()) camera->SetFieldOfView(fieldOfView, FIELD_OF_VIEW_BLEND);
    if (PlayerControls* controls = playerControls.get(); controls && controls->controlScheme) {
        controls->controlScheme->SetCombatControls(CombatControlsType::Aim, false);
        aimCombatControls =
            std::dynamic_pointer_cast<AimCombatControls>(controls->controlScheme->combatControls);
    }
    UnlockPlayerCombat();
    mounting_ = false;
    active = true;
    StartSequence(ActiveSequence());
    if (dismountWhenMounted_) {
        dismountWhenMounted_ = false;
        Deactivate();
    }
}

engine::Sequence ExternalWeapon::ActiveSequence() {
    while (active) {
        const std::shared_ptr<AimCombatControls> aim = aimCombatControls.lock();
        const engine::Vector3 target = aim ? aim->TargetPosition() : engine::Vector3(0.0f);
        if (turretPivot && target != engine::Vector3(0.0f)) {
            const engine::Vector3 forward = transform()->forward();
            const engine::Vector3 direction = target - turretPivot->position();
            const engine::Quaternion aimRotation = engine::math::LookRotation(direction);
            const float angle = engine::math::Angle(direction, forward);
            if (angle > aimAngleMax) {
                // Clamped onto the cone's edge at once.
                turretPivot->SetRotation(engine::math::Slerp(engine::math::LookRotation(forward), aimRotation,
                                                             aimAngleMax / angle));
            } else {
                turretPivot->SetRotation(engine::math::Slerp(turretPivot->rotation(), aimRotation,
                                                             aimDamping * engine::Time::fixedDeltaTime()));
            }
        }
        co_yield nullptr;
    }
}

engine::Sequence ExternalWeapon::DismountSequence() {
    active = false;
    LockPlayerCombat();
    co_yield engine::WaitForSeconds(DISMOUNT_PAUSE);

    if (FirstPersonCamera* camera = FirstPerson()) camera->ResetFieldOfView(FIELD_OF_VIEW_BLEND);
    if (PawnIKGroup* ik = playerIKGroup.get()) {
        ik->ToggleLeftArmIK(false, GRIP_FADE_OUT);
        ik->ToggleRightArmIK(false, GRIP_FADE_OUT);
    }
    co_yield engine::WaitForSeconds(GRIP_FADE_OUT);

    if (PawnIKGroup* ik = playerIKGroup.get()) SetArmsEnabled(*ik, false);
    if (PlayerControls* controls = playerControls.get()) {
        controls->SetDefaultControlType();
        if (controls->controlScheme)
            controls->controlScheme->SetCombatControls(CombatControlsType::Tap, false);
    }
    aimCombatControls.reset();
    LockPlayerCombat();
    if (PlayerCombatSystem* combat = player ? player->playerCombat.get() : nullptr) {
        engine::Ref<ExternalWeapon> self(this);
        combat->SetCombatMode(
            CombatType::Ranged, true, false,
            [self] {
                if (self) self->UnlockPlayerCombat();
            },
            false);
    }
    SetPlayerBodyKinematic(false);
    Sound::PlaySound(unmountWeapon.get(), gameObject(), true);
    dismounting_ = false;
}

void ExternalWeapon::Describe(engine::Fields& f) {
    EquippedRangedWeapon::Describe(f);
    f("externalWeaponData", externalWeaponData);
    f("playerPoint", playerPoint);
    f("turretPivot", turretPivot);
    f("leftArmIKPoint", leftArmIKPoint);
    f("rightArmIKPoint", rightArmIKPoint);
    f("aimAngleMax", aimAngleMax);
    f("aimDamping", aimDamping);
    f("fieldOfView", fieldOfView);
    f("mountWeapon", mountWeapon);
    f("unmountWeapon", unmountWeapon);
}

}  // namespace game

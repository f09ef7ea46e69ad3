#include "game/pawns/controls/combat_controls.hpp"

#include <vector>

#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/controls/controls_base.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/controls/touch_data.hpp"
#include "game/pawns/fighting/i_held_shield.hpp"
#include "game/pawns/fighting/i_held_weapon.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/player/player_graphics.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

namespace {
const engine::AnimationCurve& WeaponReadjustCurve() {
    return AssetManager::I ? AssetManager::I->Curves().weaponReadjust : Curves::smooth;
}

engine::Transform* AimingArmBone(const Player& player) {
    const auto* graphics = dynamic_cast<const HumanoidGraphics*>(player.graphics.get());
    const HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    const PawnRig* rig = skin ? skin->rig.get() : nullptr;
    if (!rig) return nullptr;
    const PawnData* data = player.data.get();
    const bool righty = data && data->handedness == HandednessType::Righty;
    const auto& arm = righty ? rig->bones.rightArm : rig->bones.leftArm;
    if (arm.size() <= CombatControls::AIMING_ARM_BONE) return nullptr;
    return arm[CombatControls::AIMING_ARM_BONE].get();
}

bool HangsOnLedge(const Player& player) {
    const PlayerLedgeSystem* ledges = PlayerTraversalSystem::LedgeSystemOf(&player);
    return ledges && ledges->grabbing;
}
}  // namespace

void CombatControls::Setup(ControlsBase* owner) {
    controlsBase = owner;
    player = owner->player;
}

IControlsScreen* CombatControls::Screen() const {
    const PlayerControls* controls = controlsBase ? controlsBase->controls : nullptr;
    return controls ? controls->screen.get() : nullptr;
}

FirstPersonCamera* CombatControls::FirstPerson() {
    return CameraSystem::I ? CameraSystem::I->FirstPerson() : nullptr;
}

void CombatControls::Attack(engine::Vector3 attackPoint) {
    Player* owner = player.get();
    const PawnInventory* inventory = owner ? owner->inventory.get() : nullptr;
    const IHeldWeapon* weapon = inventory ? inventory->WeaponInUse<IHeldWeapon>() : nullptr;
    if (!weapon) return;
    switch (weapon->WeaponType()) {
        case CombatType::Ranged:
        case CombatType::External: {
            engine::SequenceRunner& routines = engine::Engine::Current().routines();
            if (attackRoutine_) routines.Stop(attackRoutine_);
            attackRoutine_ = routines.Start(AttackSequence(player, attackPoint), owner,
                                            engine::SequencePhase::Frame, owner);
            break;
        }
        case CombatType::Melee:
            MeleeAttack();
            break;
        case CombatType::None:
            break;
    }
}

void CombatControls::MeleeAttack() {
    PawnCombatSystem* combat = player ? player->combat.get() : nullptr;
    if (!combat || HangsOnLedge(*player)) return;
    if (combat->locker.locked()) {
        combat->BufferMeleeAttack();
        return;
    }
    combat->MeleeAttack(nullptr);
}

CombatControls::AttackData CombatControls::GetAttackDataUnderTouch(const TouchData& touch) const {
    AttackData data;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return data;
    const engine::Ray ray = camera->ScreenPointToRay(touch.pixelPosition);
    const engine::Vector3 direction = engine::math::Normalize(ray.direction);
    const float reach = RangedAttackDistance();
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(ray.origin, direction, reach, SharedLayers().hitables);
    const engine::Collider* collider = hit ? hit->collider.get() : nullptr;
    if (!collider) {
        data.point = ray.origin + direction * reach;
        return data;
    }
    data.point = hit->point;
    const engine::Rigidbody* body = collider->attachedRigidbody();
    if (auto* shield = body ? body->gameObject()->GetComponent<IHeldShield>() : nullptr) {
        data.pawnHit = true;
        data.pawn = shield->Bearer();
        data.hitTarget = shield;
        return data;
    }
    if (auto* hitbox = collider->GetComponent<PawnHitbox>()) {
        const PawnHitboxGroup* group = hitbox->group.get();
        const PawnHealth* health = group ? group->pawnHealth.get() : nullptr;
        data.pawnHit = true;
        data.pawn = health ? health->pawn.get() : nullptr;
        data.hitTarget = hitbox;
        return data;
    }
    const std::vector<IHitable*> targets = IHitable::Of(*collider);
    data.hitTarget = targets.empty() ? nullptr : targets.front();
    return data;
}

engine::Sequence CombatControls::AttackSequence(engine::Ref<Player> player, engine::Vector3 attackPoint) {
    auto* graphics = player ? dynamic_cast<PlayerGraphics*>(player->graphics.get()) : nullptr;
    const engine::Transform* arm = player ? AimingArmBone(*player) : nullptr;
    if (graphics && arm) {
        const FirstPersonCamera* camera = FirstPerson();
        const float pitch = camera ? camera->pitch : 0.0f;
        const float yaw = engine::math::EulerAngles(player->transform()->rotation()).y;
        graphics->handAimRotationOffset = engine::math::LookRotation(attackPoint - arm->position()) *
                                          engine::math::Euler(-pitch, -yaw, 0.0f);
    }
    PawnCombatSystem* combat = player ? player->combat.get() : nullptr;
    if (combat && !combat->locker.locked()) combat->RangedAttack(attackPoint, nullptr, false);

    float t = 0.0f;
    while (t < HAND_AIM_HOLD) {
        co_yield nullptr;
        t += engine::Time::deltaTime();
    }
    graphics = player ? dynamic_cast<PlayerGraphics*>(player->graphics.get()) : nullptr;
    if (!graphics) co_return;
    const engine::Quaternion from = graphics->handAimRotationOffset;
    t = 0.0f;
    while (t < 1.0f) {
        t += HAND_RETURN_SPEED * engine::Time::deltaTime();
        graphics = player ? dynamic_cast<PlayerGraphics*>(player->graphics.get()) : nullptr;
        if (!graphics) co_return;
        graphics->handAimRotationOffset =
            engine::math::SlerpUnclamped(from, engine::math::Identity, WeaponReadjustCurve().Evaluate(t));
        if (t < 1.0f) co_yield nullptr;
    }
}

}  // namespace game

#include "game/combat/turrets/turret_body.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/turrets/turret.hpp"
#include "game/combat/turrets/turret_graphics.hpp"
#include "game/combat/turrets/turret_skin.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TURRET_BODY_REGISTERED =
    engine::ComponentTypes::Register<TurretBody>("TurretBody");

constexpr const char* ACTIVE_STATE = "Active";
constexpr const char* RELOAD_STATE = "Reload";

engine::Vector3 TargetPoint(const Pawn& target) {
    const PawnSkin* skin = target.graphics ? target.graphics->skinInstance.get() : nullptr;
    return skin ? skin->GetDynamicLookAtPoint() : target.transform()->position();
}

// The player targets this turret, or rides a zipline and shoots whatever it faces.
bool PlayerInvitesFire(const Pawn& self) {
    const Player* player = Player::I;
    if (!player) return false;
    const PawnDetector* detector = player->detector.get();
    if (detector && detector->targetPawn.get() == &self) return true;
    return player->traversal && player->traversal->type == TraversalType::Zipline;
}

bool InState(const engine::Animator* anim, const char* state) {
    return anim && anim->GetCurrentAnimatorStateInfo(0).IsName(state);
}
}  // namespace

void TurretBody::Setup(Pawn* owner) {
    turret = dynamic_cast<Turret*>(owner);
    PawnBody::Setup(owner);
}

TurretSkin* TurretBody::Skin() const {
    const Turret* owner = turret.get();
    const TurretGraphics* graphics = owner ? owner->graphics.get() : nullptr;
    return graphics ? graphics->skin.get() : nullptr;
}

engine::Vector3 TurretBody::BaseAxis(const TurretSkin& skin) const {
    return aimingType == AimingType::Upwards ? skin.transform()->up() : skin.transform()->forward();
}

void TurretBody::Start() {
    if (TurretSkin* skin = Skin(); skin && skin->head) {
        skin->head->SetRotation(engine::math::LookRotation(BaseAxis(*skin)));
    }
    if (!activatedByDefault) return;
    activated = true;
    if (TurretSkin* skin = Skin(); skin && skin->anim) skin->anim->SetTrigger(AnimHash::ACTIVATED);
}

void TurretBody::OnFixedUpdate() {
    PawnBody::OnFixedUpdate();
    const Turret* owner = turret.get();
    if (!owner || !GameManager::I || GameManager::I->gameState != GameState::Gameplay) return;
    if (!owner->health || !owner->health->isAlive) return;
    const PawnDetector* detector = owner->detector.get();
    const Pawn* target = detector ? detector->nearestPawn.get() : nullptr;
    if (!target || target->type != PawnType::Player) {
        Sleep();
        return;
    }
    if (!activated) {
        Activate();
        return;
    }
    if (reloading) return;
    active = true;
    TurretSkin* skin = Skin();
    engine::Transform* head = skin ? skin->head.get() : nullptr;
    if (!head) return;
    const engine::Vector3 v = TargetPoint(*target) - head->position();
    const engine::Vector3 base = BaseAxis(*skin);
    engine::Quaternion aim = engine::math::LookRotation(v);
    const float a = engine::math::Angle(v, base);
    if (a > aimAngleMax) {
        aim = engine::math::Slerp(engine::math::LookRotation(base), aim, aimAngleMax / a);
    } else {
        TryShoot(*skin, v);
    }
    head->SetRotation(
        engine::math::Slerp(head->rotation(), aim, aimDamping * engine::Time::fixedDeltaTime()));
}

void TurretBody::Sleep() {
    if (!active) return;
    active = false;
    if (const Turret* owner = turret.get())
        owner->PlaySound(&SoundManager::TurretSounds::turretSleep, SLEEP_EARSHOT);
}

void TurretBody::TryShoot(TurretSkin& skin, engine::Vector3 v) {
    const float now = engine::Time::time();
    engine::Transform& head = *skin.head;
    if (now <= lastFireTime + fireRate || engine::math::Angle(v, head.forward()) > fireAngleMax) return;
    if (!turret || !PlayerInvitesFire(*turret)) return;
    ++roundsShot;
    lastFireTime = now + fireRate;
    if (EquippedRangedWeapon* gun = skin.equippedWeapon.get()) {
        gun->Shoot(head.position() + head.forward() * engine::math::Magnitude(v), nullptr, false);
    }
    if (roundsShot >= clipSize) Reload();
}

void TurretBody::Activate() {
    if (activated || activating) return;
    if (const Turret* owner = turret.get()) {
        owner->PlaySound(&SoundManager::TurretSounds::turretActivate, ACTIVATE_EARSHOT);
    }
    activating = true;
    StartSequence(ActivateSequence());
}

engine::Sequence TurretBody::ActivateSequence() {
    TurretSkin* skin = Skin();
    engine::Ref<engine::Animator> anim = skin ? skin->anim.get() : nullptr;
    if (anim) {
        anim->SetTrigger(AnimHash::ACTIVATE);
        co_yield engine::WaitUntil([&anim] { return !anim || InState(anim.get(), ACTIVE_STATE); });
    }
    activating = false;
    activated = true;
}

void TurretBody::Reload() {
    if (reloading) return;
    reloading = true;
    StartSequence(ReloadSequence());
}

engine::Sequence TurretBody::ReloadSequence() {
    TurretSkin* skin = Skin();
    engine::Ref<engine::Animator> anim = skin ? skin->anim.get() : nullptr;
    if (anim) {
        anim->SetBool(AnimHash::RELOADING, true);
        co_yield engine::WaitUntil([&anim] { return !anim || InState(anim.get(), RELOAD_STATE); });
        if (const Turret* owner = turret.get()) {
            owner->PlaySound(&SoundManager::TurretSounds::turretReloading, RELOAD_EARSHOT);
        }
        if (anim) co_yield engine::WaitForSeconds(anim->GetCurrentAnimatorStateInfo(0).length);
        if (anim) anim->SetBool(AnimHash::RELOADING, false);
    }
    const Turret* owner = turret.get();
    if (owner && owner->health && owner->health->isAlive) {
        owner->PlaySound(&SoundManager::TurretSounds::turretReloadingFinish, RELOAD_EARSHOT);
    }
    reloading = false;
    roundsShot = 0;
}

void TurretBody::Describe(engine::Fields& f) {
    PawnBody::Describe(f);
    f("aimingType", aimingType);
    f("aimAngleMax", aimAngleMax);
    f("aimDamping", aimDamping);
    f("activatedByDefault", activatedByDefault);
    f("clipSize", clipSize);
    f("fireRate", fireRate);
    f("fireAngleMax", fireAngleMax);
}

}  // namespace game

#include "game/pawns/fighting/player_combat_system.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/i_held_weapon.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/camera_shaker.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_COMBAT_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<PlayerCombatSystem>("PlayerCombatSystem");

engine::Animator* AnimatorOf(const Pawn* pawn) {
    auto* graphics = pawn ? dynamic_cast<HumanoidGraphics*>(pawn->graphics.get()) : nullptr;
    PawnRig* rig = graphics && graphics->skin ? graphics->skin->rig.get() : nullptr;
    return rig ? rig->anim.get() : nullptr;
}
}  // namespace

void PlayerCombatSystem::Setup(Pawn* owner) {
    PawnCombatSystem::Setup(owner);
    player = dynamic_cast<Player*>(owner);
}

void PlayerCombatSystem::SetAllowedCombatSwitchTime(float time) {
    allowedCombatModeSwitchTime = time;
}

void PlayerCombatSystem::SetCombatMode(CombatType combatMode, bool force, bool firstEquipTime,
                                       std::function<void()> onWeaponSwitch, bool dissolveEquipped) {
    const float now = engine::Time::time();
    if (!force) {
        if (now < allowedCombatModeSwitchTime) return;
        if (!firstEquipTime) {
            const PawnInventory* inventory = pawn ? pawn->inventory.get() : nullptr;
            if (combatMode == CombatType::Ranged && !(inventory && inventory->storedRangedWeapon)) return;
            if (combatMode == CombatType::Melee && !(inventory && inventory->storedMeleeWeapon)) return;
            if (attacking || locker.locked() || combatMode == mode) return;
        }
    }
    mode = combatMode;
    allowedCombatModeSwitchTime = now + COMBAT_MODE_SWITCH_COOLDOWN;
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (switchWeapons_) routines.Stop(switchWeapons_);
    // On this system, not the pawn as PawnCombatSystem::StartRoutine hosts them.
    switchWeapons_ = engine::Component::StartRoutine(
        SwitchWeaponsSequence(combatMode, firstEquipTime, std::move(onWeaponSwitch), dissolveEquipped));
    onCombatModeSet(combatMode);
}

PawnCombatSystem::MeleeHitResult PlayerCombatSystem::ExecuteMeleeHit(const MeleeActionData& move) {
    const MeleeHitResult result = PawnCombatSystem::ExecuteMeleeHit(move);
    const auto& shake = move.playerData.shake;
    CameraShaker* shaker = CameraSystem::I ? CameraSystem::I->Shaker() : nullptr;
    if (result.hitSomething && result.hitPawn && shake.enabled && shake.value && shaker) {
        shaker->Shake(shake.value.get(), 1.0f);
    }
    return result;
}

engine::Sequence PlayerCombatSystem::SwitchWeaponsSequence(CombatType combatMode, bool firstEquipTime,
                                                           std::function<void()> onWeaponSwitch,
                                                           bool dissolveEquipped) {
    PawnInventory* inventory = pawn ? pawn->inventory.get() : nullptr;
    const IHeldWeapon* current = inventory ? inventory->currentlyEquippedWeapon.get() : nullptr;
    const bool inGameplay = GameManager::I && GameManager::I->gameState == GameState::Gameplay;
    if (!inGameplay || !current || current->WeaponType() == CombatType::External) {
        co_yield nullptr;
    } else {
        if (dissolveEquipped && current->WeaponType() == CombatType::Ranged &&
            inventory->equippedRangedWeapon) {
            engine::Sequence dissolve = WeaponDissolveSequence();
            co_yield std::move(dissolve);
        }
        if (engine::Animator* animator = AnimatorOf(pawn.get()))
            animator->SetTrigger(AnimHash::HOLSTER_WEAPON);
        co_yield engine::WaitForSeconds(HOLSTER_TIME);
    }
    if (combatMode == CombatType::External || combatMode == CombatType::None) {
        if (engine::Animator* animator = AnimatorOf(pawn.get())) animator->SetInteger(AnimHash::WEAPON_ID, 0);
    }
    inventory = pawn ? pawn->inventory.get() : nullptr;
    if (inventory && combatMode == CombatType::Ranged) {
        inventory->EquipGear(inventory->storedRangedWeapon.get(), true, false, firstEquipTime);
    } else if (inventory && combatMode == CombatType::Melee) {
        inventory->EquipGear(inventory->storedMeleeWeapon.get(), true, false, firstEquipTime);
    }
    if (onWeaponSwitch) onWeaponSwitch();
}

engine::Sequence PlayerCombatSystem::WeaponDissolveSequence() {
    engine::Ref<PlayerControls> controls = player ? player->controls : nullptr;
    const PlayerControls::ControlType rememberedType =
        controls ? controls.get()->currentControlType : PlayerControls::ControlType::Freeform;
    std::weak_ptr<ControlsBase> disabledScheme;
    if (PlayerControls* live = controls.get()) {
        live->SetControlType(PlayerControls::ControlType::Disabled);
        disabledScheme = live->controlScheme;
    }
    locker.Lock(DISSOLVE_LOCK_TIME);
    if (engine::Animator* animator = AnimatorOf(pawn.get())) {
        animator->SetInteger(AnimHash::WEAPON_ID, 1);
        animator->SetTrigger(AnimHash::DRAW_INSPECT_WEAPON);
        animator->SetFloat(AnimHash::INSPECT_SPEED, INSPECT_DRAW_SPEED);
    }
    co_yield engine::WaitForSeconds(INSPECT_DRAW_TIME);
    if (engine::Animator* animator = AnimatorOf(pawn.get())) {
        animator->SetFloat(AnimHash::INSPECT_SPEED, INSPECT_DISSOLVE_SPEED);
    }
    PawnInventory* inventory = pawn ? pawn->inventory.get() : nullptr;
    PawnSkin* skin = pawn && pawn->graphics ? pawn->graphics->skinInstance.get() : nullptr;
    if (skin && inventory && inventory->equippedRangedWeapon) {
        engine::Sequence dissolve = skin->DissolveGearSequence(inventory->equippedRangedWeapon);
        co_yield std::move(dissolve);
    }
    if (engine::Animator* animator = AnimatorOf(pawn.get()))
        animator->SetFloat(AnimHash::INSPECT_SPEED, 1.0f);
    // A death or a scheme set meanwhile (a mounted gun, the missile chest) wins over the
    // remembered type.
    const PawnHealth* health = pawn ? pawn->health.get() : nullptr;
    const bool dead = health && !health->isAlive;
    const std::shared_ptr<ControlsBase> scheme = disabledScheme.lock();
    PlayerControls* live = controls.get();
    if (live && !dead && scheme && live->controlScheme == scheme) live->SetControlType(rememberedType);
}

}  // namespace game

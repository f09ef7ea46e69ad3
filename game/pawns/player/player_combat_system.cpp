#include "game/pawns/player/player_combat_system.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/combat/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_COMBAT_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<PlayerCombatSystem>("PlayerCombatSystem");
}  // namespace

void PlayerCombatSystem::SetCombatMode(CombatType combatMode, bool force, bool firstEquipTime) {
    const float now = engine::Time::time();
    const Pawn* owner = pawn.get();
    const PawnInventory* inventory = owner ? owner->inventory.get() : nullptr;
    if (!owner || !inventory) return;
    if (!force && now < allowedCombatModeSwitchTime) return;
    if (!firstEquipTime) {
        if (combatMode == CombatType::Ranged && !inventory->storedRangedWeapon) return;
        if (combatMode == CombatType::Melee && !inventory->storedMeleeWeapon) return;
        if (attacking || locker.locked() || combatMode == mode) return;
    }
    mode = combatMode;
    allowedCombatModeSwitchTime = now + SWITCH_COOLDOWN;
    engine::Engine& engine = engine::Engine::Current();
    if (switchRoutine_) engine.routines().Stop(switchRoutine_);
    switchRoutine_ = engine.routines().Start(SwitchWeaponsSequence(combatMode), this);
}

namespace {
engine::Animator* AnimatorOf(const HumanoidGraphics* graphics) {
    const HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    const PawnRig* rig = skin ? skin->rig.get() : nullptr;
    return rig ? rig->anim.get() : nullptr;
}
}  // namespace

engine::Sequence PlayerCombatSystem::SwitchWeaponsSequence(CombatType combatMode) {
    const PawnInventory* inventory = pawn ? pawn->inventory.get() : nullptr;
    const WeaponData* held = inventory ? inventory->HeldWeapon() : nullptr;
    const bool inGameplay = GameManager::I && GameManager::I->gameState == GameState::Gameplay;
    if (!inGameplay || !held || held->GetType() == CombatType::External) {
        co_yield nullptr;
    } else {
        if (engine::Animator* animator = AnimatorOf(graphics.get()))
            animator->SetTrigger(AnimHash::HOLSTER_WEAPON);
        co_yield engine::WaitForSeconds(HOLSTER_DURATION);
    }
    engine::Animator* animator = AnimatorOf(graphics.get());
    if (animator && (combatMode == CombatType::External || combatMode == CombatType::None)) {
        animator->SetInteger(AnimHash::WEAPON_ID, 0);
    }
    PawnInventory* hands = pawn ? pawn->inventory.get() : nullptr;
    if (!hands) co_return;
    if (combatMode == CombatType::Ranged) hands->EquipGear(hands->storedRangedWeapon.get());
    if (combatMode == CombatType::Melee) hands->EquipGear(hands->storedMeleeWeapon.get());
}

}  // namespace game

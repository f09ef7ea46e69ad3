/*
 * Splits a player's entry by isEnter into taking the drawn gun or giving it back; other pawns are
 * ignored. The taking side copies no weapon: it passes the gun's gear record to the paired
 * volume's pickup, clears the ranged weapon and switches to melee. The returning side makes the
 * player enter that pickup if it is showing, so the pickup is what links the two volumes.
 */
#include "game/levels/triggers/no_weapon_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/tween/tween.hpp"
#include "game/pawns/fighting/i_held_gear.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/pickups/revert_gear_pickup.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool NO_WEAPON_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<NoWeaponTrigger>("NoWeaponTrigger");
}

void NoWeaponTrigger::Awake() {
    // Hidden until a gun has been put in it. The end volume tests this same active state, so a
    // pickup that was not shown hands out nothing.
    if (!isEnter && revertGearPickup) revertGearPickup->gameObject()->SetActive(false);
}

void NoWeaponTrigger::OnEnter(Pawn* pawn) {
    auto* player = dynamic_cast<Player*>(pawn);
    if (!player) return;
    if (isEnter) {
        HandleEnterOnEnter(*player);
    } else {
        HandleExitOnEnter(*player);
    }
}

void NoWeaponTrigger::HandleEnterOnEnter(Player& player) {
    bool dissolve = false;
    PawnInventory* inventory = player.inventory.get();
    const IHeldGear* drawn = inventory ? inventory->equippedRangedWeapon.get() : nullptr;
    // Only a drawn gun can be handed back; without one the carried weapon is left alone, or
    // it would be lost for the rest of the level.
    if (GearData* gun = drawn ? drawn->GearRecord() : nullptr) {
        if (RevertGearPickup* pickup =
                noWeaponZoneExit ? noWeaponZoneExit->ExitRevertGearPickup() : nullptr) {
            pickup->Setup(gun);
            ShowRevertGearPickup(pickup, REVERT_PICKUP_SHOW_DELAY);
        }
        // Comes after Setup, so the pickup has the gun's record before the inventory forgets the
        // weapon.
        inventory->ClearWeapon(CombatType::Ranged);
        dissolve = true;
    }
    PlayerCombatSystem* combat = player.playerCombat.get();
    // A player already in melee is not switched again. The dissolve flag is true only if a gun was
    // taken above.
    if (combat && combat->mode != CombatType::Melee)
        combat->SetCombatMode(CombatType::Melee, true, false, {}, dissolve);
    HideForcefields();
}

void NoWeaponTrigger::HandleExitOnEnter(Player& player) {
    if (revertGearPickup && revertGearPickup->gameObject()->activeInHierarchy())
        revertGearPickup->Enter(&player);
    HideForcefields();
}

void NoWeaponTrigger::ShowRevertGearPickup(RevertGearPickup* pickup, float delay) {
    // The call runs later, when the pickup may be gone, so the lambda holds a Ref and tests it
    // instead of keeping the raw pointer.
    engine::Ref<RevertGearPickup> shown = pickup;
    engine::tween::DelayedCall(delay, [shown] {
        if (shown) shown->gameObject()->SetActive(true);
    });
}

void NoWeaponTrigger::HideForcefields() {
    if (forcefield) forcefield->gameObject()->SetActive(false);
}

void NoWeaponTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("isEnter", isEnter);
    f("forcefield", forcefield);
    f("noWeaponZoneExit", noWeaponZoneExit);
    f("revertGearPickup", revertGearPickup);
}

}  // namespace game

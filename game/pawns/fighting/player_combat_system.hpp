#pragma once
// The player's combat part: it switches between ranged, melee and mounted combat with the
// holster (or the replaced weapon's dissolve) and the draw, at most once per half second
// unless forced, and never while attacking or locked.
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"

#include <functional>

namespace game {

class Player;

class PlayerCombatSystem : public PawnCombatSystem {
  public:
    static constexpr float COMBAT_MODE_SWITCH_COOLDOWN = 0.5f;
    static constexpr float HOLSTER_TIME = 0.25f;
    static constexpr float DISSOLVE_LOCK_TIME = 2.5f;
    static constexpr float INSPECT_DRAW_TIME = 0.2f;
    static constexpr float INSPECT_DRAW_SPEED = 0.4f;
    static constexpr float INSPECT_DISSOLVE_SPEED = 0.15f;

    CombatType mode = CombatType::None;
    engine::Ref<Player> player;
    float allowedCombatModeSwitchTime = 0.0f;  // unforced changes before it are refused
    engine::Event<CombatType> onCombatModeSet;

    void Setup(Pawn* owner) override;

    // Refused (silently) before the switch time unless forced, and unless a first equip when
    // the mode's stored weapon is missing, the system attacks or is locked, or the mode is
    // already current. An accepted change replaces a running switch.
    void SetCombatMode(CombatType combatMode, bool force = false, bool firstEquipTime = false,
                       std::function<void()> onWeaponSwitch = {}, bool dissolveEquipped = false);
    void SetAllowedCombatSwitchTime(float time);
    // The generic strike; a pawn struck shakes the camera by the move's player shake.
    MeleeHitResult ExecuteMeleeHit(const MeleeActionData& move) override;

  private:
    engine::Sequence SwitchWeaponsSequence(CombatType combatMode, bool firstEquipTime,
                                           std::function<void()> onWeaponSwitch, bool dissolveEquipped);
    // The replaced ranged weapon dissolves in the hands while the combat system is locked and
    // the controls are off; the control type comes back after unless the player died or the
    // scheme was replaced meanwhile.
    engine::Sequence WeaponDissolveSequence();

    engine::SequenceHandle switchWeapons_;
};

}  // namespace game

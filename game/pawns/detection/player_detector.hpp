#pragma once
// The player's targeting: out of what the generic scan sees it keeps one target pawn, drops
// it once a loss condition (too far, behind a wall for a second, off the camera on a zipline)
// has held for half a second, and holds off switching for a moment after a switch or the
// target's death.
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/pawns/detection/pawn_detector.hpp"

namespace game {

class Player;

class PlayerDetector : public PawnDetector {
  public:
    static constexpr float FIRST_TARGET_AUTOSHOOT_DELAY = 0.5f;
    static constexpr float NEXT_TARGET_AUTOSHOOT_DELAY = 0.25f;
    static constexpr float TARGET_DIED_COOLDOWN = 0.3f;
    static constexpr float TARGET_SWITCH_COOLDOWN = 0.5f;
    static constexpr float WALL_TOLERANCE = 1.0f;         // hidden this long before the check fails
    static constexpr float FOCUS_DISTANCE_MARGIN = 2.0f;  // beyond the target's focus distance
    static constexpr float ZIPLINE_MIN_FACING = 0.5f;     // camera forward . direction to the target
    static constexpr float MELEE_LOCK_AFTER_TARGET_DEATH = 1.0f;

    engine::Event<> onTargetSwitchedEvent;
    engine::Ref<Player> player;
    float allowTargetSwitchTime = 0.0f;  // before it the target is neither switched nor cleared
    float notBlockedTime = 0.0f;         // last time no wall hid the target's eyes
    float focusAfterDeathTime = 0.0f;    // the target's record's, 0 without a target

    void Setup(Pawn* owner) override;
    // The generic scan, then the target is kept, taken or dropped.
    void OnLateUpdate() override;
    void OnDestroy() override;

    void SwitchTargetPawn(Pawn* newTarget);
    void SwitchTargetPawnToNearest();
    // Drops the target (and its death listener) unless the switch cooldown runs.
    bool ClearTarget();
    bool CanChangeTargets() const;
    void ResetTargetSwitchCooldown();
    void StopTargetSwitchCooldown();
    void SetTargetSwitchCooldown(float time);
    // Listens to the target's death.
    void TargetPawnDies();

  private:
    // Whether the living target may stay; the first failing check drops it.
    bool KeepsTarget(Pawn& target, float now);
    // The target's death listener moves with every change of target, also to none.
    void SetTarget(Pawn* newTarget);
};

}  // namespace game

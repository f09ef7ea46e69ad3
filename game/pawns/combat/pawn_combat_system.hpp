#pragma once
// The pawn's combat part: its melee and ranged attacks. The pawn caches it so that its
// other parts reach it without a search. Holds the state of a melee move that hit reactions
// interrupt; its locker holds off attacks (a fire pattern's pieces and reloads lock it for
// their length).
#include <limits>

#include "engine/core/object.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnBone;

class PawnCombatSystem : public PawnComponent {
  public:
    engine::Ref<PawnBone> targetBone;  // the bone the ranged weapon aims at, written by it

    // The factor on this pawn's ranged damage: the player's damage upgrades; for another
    // pawn the hold-ground factor while the player holds a mounted gun, else 1.
    float GetRemoteRangedDamageMultiplier() const;
    bool bufferingMeleeAttack = false;  // a melee attack waits for the combat lock to end
    bool attacking = false;             // a melee move is in progress
    // Game time of the latest ranged or melee attack; never, until the first.
    float timeWhenLastAttacked = -std::numeric_limits<float>::infinity();

    // Ends the buffered attack and the attacking state at once.
    void StopMeleeAttackBuffer();
    void StopAttacking();
    // Ends the pending melee attack, its buffer and the attacking state at once.
    void InterruptMeleeAttack();
};

}  // namespace game

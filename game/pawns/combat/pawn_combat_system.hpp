#pragma once
// The pawn's combat part: its melee and ranged attacks. Holds the state of a melee move
// that hit reactions interrupt; the attacks themselves (moves, hit moments, trail, push,
// shots) extend it.
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnCombatSystem : public PawnComponent {
  public:
    bool bufferingMeleeAttack = false;  // a melee attack waits for the combat lock to end
    bool attacking = false;             // a melee move is in progress

    // Ends the buffered attack and the attacking state at once.
    void StopMeleeAttackBuffer();
    void StopAttacking();
    // Ends the pending melee attack, its buffer and the attacking state at once.
    void InterruptMeleeAttack();
};

}  // namespace game

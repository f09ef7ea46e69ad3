#pragma once
// The pawn's combat part: its melee and ranged attacks. The pawn caches it so that its
// other parts reach it without a search. Its locker holds off attacks (a fire pattern's
// pieces and reloads lock it for their length).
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
};

}  // namespace game

#pragma once
// The fight's facts, as EventManager::Fight() carries them from the pawn that makes them to
// the later subsystems that follow the fight (missions, the HUD, the enemy's brain). Each is
// a record of the moment: its references live as long as the call that raises it.
#include "game/pawns/health/damage_location_type.hpp"
#include "game/pawns/health/death_type.hpp"

namespace game {

class Pawn;
class PawnHealth;
struct HitParams;
struct KillstreakData;

// A hit took health, after armour and knock-back, just before the kind's reactions.
struct PawnDamagedFact {
    PawnHealth& health;
    const HitParams& hit;
    DamageLocationType location;
};

// A pawn died, its death type decided, just before the kind's death feedback; the gear is
// still in its hands.
struct PawnKilledFact {
    PawnHealth& health;
    const HitParams& hit;
    DeathType deathType;
};

// One death type's streak of the player's kills changed.
struct KillstreakChangedFact {
    DeathType deathType;
    const KillstreakData& streak;
};

// A projectile was fired, or a projectile hit another pawn or a shield.
struct ShotFact {
    const Pawn* shooter;
};

}  // namespace game

#pragma once
// The gun in a pawn's hand (or the mounted gun in its place), as the combat part fires it.
#include "engine/core/math.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/fighting/i_held_weapon.hpp"

namespace game {

class RangedWeaponData;
class SoundData;

class IHeldRangedWeapon : public virtual IHeldWeapon {
  public:
    // Stops a running fire pattern; starts the record's pattern and returns its handle, or
    // fires one volley at once and returns the null handle. A safe attack deals no damage.
    virtual engine::SequenceHandle Shoot(engine::Vector3 targetPoint, Pawn* targetPawn, bool safeAttack) = 0;
    virtual RangedWeaponData* RangedRecord() const = 0;
    // What its reload sounds like, played by the pawn animator's reload event; null: nothing.
    virtual const SoundData* ReloadSound() const = 0;
};

}  // namespace game

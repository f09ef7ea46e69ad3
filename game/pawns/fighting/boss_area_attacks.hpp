#pragma once
// The area attacks a boss's combat part offers its brain: danger warnings and strikes
// along the boss pattern's attack areas and around the boss. Each starts as a sequence on
// the combat part and returns its handle. A boss whose combat part offers none of this
// fights with its aimed bursts only.
#include "engine/sequence/sequence.hpp"

namespace game {

class PatternAttackArea;

class BossAreaAttacks {
  public:
    virtual ~BossAreaAttacks() = default;

    // For the duration, marks whether the player is inside the area's cone seen from the boss.
    virtual engine::SequenceHandle AreaDangerChecker(PatternAttackArea& attackArea, float attackDuration) = 0;
    // For the duration, marks whether the player is within the radius of the boss.
    virtual engine::SequenceHandle RadiusDangerChecker(float radius, float duration) = 0;
    // The cone attack along one area.
    virtual engine::SequenceHandle SideAoEAttack(PatternAttackArea& attackArea, float duration) = 0;
    // The attack around the boss within the radius.
    virtual engine::SequenceHandle AllAroundAoEAttack(float radius, float duration) = 0;
    // The gun's straight strike along one area; the caller may wait for it.
    virtual engine::SequenceHandle StraightAoEAttack(PatternAttackArea& attackArea, float attackDuration) = 0;
};

}  // namespace game

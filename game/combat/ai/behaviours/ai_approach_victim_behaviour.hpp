#pragma once
// An alerted soldier closing in on the player while the player faces it: a run from afar, a
// walk for the last few metres; within its attack distance it starts attacking, with its
// gun when it holds one, else in melee.
#include "game/combat/ai/ai_behaviour.hpp"

namespace game {

class AIApproachVictimBehaviour : public AIBehaviour {
  public:
    static constexpr float MIN_RUN_DISTANCE = 6.0f;
    static constexpr float RUN_SPEED = 0.5f;
    static constexpr float WALK_SPEED = 0.2f;
    static constexpr float FACING_THRESHOLD = 0.2f;  // closes in only while faced more than this

    bool isRanged = false;
    float attackDistance = 0.0f;

    void Setup(EnemyAI* enemyAI) override;
    void PhysicsStep() override;
    std::string GetName() const override { return "Approaching"; }
};

}  // namespace game

#pragma once
// What the boss's two area attacks share: once the player is there the attack sequence
// starts (once per behaviour); a dead player sends the boss back to patrol, while a running
// attack still ends in its stun.
#include "engine/sequence/sequence.hpp"
#include "game/combat/ai/ai_behaviour.hpp"

namespace game {

class BossAI;

class AIBossAreaAttackBehaviour : public AIBehaviour {
  public:
    static constexpr float TELEGRAPH_FACE_EXTRA = 0.5f;

    engine::Ref<BossAI> bossAI;
    bool isAttackRunning = false;

    void Setup(EnemyAI* enemyAI) override;
    void LateStep() override;

    // The boss is stunned.
    void StopAttacking();

  protected:
    virtual engine::Sequence AttackSequence() = 0;
    // The angry face of a telegraph.
    void ShowAnger() const;
};

}  // namespace game

#pragma once
// The boss's pause between attacks: it slides back over its spawn point, stands stunned
// (shorter the first time), raises its gun and picks its next attack.
#include "engine/sequence/sequence.hpp"
#include "game/combat/ai/ai_behaviour.hpp"

namespace game {

class BossAI;

class AIBossStunnedBehaviour : public AIBehaviour {
  public:
    static constexpr float STUN_DURATION = 6.0f;
    static constexpr float FIRST_STUN_DURATION = 3.0f;
    static constexpr float DELAY_AFTER_AIM = 2.0f;
    static constexpr float SLIDE_DURATION = 0.2f;
    static constexpr float RECOVER_DELAY = 0.1f;

    engine::Ref<BossAI> bossAI;

    void Setup(EnemyAI* enemyAI) override;
    std::string GetName() const override { return "Stunned"; }

  private:
    engine::Sequence StunnedSequence();
};

}  // namespace game

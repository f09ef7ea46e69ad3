#pragma once
// The boss's aimed attack: it tracks the player for a while, fires a burst at the player's
// chest, reloads briefly and tracks again; after the last burst it is stunned.
#include "engine/sequence/sequence.hpp"
#include "game/combat/ai/ai_behaviour.hpp"

namespace game {

class BossAI;

class AIBossAimPlayerAttackBehaviour : public AIBehaviour {
  public:
    static constexpr float RELOAD_TIME = 0.5f;
    static constexpr float TELEGRAPH_FACE_EXTRA = 0.5f;

    bool attacking = false;  // a burst is being fired or reloaded
    engine::Ref<BossAI> bossAI;
    float followTime = 1.0f;
    int attackCount = 3;
    float currentFollowTime = 0.0f;
    int currentAttackCount = 0;

    void Setup(EnemyAI* enemyAI) override;
    void LateStep() override;
    std::string GetName() const override { return "Ranged Attack"; }

    // Counts a burst: the next one after a reload, or the stun after the last.
    void StopAttacking();

  private:
    engine::Sequence AttackSequence();
    engine::Sequence ReloadSequence();
};

}  // namespace game

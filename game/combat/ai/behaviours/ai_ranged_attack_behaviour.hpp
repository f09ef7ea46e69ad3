#pragma once
// A soldier shooting from where it stands: while the player faces it squarely the shot
// countdown runs; the last `attackTelegrapDelay` seconds of it are a telegraph (an angry face,
// the aim held still), then the shot. Planned shots (the first one, or all, by the record)
// are aimed 1 to 2 m beside the aim point and do no damage. It gives up on a player that is
// dead, invisible or (when it may lose its target) behind a wall.
#include "game/combat/ai/ai_behaviour.hpp"

namespace game {

class HumanoidEnemyAI;

class AIRangedAttackBehaviour : public AIBehaviour {
  public:
    static constexpr float FACING_THRESHOLD = 0.7f;  // shoots only while faced more than this
    static constexpr float TELEGRAPH_FACE_EXTRA = 0.5f;
    static constexpr float MISS_MIN_DISTANCE = 1.0f;  // a planned miss lands this far from the aim
    static constexpr float MISS_MAX_DISTANCE = 2.0f;

    float attackTime = 0.0f;
    bool attacking = false;  // the next shot's telegraph has begun
    bool isFirstShot = true;
    engine::Ref<HumanoidEnemyAI> humanoidAI;

    void Setup(EnemyAI* enemyAI) override;
    void LateStep() override;
    // Damage restarts the countdown when the record says so.
    void DamageTaken() override;
    std::string GetName() const override { return "Ranged Attack"; }

    // Ends the telegraph; the next one starts after a fresh timeout.
    void StopAttacking();

  private:
    bool TargetLost() const;
    void Shoot();
};

}  // namespace game

#pragma once
// The thrower's throw: home first when it has a home point, then a short wind-up and the
// release at the player's eyes; two seconds after the throw began it looks for the next
// object. A hit during the wind-up cancels the throw (the object has dropped); once the
// object has left the hands the throw completes whatever hits the thrower.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/ai/behaviours/ai_thrower_behaviour.hpp"

namespace game {

class PickableBody;

class AIThrowerAttackBehaviour : public AIThrowerBehaviour {
  public:
    static constexpr float START_DELAY = 0.2f;
    static constexpr float TIMEOUT = 2.0f;        // from the throw's start to the next search
    static constexpr float HOME_DISTANCE = 0.5f;  // home is reached nearer than this
    static constexpr float IK_FADE = 0.2f;
    static constexpr float WIND_UP = 0.5f;
    static constexpr float ANGER_DURATION = 1.5f;
    static constexpr float THROW_POWER = 10.0f;
    static constexpr float THROWN_DELAY = 0.2f;  // from the release until its contacts count as thrown
    static constexpr float ARC_LIFT = 0.5f;      // upward speed per metre of distance
    static constexpr float SPIN_MIN = 2.0f;
    static constexpr float SPIN_MAX = 4.0f;

    bool holdingPickable = true;
    engine::SequenceHandle attackRoutine;
    engine::SequenceHandle throwRoutine;

    void Setup(EnemyAI* enemyAI) override;
    // The held object moves with the hands.
    void LateStep() override;
    std::string GetName() const override { return "Attacking"; }

    static void ThrowObjectAtTargetLocation(PickableBody& pickable, engine::Vector3 targetLocation,
                                            float power);
    // A hit while the object is still held stops the attack and the throw.
    void InterruptAttack();

  protected:
    void OnThrowerHit() override { InterruptAttack(); }

  private:
    engine::Sequence AttackSequence();
    engine::Sequence ThrowSequence(engine::Ref<PickableBody> pickable);
};

}  // namespace game

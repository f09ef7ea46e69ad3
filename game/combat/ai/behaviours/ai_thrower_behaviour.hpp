#pragma once
// What the thrower's search and throw share: the thrower's brain, and a hit on the thrower
// heard for as long as the behaviour lives (its sequences may keep it after it is replaced).
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/combat/ai/ai_behaviour.hpp"

namespace game {

class ObjectThrowerAI;

class AIThrowerBehaviour : public AIBehaviour {
  public:
    engine::Ref<ObjectThrowerAI> throwerAI;

    ~AIThrowerBehaviour() override;

    // The base set-up, the thrower's brain and the damage listener.
    void Setup(EnemyAI* enemyAI) override;

  protected:
    // Each hit on the thrower, after the brain's own reaction.
    virtual void OnThrowerHit() = 0;

  private:
    engine::ListenerToken damageListener_ = 0;
};

}  // namespace game

#pragma once
// One thing an enemy's brain does (patrol, approach, attack, ...). The brain holds exactly
// one current behaviour and ticks it each physics step and each late frame step; a
// behaviour changes what the enemy does by making a new behaviour current.
//
// A behaviour's sequences run on its pawn and hold the behaviour while they run: they are
// not stopped when it is replaced (an attack still ends in its stun, a strike's face still
// finishes), only when the behaviour stops them itself or the pawn goes.
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class EnemyAI;

class AIBehaviour : public std::enable_shared_from_this<AIBehaviour> {
  public:
    virtual ~AIBehaviour() = default;

    engine::Ref<EnemyAI> ai;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::SceneObject> sceneObject;

    // Stores the brain, its transform and its object; every override runs it.
    virtual void Setup(EnemyAI* enemyAI);
    virtual void DamageTaken() {}
    virtual void PhysicsStep() {}
    virtual void LateStep() {}
    virtual void Teardown() {}
    virtual std::string GetName() const { return "Generic"; }

  protected:
    // On the pawn's own runner (the first step runs now); null handle without a pawn.
    engine::SequenceHandle StartOnPawn(engine::Sequence sequence);
    // On the routine scheduler's frame phase, hosted by the pawn.
    engine::SequenceHandle StartRoutine(engine::Sequence sequence);
    // Stops a sequence started by either of them and clears the handle.
    void StopSequence(engine::SequenceHandle& handle);
};

}  // namespace game

#include "game/combat/ai/behaviours/ai_thrower_attack_behaviour.hpp"

#include <limits>
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/ai/behaviours/ai_thrower_recharge_behaviour.hpp"
#include "game/combat/ai/object_thrower_ai.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/pickable_body.hpp"

namespace game {

void AIThrowerAttackBehaviour::Setup(EnemyAI* enemyAI) {
    AIThrowerBehaviour::Setup(enemyAI);
    attackRoutine = StartOnPawn(AttackSequence());
}

void AIThrowerAttackBehaviour::LateStep() {
    ObjectThrowerAI* brain = throwerAI.get();
    PickableBody* held = brain && holdingPickable ? brain->HeldObject() : nullptr;
    if (held) brain->HoldPickable(*held);
}

engine::Sequence AIThrowerAttackBehaviour::AttackSequence() {
    ObjectThrowerAI* brain = throwerAI.get();
    if (!brain) co_return;
    engine::Ref<engine::Transform> home = brain->pawn ? brain->pawn->homePoint : nullptr;
    if (home) {
        if (PawnIKGroup* ik = brain->IKGroup()) ik->ToggleBodyIK(false, IK_FADE);
        float previous = std::numeric_limits<float>::max();
        while (true) {
            brain = throwerAI.get();
            if (!brain || !home) co_return;
            const Pawn* self = brain->pawn.get();
            const bool grounded = self && self->body && self->body->grounded;
            if (previous < HOME_DISTANCE && grounded) break;
            const engine::Vector3 offset = home->position() - transform->position();
            previous = engine::math::Magnitude(engine::Vector3(offset.x, 0.0f, offset.z));
            if (PawnRotator* rotator = brain->rotator.get()) rotator->LookAt(home.get());
            if (PawnPhysics* physics = brain->physics.get()) {
                physics->LocalMove(engine::Vector3(0.0f, 0.0f, 1.0f), engine::Time::deltaTime(), 1.0f);
            }
            co_yield nullptr;
        }
        if (PawnIKGroup* ik = brain->IKGroup()) ik->ToggleBodyIK(true, IK_FADE);
        if (PawnRotator* rotator = brain->rotator.get()) rotator->LookAt(static_cast<Pawn*>(Player::I));
        co_yield engine::WaitForSeconds(IK_FADE);
    } else {
        co_yield engine::WaitForSeconds(START_DELAY);
    }
    brain = throwerAI.get();
    if (!brain) co_return;
    if (!brain->HeldObject()) {
        // Thrown by another thrower meanwhile: nothing to throw, so straight back to the search.
        brain->SetCurrentBehaviour(std::make_shared<AIThrowerRechargeBehaviour>());
        co_return;
    }
    throwRoutine = StartRoutine(ThrowSequence(brain->pickedObject));
    co_yield engine::WaitForSeconds(TIMEOUT);
    if (ObjectThrowerAI* thrower = throwerAI.get()) {
        thrower->SetCurrentBehaviour(std::make_shared<AIThrowerRechargeBehaviour>());
    }
}

engine::Sequence AIThrowerAttackBehaviour::ThrowSequence(engine::Ref<PickableBody> pickable) {
    ObjectThrowerAI* brain = throwerAI.get();
    if (!brain) co_return;
    if (PawnFaceController* face = brain->Face()) face->SetEmotion(EmotionType::Anger, ANGER_DURATION);
    if (engine::Animator* anim = brain->Animator()) anim->SetTrigger(AnimHash::THROW);
    co_yield engine::WaitForSeconds(WIND_UP);
    holdingPickable = false;
    brain = throwerAI.get();
    // Another thrower holding the same object may have thrown it during the wind-up.
    PickableBody* thrown = pickable && pickable->isInteractive ? pickable.get() : nullptr;
    if (thrown) {
        thrown->SetInteractive(false);
        // It keeps its collisions: those with the thrower are off since the pick-up, and a
        // player standing close must still be struck.
        if (engine::Rigidbody* body = thrown->rigidbody.get()) body->SetKinematic(false);
        thrown->onThrowEvent.Invoke();
        if (const Player* player = Player::I) {
            ThrowObjectAtTargetLocation(*thrown, PawnDetector::EyePointOf(*player), THROW_POWER);
        }
    }
    if (brain) brain->DisableHoldingObjectState();
    co_yield engine::WaitForSeconds(THROWN_DELAY);
    if (PickableBody* flying = pickable.get()) flying->isThrown = true;
}

void AIThrowerAttackBehaviour::ThrowObjectAtTargetLocation(PickableBody& pickable,
                                                           engine::Vector3 targetLocation, float power) {
    engine::Rigidbody* body = pickable.rigidbody.get();
    if (!body) return;
    const engine::Vector3 centre = body->worldCenterOfMass();
    const engine::Vector3 offset = targetLocation - centre;
    const float distance = engine::math::Magnitude(offset);
    body->SetVelocity(engine::math::Normalize(offset) * power +
                      engine::Vector3(0.0f, distance * ARC_LIFT, 0.0f));
    body->SetAngularVelocity(engine::Random::onUnitSphere() * engine::Random::Range(SPIN_MIN, SPIN_MAX));
}

void AIThrowerAttackBehaviour::InterruptAttack() {
    if (!holdingPickable) return;
    StopSequence(attackRoutine);
    StopSequence(throwRoutine);
}

}  // namespace game

#include "game/combat/ai/behaviours/ai_thrower_recharge_behaviour.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/ai/behaviours/ai_thrower_attack_behaviour.hpp"
#include "game/combat/ai/object_thrower_ai.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/pickable_body.hpp"

namespace game {

namespace {
engine::Vector3 CentreOf(const PickableBody& pickable) {
    return pickable.rigidbody ? pickable.rigidbody->worldCenterOfMass() : pickable.transform()->position();
}
}  // namespace

void AIThrowerRechargeBehaviour::PhysicsStep() {
    ObjectThrowerAI* brain = throwerAI.get();
    if (nearestPickableFound || !brain) return;
    const Pawn* self = brain->pawn.get();
    const bool grounded = self && self->body && self->body->grounded;
    if (!grounded || brain->locker.locked() || (brain->physics && brain->physics->locker.locked())) return;
    if (PickableBody* found = FindNearestPickable()) {
        GotoAndPickUp(found);
        nearestPickableFound = true;
    }
}

PickableBody* AIThrowerRechargeBehaviour::FindNearestPickable() const {
    std::vector<PickableBody*> listed;
    const engine::Vector3 position = transform->position();
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(position, SWEEP_RADIUS, SharedLayers().throwables)) {
        if (PickableBody* pickable = collider ? ComponentOfCollider<PickableBody>(*collider) : nullptr)
            listed.push_back(pickable);
    }
    PickableBody* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (PickableBody* pickable : listed) {
        if (!pickable->isInteractive || pickable->isThrown) continue;
        const float distance = engine::math::Distance(CentreOf(*pickable), position);
        if (distance >= nearestDistance) continue;
        nearest = pickable;
        nearestDistance = distance;
    }
    return nearest;
}

void AIThrowerRechargeBehaviour::GotoAndPickUp(PickableBody* victimPickable) {
    StopSequence(goPickUpRoutine);
    goPickUpRoutine = StartOnPawn(GotoAndPickUpSequence(victimPickable));
}

engine::Sequence AIThrowerRechargeBehaviour::GotoAndPickUpSequence(engine::Ref<PickableBody> victimPickable) {
    ObjectThrowerAI* brain = throwerAI.get();
    if (!brain) co_return;
    if (PawnIKGroup* ik = brain->IKGroup()) ik->ToggleBodyIK(false, IK_FADE_OUT);
    if (PawnRotator* rotator = brain->rotator.get(); rotator && victimPickable) {
        rotator->LookAt(victimPickable->transform());
    }
    co_yield engine::WaitForSeconds(IK_FADE_OUT);
    while (true) {
        PickableBody* pickable = victimPickable.get();
        brain = throwerAI.get();
        if (!pickable || !brain) {
            InterruptPickableInteraction();
            co_return;
        }
        const engine::Vector3 centre = CentreOf(*pickable);
        const engine::Vector3 position = transform->position();
        const float distance = MathExt::PlanarDistance(centre, position);
        if (distance > INTEREST_RADIUS || !pickable->isInteractive) {
            InterruptPickableInteraction();
            co_return;
        }
        if (distance < PICK_UP_DISTANCE) {
            if (position.y > centre.y - PICK_UP_HEIGHT && position.y < centre.y + PICK_UP_HEIGHT) break;
            co_yield nullptr;
            continue;
        }
        if (PawnPhysics* physics = brain->physics.get()) {
            physics->LocalMove(engine::Vector3(0.0f, 0.0f, 1.0f), engine::Time::deltaTime(), 1.0f);
        }
        if (PawnRotator* rotator = brain->rotator.get()) rotator->LookAt(centre);
        co_yield nullptr;
    }
    PickableBody& pickable = *victimPickable;
    if (PawnRotator* rotator = brain->rotator.get()) rotator->LookAt(CentreOf(pickable));
    if (PawnFaceController* face = brain->Face()) face->SetEmotion(EmotionType::Happy, HAPPY_DURATION);
    brain->ToggleCollisionsWithPickable(pickable, false);
    if (engine::Animator* anim = brain->Animator()) {
        anim->SetTrigger(AnimHash::COLLECT);
        anim->SetBool(AnimHash::HOLDING_OBJECT, true);
    }
    brain->pickedObject = &pickable;
    StopSequence(pickableRoutine);
    pickableRoutine = StartOnPawn(PickableAttachmentSequence(victimPickable));
    const Pawn* self = brain->pawn.get();
    if (self && self->homePoint) {
        co_yield engine::WaitForSeconds(HOLD_BEFORE_HOME);
    } else {
        co_yield engine::WaitForSeconds(HOLD_BEFORE_AIM);
        brain = throwerAI.get();
        if (PawnIKGroup* ik = brain ? brain->IKGroup() : nullptr) ik->ToggleBodyIK(true, IK_FADE_IN);
        co_yield engine::WaitForSeconds(IK_FADE_IN);
        brain = throwerAI.get();
        if (PawnRotator* rotator = brain ? brain->rotator.get() : nullptr)
            rotator->LookAt(static_cast<Pawn*>(Player::I));
    }
    StopSequence(pickableRoutine);
    if (ObjectThrowerAI* thrower = throwerAI.get())
        thrower->SetCurrentBehaviour(std::make_shared<AIThrowerAttackBehaviour>());
}

engine::Sequence AIThrowerRechargeBehaviour::PickableAttachmentSequence(engine::Ref<PickableBody> pickable) {
    if (!pickable) co_return;
    if (pickable->rigidbody) pickable->rigidbody->SetKinematic(true);
    const engine::Vector3 startPosition = pickable->transform()->position();
    const engine::Quaternion startRotation = pickable->transform()->rotation();
    float t = 0.0f;
    co_yield nullptr;
    // An object another thrower has thrown flies free.
    while (pickable && throwerAI && pickable->isInteractive) {
        t += ATTACH_SPEED * engine::Time::deltaTime();
        const auto [position, rotation] = throwerAI->GetAdjustedPickableOrientation(*pickable);
        const float share = std::min(t, 1.0f);
        pickable->transform()->SetPositionAndRotation(engine::math::Lerp(startPosition, position, share),
                                                      engine::math::Slerp(startRotation, rotation, share));
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
    while (pickable && throwerAI && pickable->isInteractive) {
        co_yield nullptr;
        if (pickable && throwerAI && pickable->isInteractive) throwerAI->HoldPickable(*pickable);
    }
}

void AIThrowerRechargeBehaviour::InterruptPickableInteraction() {
    nearestPickableFound = false;
    StopSequence(goPickUpRoutine);
    StopSequence(pickableRoutine);
    if (ObjectThrowerAI* brain = throwerAI.get()) brain->DisableHoldingObjectState();
}

}  // namespace game

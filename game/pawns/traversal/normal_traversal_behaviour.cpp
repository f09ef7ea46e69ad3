#include "game/pawns/traversal/normal_traversal_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/props/surface.hpp"
#include "game/presentation/audio/pawn_audio.hpp"
#include "game/presentation/audio/sound.hpp"

namespace game {

void NormalTraversalBehaviour::Setup(PawnTraversalSystem* system) {
    TraversalBehaviour::Setup(system);
    PawnBody* body = pawn ? pawn->body.get() : nullptr;
    if (body && body->rigidbody) body->rigidbody->SetKinematic(false);
}

void NormalTraversalBehaviour::PhysicsTick() {
    PawnTraversalSystem* system = traversal.get();
    Pawn* owner = pawn.get();
    PawnBody* body = owner ? owner->body.get() : nullptr;
    if (!system || !body || !body->rigidbody || system->climbing || system->sliding) return;
    if (!body->grounded || !(body->localVelocity.z > EDGE_JUMP_MIN_FORWARD_SPEED)) return;
    engine::Transform* t = owner->transform();
    const engine::Quaternion rotation = t->rotation();
    const engine::Vector3 down = engine::math::Rotate(rotation, engine::Vector3(0.0f, -1.0f, 0.0f));
    const engine::LayerMask ground = SharedLayers().ground;
    for (float ahead : {0.0f, EDGE_LOOK_AHEAD}) {
        const engine::Vector3 origin =
            t->position() + engine::math::Rotate(rotation, engine::Vector3(0.0f, EDGE_RAY_HEIGHT, ahead));
        if (engine::Physics::Raycast(origin, down, EDGE_RAY_LENGTH, ground)) return;
    }
    if (const Surface* surface = body->groundSurface.get(); surface && !surface->canJumpOff) return;
    const engine::Vector3 v = body->localVelocity;
    system->Jump(engine::Vector3(EDGE_JUMP_VELOCITY_FACTOR * v.x,
                                 EDGE_JUMP_VELOCITY_FACTOR * v.y + EDGE_JUMP_LIFT,
                                 EDGE_JUMP_VELOCITY_FACTOR * v.z));
}

int NormalTraversalBehaviour::DodgeAnimationId(Direction4 direction) {
    switch (direction) {
        case Direction4::Up:
            return 0;
        case Direction4::Right:
            return 2;
        case Direction4::Down:
            return 3;
        case Direction4::Left:
            return 1;
    }
    return 0;
}

void NormalTraversalBehaviour::Dodge(Direction4 direction) {
    if (engine::Animator* anim = AnimatorOf(pawn.get())) {
        anim->SetInteger(AnimHash::DODGE_ID, DodgeAnimationId(direction));
        anim->SetTrigger(AnimHash::DODGE);
    }
}

float NormalTraversalBehaviour::ClimbDuration(PawnTraversalSystem::ClimbType climbType) {
    switch (climbType) {
        case PawnTraversalSystem::ClimbType::OneMeter:
            return 0.75f;
        case PawnTraversalSystem::ClimbType::TwoMeters:
            return 1.2f;
        case PawnTraversalSystem::ClimbType::VaultOver:
            return 1.0f;
    }
    return 1.0f;
}

int NormalTraversalBehaviour::ClimbAnimationId(PawnTraversalSystem::ClimbType climbType) {
    switch (climbType) {
        case PawnTraversalSystem::ClimbType::OneMeter:
            return 0;
        case PawnTraversalSystem::ClimbType::TwoMeters:
            return 1;
        case PawnTraversalSystem::ClimbType::VaultOver:
            return 2;
    }
    return 0;
}

void NormalTraversalBehaviour::ClimbWall(PawnTraversalSystem::ClimbType climbType) {
    PawnTraversalSystem* system = traversal.get();
    if (!system || system->climbing) return;
    system->StartSequence(ClimbWallSequence(system, weak_from_this(), climbType), system);
}

engine::Sequence NormalTraversalBehaviour::ClimbWallSequence(engine::Ref<PawnTraversalSystem> system,
                                                             std::weak_ptr<TraversalBehaviour> startedBy,
                                                             PawnTraversalSystem::ClimbType climbType) {
    PawnTraversalSystem* climber = system.get();
    if (!climber) co_return;
    climber->climbing = true;
    const float duration = ClimbDuration(climbType);
    const engine::Ref<Pawn> owner = climber->pawn;
    Pawn* climbing = owner.get();
    if (engine::Animator* anim = AnimatorOf(climbing)) {
        anim->SetInteger(AnimHash::CLIMB_ID, ClimbAnimationId(climbType));
        anim->SetTrigger(AnimHash::CLIMB);
    }
    if (climbing) {
        if (PawnPhysics* physics = climbing->physics.get()) physics->locker.Lock(duration);
        climbing->locker.Lock(duration);
    }
    const engine::Ref<PawnBody> bodyRef = climbing ? climbing->body : nullptr;
    if (PawnBody* body = bodyRef.get()) {
        if (engine::Rigidbody* rigidbody = body->rigidbody.get()) {
            rigidbody->SetVelocity(engine::Vector3(0.0f));
            rigidbody->SetKinematic(true);
        }
        body->isDynamic = false;
    }
    co_yield engine::WaitForSeconds(duration);
    climber = system.get();
    if (!climber) co_return;
    climber->climbing = false;
    PawnBody* body = bodyRef.get();
    if (!body || !IsAlive(owner.get())) co_return;
    // Another kind (a zipline, a jump) owns the rigid body now.
    engine::Rigidbody* rigidbody = body->rigidbody.get();
    if (rigidbody && IsCurrent(climber, startedBy)) {
        rigidbody->SetKinematic(false);
        rigidbody->SetVelocity(engine::Vector3(0.0f));
    }
    body->isDynamic = true;
}

void NormalTraversalBehaviour::Slide(const engine::Quaternion& direction) {
    Slide(engine::math::EulerAngles(direction).y);
}

void NormalTraversalBehaviour::Slide(float direction) {
    PawnTraversalSystem* system = traversal.get();
    if (!system || system->sliding) return;
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (slideRoutine) routines.Stop(slideRoutine);
    slideRoutine =
        routines.Start(SlidingSequence(system, direction), system, engine::SequencePhase::Frame, system);
}

engine::Sequence NormalTraversalBehaviour::SlidingSequence(engine::Ref<PawnTraversalSystem> system,
                                                           float direction) {
    PawnTraversalSystem* slider = system.get();
    if (!slider) co_return;
    slider->sliding = true;
    const engine::Ref<Pawn> owner = slider->pawn;
    Pawn* sliding = owner.get();
    PawnRotator* rotator = sliding ? sliding->rotator.get() : nullptr;
    if (rotator) rotator->LookInDirection(direction);
    const PawnAudio* audio = sliding ? sliding->GetComponent<PawnAudio>() : nullptr;
    if (audio && audio->feet && audio->sounds.landLite)
        Sound::PlaySound(audio->feet.get(), audio->sounds.landLite.get());
    const engine::Ref<PawnBody> bodyRef = sliding ? sliding->body : nullptr;
    PawnBody* body = bodyRef.get();
    const engine::Ref<PawnColliderGroup> collidersRef = body ? body->colliders : nullptr;
    PawnColliderGroup* colliders = collidersRef.get();
    const PawnColliderGroup::CollisionMode remembered =
        colliders ? colliders->collisionMode : PawnColliderGroup::CollisionMode::General;
    if (body) {
        if (engine::Rigidbody* rigidbody = body->rigidbody.get())
            rigidbody->SetVelocity(engine::Vector3(0.0f));
        body->isDynamic = false;
    }
    if (colliders) colliders->SetCollisionMode(PawnColliderGroup::CollisionMode::Sliding);
    if (engine::Animator* anim = AnimatorOf(sliding)) anim->SetTrigger(AnimHash::SLIDE);
    if (rotator) rotator->locker.Lock(SLIDE_DURATION);
    if (PawnPhysics* physics = sliding ? sliding->physics.get() : nullptr)
        physics->locker.Lock(SLIDE_DURATION);
    co_yield engine::WaitForSeconds(SLIDE_DURATION);
    slider = system.get();
    if (!slider) co_return;
    slider->sliding = false;
    // A dead pawn's colliders and body belong to its death.
    if (!IsAlive(owner.get())) co_return;
    if (PawnColliderGroup* group = collidersRef.get()) group->SetCollisionMode(remembered);
    if (PawnBody* restored = bodyRef.get()) restored->isDynamic = true;
}

}  // namespace game

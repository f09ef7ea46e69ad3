#include "game/combat/ai/object_thrower_ai.hpp"

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_thrower_recharge_behaviour.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/utilities/coroutine_ext.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/pickable_body.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool OBJECT_THROWER_AI_REGISTERED =
    engine::ComponentTypes::Register<ObjectThrowerAI>("ObjectThrowerAI");

constexpr engine::Vector3 DROP_VELOCITY_MIN{-0.5f, 1.0f, -0.5f};
constexpr engine::Vector3 DROP_VELOCITY_MAX{0.5f, 1.5f, 0.5f};
constexpr float DROP_SPIN_MIN = 1.0f;
constexpr float DROP_SPIN_MAX = 3.0f;

// Runs on the game manager, so the object lands also when the thrower dies meanwhile; the
// collisions with the thrower come back only while it is still there.
engine::Sequence DropPickableSequence(engine::Ref<ObjectThrowerAI> thrower,
                                      engine::Ref<PickableBody> pickable) {
    if (PickableBody* body = pickable.get(); body && body->rigidbody) {
        engine::Rigidbody& rigidbody = *body->rigidbody;
        rigidbody.SetKinematic(false);
        rigidbody.SetDetectCollisions(true);
        rigidbody.SetVelocity(
            engine::Vector3(engine::Random::Range(DROP_VELOCITY_MIN.x, DROP_VELOCITY_MAX.x),
                            engine::Random::Range(DROP_VELOCITY_MIN.y, DROP_VELOCITY_MAX.y),
                            engine::Random::Range(DROP_VELOCITY_MIN.z, DROP_VELOCITY_MAX.z)));
        rigidbody.SetAngularVelocity(engine::Random::onUnitSphere() *
                                     engine::Random::Range(DROP_SPIN_MIN, DROP_SPIN_MAX));
    }
    co_yield engine::WaitForSeconds(ObjectThrowerAI::DROP_COLLISION_DELAY);
    if (thrower && pickable) thrower->ToggleCollisionsWithPickable(*pickable, true);
}

void IgnoreAgainst(engine::Collider* own, const PickableBody& pickable, bool ignore) {
    if (!own) return;
    for (const auto& collider : pickable.colliders) {
        if (collider) engine::Physics::IgnoreCollision(*collider, *own, ignore);
    }
}
}  // namespace

void ObjectThrowerAI::Setup(Pawn* owner) {
    HumanoidEnemyAI::Setup(owner);
    if (HumanoidGraphics* look = graphics.get())
        look->onSkinSetEvent.Add(this, &ObjectThrowerAI::OnSkinApplied);
    if (owner && owner->health) owner->health->onTakeDamageEvent.Add(this, &ObjectThrowerAI::TakeDamage);
    if (engine::Rigidbody* own = GetComponent<engine::Rigidbody>()) own->SetKinematic(true);
    // Kinematic, so that nothing it runs into shoves it about, yet it walks to its objects.
    if (owner && owner->body) owner->body->walksKinematic = true;
}

void ObjectThrowerAI::OnSkinApplied(PawnSkin* skin) {
    auto* humanoid = dynamic_cast<HumanoidSkin*>(skin);
    PawnRig* rig = humanoid ? humanoid->rig.get() : nullptr;
    if (!rig) return;
    if (engine::Animator* anim = rig->anim.get(); anim && animatorController) {
        anim->SetController(animatorController.shared());
    }
    if (PawnAnimator* rootMotion = rig->pawnAnimator.get()) rootMotion->allowRootPosition = false;
}

void ObjectThrowerAI::Alert(float lockDuration) {
    if (isAlert) return;
    HumanoidEnemyAI::Alert(lockDuration);
    SetCurrentBehaviour(std::make_shared<AIThrowerRechargeBehaviour>());
}

void ObjectThrowerAI::TakeDamage() {
    if (!pickedObject) return;
    locker.Lock(DAMAGE_SEARCH_LOCK);
    engine::Component* runner = GameManager::I ? static_cast<engine::Component*>(GameManager::I) : this;
    runner->StartSequence(DropPickableSequence(this, pickedObject), runner);
    CoroutineExt::Restart(takeDamageRoutine, this, TakeDamageSequence());
    DisableHoldingObjectState();
}

engine::Sequence ObjectThrowerAI::TakeDamageSequence() {
    co_yield engine::WaitForSeconds(RECHARGE_AFTER_DAMAGE);
    SetCurrentBehaviour(std::make_shared<AIThrowerRechargeBehaviour>());
}

void ObjectThrowerAI::DisableHoldingObjectState() {
    if (engine::Animator* anim = Animator()) anim->SetBool(AnimHash::HOLDING_OBJECT, false);
    if (PawnRotator* turn = rotator.get()) turn->LookAt(static_cast<Pawn*>(Player::I));
    pickedObject = nullptr;
}

PickableBody* ObjectThrowerAI::HeldObject() {
    PickableBody* held = pickedObject.get();
    if (held && !held->isInteractive) {
        DisableHoldingObjectState();
        return nullptr;
    }
    return held;
}

void ObjectThrowerAI::ToggleCollisionsWithPickable(PickableBody& pickable, bool toggle) {
    const bool ignore = !toggle;
    const Pawn* self = pawn.get();
    const PawnColliderGroup* group = self && self->body ? self->body->colliders.get() : nullptr;
    if (group) {
        if (group->slidingCollider.enabled)
            IgnoreAgainst(group->slidingCollider.value.get(), pickable, ignore);
        for (const auto& collider : group->mainColliders) IgnoreAgainst(collider.get(), pickable, ignore);
    }
    const HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    if (const PawnRig* rig = skin ? skin->rig.get() : nullptr) {
        for (const auto& collider : rig->colliders) IgnoreAgainst(collider.get(), pickable, ignore);
    }
}

std::pair<engine::Vector3, engine::Quaternion> ObjectThrowerAI::GetPickableOrientation() const {
    const HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    const PawnRig* rig = skin ? skin->rig.get() : nullptr;
    const engine::Transform* left = rig ? rig->bones.leftHandSocket.get() : nullptr;
    const engine::Transform* right = rig ? rig->bones.rightHandSocket.get() : nullptr;
    if (!left || !right) return {transform()->position(), transform()->rotation()};
    const engine::Vector3 middle = (left->position() + right->position()) * 0.5f;
    return {middle, engine::math::LookRotation(left->position() - right->position())};
}

std::pair<engine::Vector3, engine::Quaternion> ObjectThrowerAI::GetAdjustedPickableOrientation(
    const PickableBody& pickable) const {
    const auto [middle, hold] = GetPickableOrientation();
    const engine::Quaternion rotation = hold * engine::math::Euler(pickable.eulerOffset);
    return {middle + rotation * pickable.localOffset, rotation};
}

void ObjectThrowerAI::HoldPickable(PickableBody& pickable) const {
    const auto [position, rotation] = GetAdjustedPickableOrientation(pickable);
    pickable.transform()->SetPositionAndRotation(position, rotation);
}

void ObjectThrowerAI::Describe(engine::Fields& f) {
    HumanoidEnemyAI::Describe(f);
    f("animatorController", animatorController);
}

}  // namespace game

#include "game/pawns/graphics/pawn_rig.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_RIG_REGISTERED = engine::ComponentTypes::Register<PawnRig>("PawnRig");
}

void PawnRig::Bones::Describe(engine::Fields& f) {
    f("leftHandSocket", leftHandSocket);
    f("rightHandSocket", rightHandSocket);
    f("cameraLookAtTarget", cameraLookAtTarget);
    f("hips", hips);
    f("chest", chest);
    f("head", head);
    f("spine", spine);
    f("leftArm", leftArm);
    f("rightArm", rightArm);
}

void PawnRig::Setup(HumanoidSkin* skin) {
    pawnSkin = skin;
    if (ikGroup) ikGroup->Setup(this);
    ToggleRagdoll(false);
    if (anim) anim->SetFloat(AnimHash::CYCLE_OFFSET, engine::Random::Range(0.0f, 1.0f));
    Pawn* owner = skin ? skin->pawn.get() : nullptr;
    if (!owner) return;
    if (owner->type == PawnType::Player) {
        for (const auto& renderer : renderers) {
            if (renderer) renderer->gameObject()->SetLayer(FIRST_PERSON_LAYER);
        }
    }
    if (PawnHealth* health = owner->health.get()) {
        health->onHealEvent.Add(this, &PawnRig::RelayHeal);
        health->onTakeDamageEvent.Add(this, &PawnRig::RelayTakeDamage);
        health->onDeathEvent.Add(this, &PawnRig::RelayDeath);
    }
}

void PawnRig::ToggleRagdoll(bool ragdollEnabled) {
    if (anim) anim->SetEnabled(!ragdollEnabled);
    for (const auto& body : rigidbodies) {
        if (!body) continue;
        body->SetKinematic(!ragdollEnabled);
        body->SetInterpolate(true);
    }
    for (const auto& collider : colliders) {
        if (collider) collider->SetEnabled(ragdollEnabled);
    }
}

void PawnRig::SetRagdollVelocity(engine::Vector3 velocity) {
    for (const auto& body : rigidbodies) {
        if (!body) continue;
        body->SetVelocity(velocity);
        body->SetMaxAngularVelocity(RAGDOLL_MAX_ANGULAR_VELOCITY);
        body->SetAngularVelocity(
            engine::Vector3(velocity.z * RAGDOLL_SPIN, 0.0f, velocity.x * -RAGDOLL_SPIN));
    }
}

void PawnRig::ToggleBonesKinematic(bool kinematic) {
    for (const auto& body : rigidbodies) {
        if (body) body->SetKinematic(kinematic);
    }
}

void PawnRig::ToggleBonesGravity(bool gravity) {
    for (const auto& body : rigidbodies) {
        if (body) body->SetUseGravity(gravity);
    }
}

void PawnRig::ResetRigidBodiesVelocity() {
    for (const auto& body : rigidbodies) {
        if (body) body->SetVelocity(engine::Vector3(0.0f));
    }
}

PawnBone* PawnRig::GetPawnBoneByType(BoneType type) const {
    for (const auto& bone : allBones) {
        if (bone && bone->type == type) return bone.get();
    }
    return nullptr;
}

void PawnRig::StopRelaying() {
    Pawn* owner = pawnSkin ? pawnSkin->pawn.get() : nullptr;
    PawnHealth* health = owner ? owner->health.get() : nullptr;
    if (!health) return;
    health->onHealEvent.RemoveOwner(this);
    health->onTakeDamageEvent.RemoveOwner(this);
    health->onDeathEvent.RemoveOwner(this);
}

void PawnRig::OnDestroy() {
    StopRelaying();
}

void PawnRig::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("anim", anim);
    f("eyePointHolder", eyePointHolder);
    f("allBones", allBones);
    f("shotTargetBones", shotTargetBones);
    f("defaultShotTargetBone", defaultShotTargetBone);
    f("headBone", headBone);
    f("bones", bones);
    f("baseHitboxGroup", baseHitboxGroup);
    f("customHitboxGroup", customHitboxGroup);
    f("renderers", renderers);
    f("hiddenHelmetRenderers", hiddenHelmetRenderers);
    f("rigidbodies", rigidbodies);
    f("colliders", colliders);
    f("ikGroup", ikGroup);
}

}  // namespace game

#include "game/pawns/graphics/pawn_rig.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/hit_particles/pawn_effects.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/presentation/effects/shader_hash.hpp"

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
    Pawn* owner = skin ? skin->pawn.get() : nullptr;
    if (PawnAnimator* animator = pawnAnimator.get()) animator->pawn = owner;
    if (skin && skin->skinMaterial) {
        visibilityMaterialInstance = std::make_shared<engine::Material>(*skin->skinMaterial);
        visibilityMaterialInstance->EnableKeyword(ShaderHash::OPACITY_KEYWORD);
    }
    if (ikGroup) ikGroup->Setup(this);
    if (hitFlasher) hitFlasher->Setup();
    ToggleRagdoll(false);
    if (anim) anim->SetFloat(AnimHash::CYCLE_OFFSET, engine::Random::Range(0.0f, 1.0f));
    if (!owner) return;
    if (owner->type == PawnType::Player) {
        for (const auto& reference : renderers) {
            engine::Renderer* renderer = reference.get();
            if (!renderer) continue;
            renderer->gameObject()->SetLayer(FIRST_PERSON_LAYER);
            if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
                skinned->updateWhenOffscreen = true;
            }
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

void PawnRig::ToggleFirstPerson(bool enable) {
    if (firstPersonFade_) engine::Engine::Current().routines().Stop(firstPersonFade_);
    firstPersonFade_ = StartRoutine(FirstPersonFadeSequence(enable), engine::SequencePhase::AfterFrame);
}

engine::Sequence PawnRig::FirstPersonFadeSequence(bool enable) {
    // A fade that replaced a running one finds the fade material on the renderers: the
    // materials remembered by the first are the renderers' own.
    if (!materialsSwapped_) {
        fadedMaterials_.clear();
        for (const auto& reference : hiddenFPRenderers) {
            if (engine::Renderer* renderer = reference.get()) {
                fadedMaterials_.emplace_back(reference, renderer->sharedMaterials());
            }
        }
        materialsSwapped_ = true;
    }
    for (const auto& reference : hiddenFPRenderers) {
        if (engine::Renderer* renderer = reference.get())
            renderer->SetSharedMaterials({visibilityMaterialInstance});
    }
    float t = enable ? 1.0f : 0.0f;
    if (!enable) {
        for (const auto& reference : hiddenFPRenderers) {
            if (engine::Renderer* renderer = reference.get())
                renderer->shadowCastingMode = engine::ShadowCastingMode::On;
        }
    }
    while ((enable && t > 0.0f) || (!enable && t < 1.0f)) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera || !eyePointHolder) break;
        const float distance =
            engine::math::Distance(eyePointHolder->position(), camera->transform()->position());
        t = engine::math::InverseLerp(FADE_NEAR_DISTANCE, FADE_FAR_DISTANCE, distance);
        if (visibilityMaterialInstance) visibilityMaterialInstance->SetFloat(ShaderHash::OPACITY, t);
        co_yield nullptr;
    }
    RestoreMaterials(enable ? engine::ShadowCastingMode::ShadowsOnly : engine::ShadowCastingMode::On);
}

void PawnRig::RestoreMaterials(engine::ShadowCastingMode shadows) {
    for (auto& [reference, materials] : fadedMaterials_) {
        engine::Renderer* renderer = reference.get();
        if (!renderer) continue;
        renderer->SetSharedMaterials(std::move(materials));
        renderer->shadowCastingMode = shadows;
    }
    fadedMaterials_.clear();
    materialsSwapped_ = false;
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
    f("pawnAnimator", pawnAnimator);
    f("ikGroup", ikGroup);
    f("eyePointHolder", eyePointHolder);
    f("allBones", allBones);
    f("shotTargetBones", shotTargetBones);
    f("defaultShotTargetBone", defaultShotTargetBone);
    f("headBone", headBone);
    f("bones", bones);
    f("baseHitboxGroup", baseHitboxGroup);
    f("customHitboxGroup", customHitboxGroup);
    f("renderers", renderers);
    f("hiddenFPRenderers", hiddenFPRenderers);
    f("hiddenHelmetRenderers", hiddenHelmetRenderers);
    f("effects", effects);
    f("hitFlasher", hitFlasher);
    f("face", face);
    f("rigidbodies", rigidbodies);
    f("colliders", colliders);
}

}  // namespace game

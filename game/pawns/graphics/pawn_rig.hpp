#pragma once
// The index of a humanoid skin's skeleton: its animator, bones by role, hitbox groups,
// renderers, ragdoll bodies, effects and IK. Its skin sets it up; at death it turns into a
// ragdoll; in first person it fades out the parts of the body in front of the camera.
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/bone_type.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/presentation/effects/hit_flasher.hpp"

namespace game {

class PawnBone;
class PawnHitboxGroup;
class PawnIKGroup;
class HumanoidSkin;
class PawnAnimator;
class PawnIKGroup;
class PawnEffects;
class PawnFaceController;

class PawnRig : public engine::Component {
  public:
    static constexpr float RAGDOLL_MAX_ANGULAR_VELOCITY = 30.0f;
    static constexpr float RAGDOLL_SPIN = 20.0f;
    static constexpr int FIRST_PERSON_LAYER = 10;
    static constexpr float FADE_NEAR_DISTANCE = 0.1f;  // fully faded with the camera this close to the eyes
    static constexpr float FADE_FAR_DISTANCE = 0.6f;   // fully shown from this far

    // Skeleton transforms by role; spine is Spine, Chest, Neck, Head and each arm
    // Shoulder, UpperArm, LowerArm, Hand.
    struct Bones {
        engine::Ref<engine::Transform> leftHandSocket;
        engine::Ref<engine::Transform> rightHandSocket;
        engine::Ref<engine::Transform> cameraLookAtTarget;
        engine::Ref<engine::Transform> hips;
        engine::Ref<engine::Transform> chest;
        engine::Ref<engine::Transform> head;
        std::vector<engine::Ref<engine::Transform>> spine;
        std::vector<engine::Ref<engine::Transform>> leftArm;
        std::vector<engine::Ref<engine::Transform>> rightArm;

        void Describe(engine::Fields& f);
    };

    engine::Ref<engine::Animator> anim;
    engine::Ref<PawnAnimator> pawnAnimator;
    engine::Ref<PawnIKGroup> ikGroup;  // may be absent
    engine::Ref<engine::Transform> eyePointHolder;
    std::vector<engine::Ref<PawnBone>> allBones;
    std::vector<engine::Ref<PawnBone>> shotTargetBones;
    engine::Ref<PawnBone> defaultShotTargetBone;
    engine::Ref<PawnBone> headBone;
    Bones bones;
    engine::Ref<PawnHitboxGroup> baseHitboxGroup;
    Optional<engine::Ref<PawnHitboxGroup>> customHitboxGroup;  // preferred by the health when enabled
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<engine::Ref<engine::Renderer>> hiddenFPRenderers;      // faded out in first person
    std::vector<engine::Ref<engine::Renderer>> hiddenHelmetRenderers;  // off while head armour is worn
    engine::Ref<PawnEffects> effects;
    engine::Ref<HitFlasher> hitFlasher;                       // may be absent
    engine::Ref<PawnFaceController> face;                     // may be absent
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;  // the ragdoll
    std::vector<engine::Ref<engine::Collider>> colliders;     // the ragdoll's colliders
    engine::Event<> onHealEvent;                              // relays of the pawn health's events
    engine::Event<> onTakeDamageEvent;
    engine::Event<> onDeathEvent;
    engine::Ref<HumanoidSkin> pawnSkin;
    std::shared_ptr<engine::Material> visibilityMaterialInstance;  // the skin material with "OPACITY"

    // Binds the rig to its skin: its animator's pawn, the fade material, the IK, the hit flash
    // with the materials the renderers have now, animated (no ragdoll), a random cycle offset,
    // the player's renderers on the first-person layer and drawn off screen, and the health's
    // events relayed.
    void Setup(HumanoidSkin* skin);
    // The animator runs exactly without ragdoll; the bodies are kinematic exactly without
    // it and the ragdoll colliders enabled exactly with it.
    void ToggleRagdoll(bool ragdollEnabled);
    void SetRagdollVelocity(engine::Vector3 velocity);
    void ToggleBonesKinematic(bool kinematic);
    void ToggleBonesGravity(bool gravity);
    void ResetRigidBodiesVelocity();
    // The first bone of that type, or null.
    PawnBone* GetPawnBoneByType(BoneType type) const;
    // Fades the hidden first-person renderers by the game camera's distance from the eyes,
    // after each frame: enabling ends with them casting shadows only, disabling with them
    // drawn again. A new toggle replaces a running fade and keeps the renderers' own materials.
    void ToggleFirstPerson(bool enable);

    void OnDestroy() override;
    void Describe(engine::Fields& f) override;

  private:
    void RelayHeal() { onHealEvent(); }
    void RelayTakeDamage() { onTakeDamageEvent(); }
    void RelayDeath() { onDeathEvent(); }
    void StopRelaying();
    engine::Sequence FirstPersonFadeSequence(bool enable);
    void RestoreMaterials(engine::ShadowCastingMode shadows);

    engine::SequenceHandle firstPersonFade_;
    // The hidden renderers' own materials while a fade has swapped them.
    std::vector<std::pair<engine::Ref<engine::Renderer>, std::vector<std::shared_ptr<engine::Material>>>>
        fadedMaterials_;
    bool materialsSwapped_ = false;
};

}  // namespace game

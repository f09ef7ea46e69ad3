#include "game/pawns/player/player_graphics.hpp"

#include <cmath>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/physics/humanoid_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<PlayerGraphics>("PlayerGraphics");

constexpr float SMOOTHING = 10.0f;
constexpr float BOB_RATE = 7.5f;

// Turns by b about z first, then by a about x.
engine::Quaternion PitchRoll(float pitch, float roll) {
    return engine::math::AngleAxis(pitch, engine::math::Right) *
           engine::math::AngleAxis(roll, engine::math::Forward);
}

bool RangedMode(const Player* player) {
    const PawnInventory* inventory = player ? player->inventory.get() : nullptr;
    return inventory && inventory->HeldWeaponType() == CombatType::Ranged;
}

engine::Quaternion RotationOf(const Player* player) {
    return player ? player->transform()->rotation() : engine::math::Identity;
}

engine::Vector3 LocalVelocity(const Player* player) {
    const PawnBody* body = player ? player->body.get() : nullptr;
    return body ? body->localVelocity : engine::Vector3(0.0f);
}
}  // namespace

void PlayerGraphics::FPSAnimationBehaviour::Setup(PlayerGraphics* owner) {
    graphics = owner;
    player = owner->player.get();
}

void PlayerGraphics::FPSGroundedBehaviour::UpdateValues() {
    const float dt = engine::Time::deltaTime();
    const PawnPhysics* physics = player ? player->physics.get() : nullptr;
    // The speed share is 0 for a pawn that cannot move, so standing gives no bob.
    runSpeed = engine::math::Lerp(runSpeed, physics ? physics->GetSpeedPercentage() : 0.0f, dt * SMOOTHING);
    graphics->bobTime += dt * BOB_RATE * runSpeed;
    const float phase = graphics->bobTime;
    bobY = std::sin(2.0f * phase) * 0.02f * runSpeed;
    bobX = std::cos(phase) * 0.04f * runSpeed;
    gunBob = std::sin(2.0f * phase + HALF_RAD) * 4.0f * runSpeed;
    const engine::Quaternion r = RotationOf(player);
    skinPositionBobOffset = engine::math::Rotate(r, engine::Vector3(-0.5f * bobX, -bobY, 0.0f));
    const float rollTarget =
        RangedMode(player) ? engine::math::Clamp(-6.0f * LocalVelocity(player).x, -5.0f, 45.0f) : 0.0f;
    strafeRoll = engine::math::Lerp(strafeRoll, rollTarget, dt * SMOOTHING);
    rightHandRotationOffset = r * PitchRoll(gunBob, strafeRoll) * engine::math::Inverse(r);
    armBobOffset = engine::Vector3(bobX, bobY, 0.0f);
    armOffset = engine::math::Rotate(r, armBobOffset + graphics->gearArmOffset) * graphics->firstPersonAmount;
}

void PlayerGraphics::FPSMidAirBehaviour::Setup(PlayerGraphics* owner) {
    FPSAnimationBehaviour::Setup(owner);
    skinPositionBobOffset = engine::Vector3(0.0f);
    fallValue = FallTarget();
    strafeRoll = RollTarget();
}

float PlayerGraphics::FPSMidAirBehaviour::FallTarget() const {
    const PawnBody* body = player ? player->body.get() : nullptr;
    const float vy = body && body->rigidbody ? body->rigidbody->velocity().y : 0.0f;
    return engine::math::Clamp(vy * -0.2f, -1.0f, 0.2f);
}

float PlayerGraphics::FPSMidAirBehaviour::RollTarget() const {
    if (!RangedMode(player)) return 0.0f;
    const PawnBody* body = player ? player->body.get() : nullptr;
    const float vy = body && body->rigidbody ? body->rigidbody->velocity().y : 0.0f;
    return engine::math::Clamp(LocalVelocity(player).x * engine::math::Clamp(vy * -0.2f, -1.0f, 1.0f) * 6.0f,
                               -45.0f, 45.0f);
}

void PlayerGraphics::FPSMidAirBehaviour::UpdateValues() {
    const float dt = engine::Time::deltaTime();
    fallValue = engine::math::Lerp(fallValue, FallTarget(), dt * SMOOTHING);
    strafeRoll = engine::math::Lerp(strafeRoll, RollTarget(), dt * SMOOTHING);
    const engine::Quaternion r = RotationOf(player);
    armOffset = engine::math::Rotate(r, graphics->gearArmOffset) * graphics->firstPersonAmount +
                engine::Vector3(0.0f, fallValue * 0.1f, 0.0f);
    rightHandRotationOffset = r * PitchRoll(fallValue * -40.0f, strafeRoll) * engine::math::Inverse(r);
    skinPositionBobOffset = engine::Vector3(0.0f);
}

PlayerGraphics::PlayerGraphics(const PlayerGraphics& other)
    : HumanoidGraphics(other), landingCurve(other.landingCurve), exclamationEffect(other.exclamationEffect) {}

void PlayerGraphics::Setup(Pawn* owner) {
    HumanoidGraphics::Setup(owner);
    player = dynamic_cast<Player*>(owner);
    animationBehaviour = std::make_unique<FPSGroundedBehaviour>();
    animationBehaviour->Setup(this);
    animationBehaviourType = AnimationBehaviourType::Grounded;
    if (body) body->events.onGrounded.Add(this, &PlayerGraphics::OnGrounded);
}

void PlayerGraphics::OnDestroy() {
    HumanoidGraphics::OnDestroy();
    if (body) body->events.onGrounded.RemoveOwner(this);
}

void PlayerGraphics::OnGrounded(bool grounded) {
    SwitchAnimationBehaviour(grounded ? AnimationBehaviourType::Grounded : AnimationBehaviourType::MidAir);
}

void PlayerGraphics::SwitchAnimationBehaviour(AnimationBehaviourType type) {
    if (type == animationBehaviourType) return;
    const engine::Vector3 fromArm = armOffset;
    const engine::Vector3 fromBob = skinPositionBobOffset;
    const engine::Quaternion fromHand = rightHandRotationOffset;
    animationBehaviourTransition = true;
    animationBehaviourType = type;
    if (type == AnimationBehaviourType::Grounded) {
        animationBehaviour = std::make_unique<FPSGroundedBehaviour>();
    } else {
        animationBehaviour = std::make_unique<FPSMidAirBehaviour>();
    }
    animationBehaviour->Setup(this);
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (switchBlend_) routines.Stop(switchBlend_);
    switchBlend_ =
        StartRoutine(SwitchBlendSequence(fromArm, fromBob, fromHand), engine::SequencePhase::AfterFrame);
}

engine::Sequence PlayerGraphics::SwitchBlendSequence(engine::Vector3 fromArm, engine::Vector3 fromBob,
                                                     engine::Quaternion fromHand) {
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime() * SWITCH_SPEED;
        const float e = Curves::easeOut.Evaluate(t);
        const float k = engine::math::Clamp01(e);
        armOffset = fromArm + (animationBehaviour->armOffset - fromArm) * k;
        skinPositionBobOffset = fromBob + (animationBehaviour->skinPositionBobOffset - fromBob) * k;
        rightHandRotationOffset =
            engine::math::Slerp(fromHand, animationBehaviour->rightHandRotationOffset, e);
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
    animationBehaviourTransition = false;
}

void PlayerGraphics::OnLateUpdate() {
    const Player* owner = player.get();
    const PawnInventory* inventory = owner ? owner->inventory.get() : nullptr;
    const WeaponData* weapon = inventory ? inventory->HeldWeapon() : nullptr;
    gearArmOffset = weapon ? weapon->armOffset : engine::Vector3(0.0f);
    if (animationBehaviour) {
        animationBehaviour->UpdateValues();
        if (!animationBehaviourTransition) {
            armOffset = animationBehaviour->armOffset;
            rightHandRotationOffset = animationBehaviour->rightHandRotationOffset;
        }
    }
    const std::pair<engine::Transform*, engine::Vector3> arms[] = {{rightArmBone.get(), rightArmRestPosition},
                                                                   {leftArmBone.get(), leftArmRestPosition}};
    for (const auto& [arm, rest] : arms) {
        if (!arm) continue;
        arm->SetLocalPosition(rest);
        arm->SetPosition(arm->position() + armOffset);
    }
    if (engine::Transform* hand = rightHandBone.get()) {
        hand->SetLocalRotation(rightHandRestRotation);
        hand->SetRotation(handAimRotationOffset * rightHandRotationOffset * hand->rotation());
    }
    HumanoidGraphics::OnLateUpdate();
    if (PawnSkin* live = skinInstance.get()) {
        engine::Transform* t = live->transform();
        t->SetPosition(t->position() + skinPositionOffset + skinPositionBobOffset);
    }
}

void PlayerGraphics::GenerateSkin(PawnSkinData* data, engine::Transform* holder) {
    HumanoidGraphics::GenerateSkin(data, holder);
    if (Player* owner = player.get()) owner->SetupSkin();
    const HumanoidSkin* live = skin.get();
    const PawnRig* rig = live ? live->rig.get() : nullptr;
    if (!rig) return;
    const PawnRig::Bones& bones = rig->bones;
    rightArmBone = bones.rightArm.size() > 1 ? bones.rightArm[1] : nullptr;
    leftArmBone = bones.leftArm.size() > 1 ? bones.leftArm[1] : nullptr;
    rightHandBone = bones.rightArm.size() > 3 ? bones.rightArm[3] : nullptr;
    if (rightArmBone) rightArmRestPosition = rightArmBone->localPosition();
    if (leftArmBone) leftArmRestPosition = leftArmBone->localPosition();
    if (rightHandBone) rightHandRestRotation = rightHandBone->localRotation();
    if (engine::Animator* anim = rig->anim.get()) anim->SetBool(AnimHash::MAIN_MENU_POSE, true);
}

void PlayerGraphics::Land(engine::Vector3 force) {
    if (pawn && pawn->audio) pawn->audio->Footstep();
    const engine::Vector3 goal(engine::math::Clamp(force.x * 0.05f, -0.2f, 0.2f),
                               engine::math::Clamp(force.y * 0.05f, -0.5f, 0.0f),
                               engine::math::Clamp(force.z * 0.05f, -0.2f, 0.2f));
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (landing_) routines.Stop(landing_);
    landing_ = StartRoutine(LandingSequence(goal));
}

engine::Sequence PlayerGraphics::LandingSequence(engine::Vector3 goal) {
    const engine::Vector3 start = skinPositionOffset;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime();
        const float k = 1.0f - landingCurve.Evaluate(t);
        skinPositionOffset = start + (goal - start) * k;
        co_yield nullptr;
    }
    skinPositionOffset = engine::Vector3(0.0f);
}

void PlayerGraphics::ShowExclamationEffect() {
    StartSequence(ExclamationSequence());
}

engine::Sequence PlayerGraphics::ExclamationSequence() {
    engine::ParticleSystem* effect = exclamationEffect.get();
    if (!effect || effect->isPlaying()) co_return;
    effect->Play();
    co_yield engine::WaitForSeconds(EXCLAMATION_TIME);
    if (engine::ParticleSystem* still = exclamationEffect.get()) still->Stop();
}

void PlayerGraphics::Describe(engine::Fields& f) {
    HumanoidGraphics::Describe(f);
    f("landingCurve", landingCurve);
    f("exclamationEffect", exclamationEffect);
}

}  // namespace game

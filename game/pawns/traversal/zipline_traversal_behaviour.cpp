#include "game/pawns/traversal/zipline_traversal_behaviour.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/i_held_weapon.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/traversal/traversal_facts.hpp"
#include "game/pawns/traversal/zipline.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/effects/speed_lines_effect.hpp"

namespace game {

namespace {

PawnIKGroup* IKGroupOf(const Pawn* pawn) {
    HumanoidSkin* skin = TraversalBehaviour::HumanoidSkinOf(pawn);
    PawnRig* rig = skin ? skin->rig.get() : nullptr;
    return rig ? rig->ikGroup.get() : nullptr;
}

// The weapon in the pawn's hands, right hand first.
IHeldWeapon* HeldWeaponInstance(const Pawn* pawn) {
    const PawnInventory* inventory = pawn ? pawn->inventory.get() : nullptr;
    return inventory ? inventory->HeldGear<IHeldWeapon>() : nullptr;
}

void SetZiplineSound(bool play) {
    if (SoundManager* sounds = SoundManager::I) sounds->ZipLineSound(play);
}

// The screen's speed lines belong to the player's view: another pawn's ride leaves them alone.
SpeedLinesEffect* SpeedLinesFor(bool playerRide) {
    return playerRide && CameraSystem::I ? CameraSystem::I->SpeedLines() : nullptr;
}

// Blocks the player's movement input until its body next becomes grounded; the listener
// goes with that landing, so rides leave none behind.
void BlockControlsUntilGrounded(PawnBody* body, PlayerControls* controls) {
    controls->inputVec = engine::Vector3(0.0f);
    controls->inputMoving = false;
    controls->movementLocker.Lock();
    auto token = std::make_shared<engine::ListenerToken>();
    *token =
        body->events.onGrounded.Add([body = engine::Ref<PawnBody>(body),
                                     controls = engine::Ref<PlayerControls>(controls), token](bool grounded) {
            if (!grounded) return;
            if (controls) controls->movementLocker.Unlock();
            if (body) body->events.onGrounded.Remove(*token);
        });
}

}  // namespace

float ZiplineTraversalBehaviour::RideSpeed(float speed, float slope,
                                           const std::vector<SpeedModifier>& modifiers, float dt) {
    float acceleration = ACCELERATION;
    float top = MAX_SPEED;
    for (const SpeedModifier& modifier : modifiers) {
        acceleration *= modifier.accelerationMult;
        top *= modifier.maxSpeedMult;
        speed -= modifier.damping * dt;
    }
    if (speed < top) speed -= acceleration * slope * dt;
    return std::max(std::min(speed, top), MIN_SPEED);
}

void ZiplineTraversalBehaviour::Setup(PawnTraversalSystem* system) {
    TraversalBehaviour::Setup(system);
    const Pawn* owner = pawn.get();
    FirstPersonCamera* camera = CameraSystem::I ? CameraSystem::I->FirstPerson() : nullptr;
    if (!owner || owner->type != PawnType::Player || !camera) return;
    camera->SetBehaviour(FPCameraBehaviourType::Zipline);
}

void ZiplineTraversalBehaviour::GrabZipline(Zipline* rope) {
    Pawn* owner = pawn.get();
    PawnTraversalSystem* system = traversal.get();
    if (!owner || !system || !rope || !rope->path) return;
    zipline = rope;
    const engine::spline::VertexPath& path = rope->path->path();
    const engine::Camera* camera = CameraSystem::I ? CameraSystem::I->Camera() : nullptr;
    const engine::Vector3 viewer = camera ? camera->transform()->position() : owner->transform()->position();
    railDistPosition = path.GetClosestDistanceAlongPath(viewer);

    engine::SceneObject* grabPoint = owner->gameObject()->scene()->CreateObject("RailGrabPoint");
    grabPoint->transform()->SetPosition(
        path.GetPointAtDistance(railDistPosition, engine::spline::EndOfPath::Stop));
    railGrabPoint = grabPoint->transform();

    if (PawnBody* body = owner->body.get()) {
        if (body->rigidbody) body->rigidbody->SetKinematic(true);
        body->ToggleGround(false);
    }
    if (HumanoidSkinOf(owner)) {
        if (PawnIKGroup* ik = IKGroupOf(owner)) ik->ToggleBothArmIK(false, IK_BLEND_TIME);
        if (engine::Animator* anim = AnimatorOf(owner)) {
            anim->SetBool(AnimHash::ZIPLINING, true);
            anim->SetTrigger(AnimHash::GRAB_ZIPLINE);
        }
    }
    EventManager::Traversal().OnZiplineGrabbed.Invoke(ZiplineGrabbedFact{*owner});
    system->StartSequence(GrabZiplineSequence(), weak_from_this());
}

engine::Sequence ZiplineTraversalBehaviour::GrabZiplineSequence() {
    Pawn* rider = pawn.get();
    engine::Transform* grabPoint = railGrabPoint.get();
    if (!rider || !grabPoint) co_return;
    const bool playerRide = rider->type == PawnType::Player;
    const engine::Vector3 start = rider->transform()->position();
    const engine::Vector3 end = grabPoint->position() + engine::Vector3(0.0f, HEIGHT_OFFSET, 0.0f);
    for (float t = 0.0f; t < 1.0f;) {
        t += engine::Time::deltaTime() / HOP_DURATION;
        const float lift = HOP_HEIGHT * std::sin(std::numbers::pi_v<float> * t);
        rider->transform()->SetPosition(start + (end - start) * engine::math::Clamp01(t) +
                                        engine::Vector3(0.0f, lift, 0.0f));
        co_yield nullptr;
        rider = pawn.get();
        if (!rider) co_return;
    }

    SetZiplineSound(true);
    const Zipline* rope = zipline.get();
    const engine::spline::SplinePath* course = rope ? rope->path.get() : nullptr;
    const float length = course ? course->path().length() : 0.0f;
    speed = INITIAL_SPEED;
    engine::Vector3 direction(0.0f, 0.0f, 1.0f);
    while (rider && course && IsAlive(rider) && railDistPosition < length) {
        const engine::spline::VertexPath& path = course->path();
        const PawnRotator* rotator = rider->rotator.get();
        const float turn =
            rotator ? engine::math::DeltaAngle(rotator->direction, rotator->directionTarget) : 0.0f;
        const engine::Vector3 point =
            path.GetPointAtDistance(railDistPosition, engine::spline::EndOfPath::Stop);
        direction = path.GetDirectionAtDistance(railDistPosition, engine::spline::EndOfPath::Stop);
        const engine::Vector3 normal =
            path.GetNormalAtDistance(railDistPosition, engine::spline::EndOfPath::Stop);
        const float dt = engine::Time::fixedDeltaTime();
        static const std::vector<SpeedModifier> NO_MODIFIERS;
        const PawnPhysics* physics = rider->physics.get();
        speed = RideSpeed(speed, direction.y, physics ? physics->speedModifiers : NO_MODIFIERS, dt);
        if (SpeedLinesEffect* lines = SpeedLinesFor(playerRide)) lines->SetMaxParticles(speed);
        railDistPosition += speed * dt;
        if (engine::Transform* marker = railGrabPoint.get()) {
            marker->SetPositionAndRotation(point, engine::math::LookRotation(direction, normal));
        }
        const engine::Quaternion swing = engine::math::AngleAxis(-turn, engine::Vector3(0.0f, 0.0f, 1.0f));
        rider->transform()->SetPosition(
            point + engine::math::Rotate(swing, engine::Vector3(0.0f, HEIGHT_OFFSET, 0.0f)));
        co_yield engine::WaitForFixedUpdate{};
        rider = pawn.get();
        rope = zipline.get();
        course = rope ? rope->path.get() : nullptr;
    }

    // The end of the ride. Everything used below is taken out of this behaviour first:
    // going back to normal traversal drops it.
    const engine::Ref<Pawn> owner = pawn;
    const engine::Ref<PawnTraversalSystem> system = traversal;
    const bool blockControls = rope && rope->blockControlsAfterFall;
    const float exitSpeed = speed;
    if (engine::Transform* marker = railGrabPoint.get()) engine::Destroy(marker->gameObject());
    railGrabPoint = nullptr;
    SetZiplineSound(false);
    if (SpeedLinesEffect* lines = SpeedLinesFor(playerRide)) lines->ForceSetMaxParticlesZero();
    if (!rider) co_return;
    if (HumanoidSkinOf(rider)) {
        if (engine::Animator* anim = AnimatorOf(rider)) anim->SetBool(AnimHash::ZIPLINING, false);
        PawnIKGroup* ik = IKGroupOf(rider);
        if (const IHeldWeapon* weapon = HeldWeaponInstance(rider); weapon && ik) {
            if (weapon->RequiresArmIK(HandednessType::Lefty)) ik->ToggleLeftArmIK(true, IK_BLEND_TIME);
            if (weapon->RequiresArmIK(HandednessType::Righty)) ik->ToggleRightArmIK(true, IK_BLEND_TIME);
        }
    }
    PawnTraversalSystem* riderTraversal = system.get();
    // A dead pawn falls as its death left it: no normal traversal, push or boost.
    if (!IsAlive(rider) || !riderTraversal) co_return;
    {
        const std::shared_ptr<TraversalBehaviour> self = shared_from_this();
        riderTraversal->SetBehavior(TraversalType::Normal);
    }
    Pawn* landed = owner.get();
    if (!landed) co_return;
    PawnBody* body = landed->body.get();
    PlayerControls* controls = landed->GetComponent<PlayerControls>();
    if (blockControls && landed->type == PawnType::Player && body && controls) {
        BlockControlsUntilGrounded(body, controls);
    }
    if (PawnPhysics* physics = landed->physics.get()) {
        const SpeedModifier boost{1.0f, EXIT_BOOST_MAX_SPEED_MULT, EXIT_BOOST_DAMPING,
                                  SpeedModifier::NewKey()};
        physics->speedModifiers.push_back(boost);
        riderTraversal->StartSequence(ExitBoostSequence(physics, boost.key), riderTraversal);
    }
    if (engine::Rigidbody* rigidbody = body ? body->rigidbody.get() : nullptr) {
        rigidbody->SetVelocity(direction * exitSpeed * EXIT_PUSH_FACTOR);
    }
}

engine::Sequence ZiplineTraversalBehaviour::ExitBoostSequence(engine::Ref<PawnPhysics> physics,
                                                              std::uint64_t modifierKey) {
    const auto find = [&physics, modifierKey]() -> SpeedModifier* {
        if (!physics) return nullptr;
        auto& list = physics->speedModifiers;
        auto it = std::find_if(list.begin(), list.end(),
                               [modifierKey](const SpeedModifier& m) { return m.key == modifierKey; });
        return it == list.end() ? nullptr : &*it;
    };
    for (float t = 0.0f; t < 1.0f;) {
        t += engine::Time::deltaTime() / EXIT_BOOST_DURATION;
        const float e = Curves::easeOut.Evaluate(t);
        if (SpeedModifier* boost = find()) {
            boost->damping = engine::math::Lerp(EXIT_BOOST_DAMPING, 0.0f, e);
            boost->maxSpeedMult = engine::math::Lerp(EXIT_BOOST_MAX_SPEED_MULT, 1.0f, e);
        }
        co_yield nullptr;
    }
    if (!physics) co_return;
    std::erase_if(physics->speedModifiers,
                  [modifierKey](const SpeedModifier& m) { return m.key == modifierKey; });
}

}  // namespace game

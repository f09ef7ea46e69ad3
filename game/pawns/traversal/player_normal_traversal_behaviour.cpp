#include "game/pawns/traversal/player_normal_traversal_behaviour.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

void PlayerNormalTraversalBehaviour::Setup(PawnTraversalSystem* system) {
    NormalTraversalBehaviour::Setup(system);
    playerTraversal = dynamic_cast<PlayerTraversalSystem*>(system);
    player = dynamic_cast<Player*>(system->pawn.get());
    const Player* owner = player.get();
    FirstPersonCamera* camera = CameraSystem::I ? CameraSystem::I->FirstPerson() : nullptr;
    if (!owner || !camera) return;
    const PawnDetector* detector = owner->detector.get();
    const PawnInventory* inventory = owner->inventory.get();
    const bool mountedGun = inventory && inventory->hasEquippedExternalWeapon;
    camera->SetBehaviour(detector && detector->targetPawn && !mountedGun ? FPCameraBehaviourType::Combat
                                                                         : FPCameraBehaviourType::Normal);
}

void PlayerNormalTraversalBehaviour::PhysicsTick() {
    NormalTraversalBehaviour::PhysicsTick();
    if (PlayerTraversalSystem* system = playerTraversal.get(); system && system->ledgeSystem) {
        system->ledgeSystem->PhysicsTick();
    }
}

std::pair<engine::Vector3, float> PlayerNormalTraversalBehaviour::DodgeGoal(Direction4 direction) {
    switch (direction) {
        case Direction4::Up:
            return {{0.0f, 0.0f, DODGE_SPEED}, DODGE_FORWARD_DISTANCE};
        case Direction4::Right:
            return {{DODGE_SPEED, 0.0f, 0.0f}, DODGE_FORWARD_DISTANCE};
        case Direction4::Down:
            return {{0.0f, 0.0f, -DODGE_SPEED}, DODGE_BACK_DISTANCE};
        case Direction4::Left:
            return {{-DODGE_SPEED, 0.0f, 0.0f}, DODGE_BACK_DISTANCE};
    }
    return {{0.0f, 0.0f, DODGE_SPEED}, DODGE_FORWARD_DISTANCE};
}

void PlayerNormalTraversalBehaviour::Dodge(Direction4 direction) {
    Player* owner = player.get();
    PawnTraversalSystem* system = traversal.get();
    PawnBody* body = owner ? owner->body.get() : nullptr;
    if (!owner || !system || !body) return;
    if (engine::Time::time() < dodgeAllowedTime || !body->grounded) return;
    system->dodging = true;
    dodgeAllowedTime = engine::Time::time() + GameConfig().dashCooldown;
    if (PawnAudioSystem* audio = owner->audio.get()) audio->Dodge();
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (dodgeRoutine) routines.Stop(dodgeRoutine);
    dodgeRoutine =
        routines.Start(DodgeSequence(system, owner, direction), system, engine::SequencePhase::Frame, system);
}

bool PlayerNormalTraversalBehaviour::WallDetected(const engine::Vector3& from,
                                                  const engine::Vector3& velocity) {
    const engine::Vector3 origin = from + engine::Vector3(0.0f, WALL_CAST_HEIGHT, 0.0f);
    return engine::Physics::SphereCast(origin, WALL_CAST_RADIUS, engine::math::Normalize(velocity),
                                       WALL_CAST_LENGTH, SharedLayers().movementBlockers)
        .has_value();
}

engine::Sequence PlayerNormalTraversalBehaviour::DodgeSequence(engine::Ref<PawnTraversalSystem> system,
                                                               engine::Ref<Player> player,
                                                               Direction4 direction) {
    Player* dodger = player.get();
    if (!dodger) co_return;
    const float endTime = engine::Time::time() + DODGE_DURATION;
    const engine::Vector3 start = dodger->transform()->position();
    const engine::Ref<PawnBody> bodyRef = dodger->body;
    if (PawnBody* body = bodyRef.get()) body->velocityLimiterLock.Lock();
    const auto [goal, maxDistance] = DodgeGoal(direction);
    while (engine::Time::time() < endTime) {
        dodger = player.get();
        PawnBody* body = bodyRef.get();
        engine::Rigidbody* rigidbody = body ? body->rigidbody.get() : nullptr;
        if (!dodger || !rigidbody) break;
        const engine::Vector3 position = dodger->transform()->position();
        const float d = engine::math::Distance(start, position);
        if (d > maxDistance) break;
        const float k = engine::math::Clamp01(Curves::easeOut.Evaluate(1.0f - d / maxDistance));
        engine::Quaternion frame = dodger->transform()->rotation();
        const PawnDetector* detector = dodger->detector.get();
        if (const Pawn* target = detector ? detector->targetPawn.get() : nullptr) {
            engine::Vector3 toTarget = target->transform()->position() - position;
            toTarget.y = 0.0f;
            if (engine::math::SqrMagnitude(toTarget) > 0.0f) frame = engine::math::LookRotation(toTarget);
        }
        const engine::Vector3 v = engine::math::Rotate(frame, goal * k);
        if (WallDetected(position, v)) break;
        rigidbody->SetVelocity(engine::Vector3(v.x, std::min(rigidbody->velocity().y, 0.0f), v.z));
        co_yield nullptr;
    }
    if (PawnBody* body = bodyRef.get()) body->velocityLimiterLock.Unlock();
    if (PawnTraversalSystem* dodging = system.get()) dodging->dodging = false;
}

}  // namespace game

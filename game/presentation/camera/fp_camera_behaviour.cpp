#include "game/presentation/camera/fp_camera_behaviour.hpp"

#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

void FPCameraBehaviour::Setup(FirstPersonCamera* camera) {
    Player* owner = Player::I;
    player = owner;
    if (owner) {
        playerTrans = owner->transform();
        playerBody = owner->body;
        playerRotator = owner->rotator;
        playerDetector = owner->playerDetector;
    }
    firstPersonCamera = camera;
    transform = camera ? camera->transform() : nullptr;
}

float FPCameraBehaviour::GetStrafeRoll() const {
    const PawnBody* body = playerBody.get();
    if (!body) return 0.0f;
    return engine::math::Clamp(STRAFE_ROLL_FACTOR * body->localVelocity.x, -MAX_STRAFE_ROLL, MAX_STRAFE_ROLL);
}

void FPCameraBehaviour::LookAt(engine::Vector3 from, engine::Vector3 lookPoint) const {
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!camera) return;
    const engine::Vector3 angles = engine::math::EulerAngles(engine::math::LookRotation(lookPoint - from));
    camera->yawTarget = angles.y;
    camera->pitchTarget = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
}

void FPCameraBehaviour::LookAt(engine::Vector3 lookPoint) const {
    if (transform) LookAt(transform->position(), lookPoint);
}

}  // namespace game

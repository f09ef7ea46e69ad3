#include "game/combat/vehicles/flying_vehicle.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool FLYING_VEHICLE_REGISTERED =
    engine::ComponentTypes::Register<FlyingVehicle>("FlyingVehicle");
}

void FlyingVehicle::Awake() {
    Vehicle::Awake();
    if (body) body->SetInterpolate(true);
}

void FlyingVehicle::AliveUpdate() {
    engine::Rigidbody* rigidbody = body.get();
    const engine::Transform* target = massTargetCenter.get();
    if (!rigidbody || !target) return;
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Quaternion rotation = rigidbody->rotation();
    engine::Vector3 spin = rigidbody->angularVelocity();
    spin += ATTITUDE_GAIN * dt * glm::cross(-target->up(), rotation * engine::Vector3(0, 1, 0));
    spin += ATTITUDE_GAIN * dt * glm::cross(-target->forward(), rotation * engine::Vector3(0, 0, 1));
    spin -= SPIN_DAMPING * dt * spin;
    rigidbody->SetAngularVelocity(spin);
    engine::Vector3 velocity = rigidbody->velocity();
    velocity += POSITION_GAIN * dt * (target->position() - rigidbody->worldCenterOfMass());
    velocity -= VELOCITY_DAMPING * dt * velocity;
    rigidbody->SetVelocity(velocity);
}

void FlyingVehicle::DeadUpdate() {
    engine::Rigidbody* rigidbody = body.get();
    if (!rigidbody) return;
    const float dt = engine::Time::fixedDeltaTime();
    engine::Vector3 velocity = rigidbody->velocity();
    velocity.x -= DEAD_DRIFT_DAMPING * dt * velocity.x;
    velocity.z -= DEAD_DRIFT_DAMPING * dt * velocity.z;
    rigidbody->SetVelocity(velocity);
    engine::Vector3 spin = rigidbody->angularVelocity();
    spin.y += DEAD_SPIN_GAIN * engine::math::Magnitude(velocity) * dt;
    spin -= DEAD_SPIN_DAMPING * dt * spin;
    rigidbody->SetAngularVelocity(spin);
}

}  // namespace game

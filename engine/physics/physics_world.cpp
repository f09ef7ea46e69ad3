/*
 * Hands the engine's step and frame calls to the WorldImpl it owns; of the destroyed objects only
 * colliders are passed on, picked out by dynamic_cast.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/physics/internal/world.hpp"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_internal::WorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float step) {
    impl_->Step(step);
}

void PhysicsWorld::EarlyUpdate() {
    impl_->Interpolate();
}

void PhysicsWorld::ObjectDestroyed(Object& object) {
    if (auto* collider = dynamic_cast<Collider*>(&object)) impl_->ColliderDestroyed(*collider);
}

}  // namespace engine

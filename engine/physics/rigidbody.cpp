/*
 * Keeps a body's settings in the component and, while proxy_ is set, carries them over to a Bullet
 * body. OnEnable and OnDisable enter the component into the world and take it out. Most setters
 * store the value first and then tell the world what changed, so the world finds the new value
 * when it reads the component. Without a proxy, velocities are stored here and poses go to the
 * transform. Code that depends on the centre of mass or the mass goes through Built(), which has
 * the world ready the proxy first.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/physics/internal/bullet_math.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

using physics_internal::ToBt;
using physics_internal::ToVec;

namespace {
physics_internal::WorldImpl& BodyWorld() {
    return Engine::Current().GetSystem<PhysicsWorld>().impl();
}
// The comparison is false for NaN, so NaN becomes 0 just as -2 does.
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}

// The registration happens while this constant is initialised; its value is not read.
[[maybe_unused]] const bool RIGIDBODY_REGISTERED = ComponentTypes::Register<Rigidbody>("Rigidbody");
}  // namespace

Rigidbody::~Rigidbody() = default;

physics_internal::BodyProxy* Rigidbody::Built() const {
    return proxy_ ? &proxy_->tag.world->Ready(*proxy_) : nullptr;
}

void Rigidbody::OnEnable() {
    BodyWorld().AddBody(*this);
}
void Rigidbody::OnDisable() {
    BodyWorld().RemoveBody(*this);
}

void Rigidbody::Describe(Fields& f) {
    Component::Describe(f);
    f("mass", mass_);
    // Written as a negation so that NaN is caught along with 0 and negatives. Bullet treats a body
    // of zero mass as static.
    if (!(mass_ > 0.0f)) {
        f.Problem("mass", "must be above 0");
        mass_ = 1.0f;
    }
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("useGravity", useGravity_);
    f("isKinematic", isKinematic_);
    f("interpolate", interpolate_);
    f("maxAngularVelocity", maxAngularVelocity_);
    f("constraints", constraints_);
    f("detectCollisions", detectCollisions_);
    f("centerOfMass", centerOfMass_);
}

void Rigidbody::SetMass(float mass) {
    // Finiteness is tested first because std::max would let NaN through. SetMass(-5) stores 1e-7,
    // while NaN or infinity stores 1.
    mass_ = std::isfinite(mass) ? std::max(mass, 1e-7f) : 1.0f;
    if (proxy_) BodyWorld().BodyMassChanged(*proxy_);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = NonNegative(drag);
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = NonNegative(drag);
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (!proxy_) return;
    BodyWorld().ApplyGravitySetting(*proxy_);
    // Bullet does not integrate a sleeping body, so without this a resting body would ignore the
    // new setting until something else woke it.
    proxy_->body->activate(true);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same kind again must not count as a switch, which would disturb a moving body.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (proxy_) BodyWorld().BodyKindChanged(*proxy_);
}

void Rigidbody::SetInterpolate(bool interpolate) {
    interpolate_ = interpolate;
}
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = NonNegative(radiansPerSecond);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (proxy_) BodyWorld().ApplyConstraints(*proxy_);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    if (proxy_) BodyWorld().BodyFilterChanged(*proxy_);
}

// Out of the physics there is no centre worked out from the colliders, so only an explicitly set
// one is known, or else the object's origin.
Vector3 Rigidbody::centerOfMass() const {
    if (const auto* proxy = Built()) return proxy->centerOfMass;
    return centerOfMass_.value_or(Vector3(0.0f));
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    if (proxy_) BodyWorld().BodyMassChanged(*proxy_);
}

void Rigidbody::ResetCenterOfMass() {
    // An empty value asks for the default centre, which differs from an explicit (0, 0, 0).
    centerOfMass_.reset();
    if (proxy_) BodyWorld().BodyMassChanged(*proxy_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (const auto* proxy = Built()) return ToVec(proxy->body->getCenterOfMassPosition());
    // Scale is left out: at position (5, 0, 0), turned 90 degrees about Z, a local centre (1, 0,
    // 0) lies at (5, 1, 0).
    return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::velocity() const {
    return proxy_ ? ToVec(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!proxy_) {
        velocity_ = velocity;
        return;
    }
    physics_internal::WorldImpl& world = BodyWorld();
    // The body receives what AllowedVelocity returns, which is how frozen axes hold against direct
    // writes. Bullet's setter does not wake the body, hence the activate call.
    proxy_->body->setLinearVelocity(ToBt(world.AllowedVelocity(*proxy_, velocity)));
    proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? ToVec(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!proxy_) {
        angularVelocity_ = velocity;
        return;
    }
    physics_internal::WorldImpl& world = BodyWorld();
    proxy_->body->setAngularVelocity(ToBt(world.AllowedAngularVelocity(*proxy_, velocity)));
    proxy_->body->activate(true);
}

// Bullet puts a body's origin at its centre of mass, so the turned centre offset is subtracted to
// get the object's origin. With no rotation, a body at (3, 5, 0) and a centre of (0, 1, 0) give
// (3, 4, 0). Built() comes first because changed colliders can shift that centre.
Vector3 Rigidbody::position() const {
    const auto* proxy = Built();
    if (!proxy) return transform()->position();
    const btTransform& pose = proxy->body->getWorldTransform();
    return ToVec(pose.getOrigin()) - physics_internal::ToQuat(pose.getRotation()) * proxy->centerOfMass;
}

// Body and object share one rotation and differ only in origin, so the centre of mass need not be
// up to date here.
Quaternion Rigidbody::rotation() const {
    if (!proxy_) return transform()->rotation();
    return physics_internal::ToQuat(proxy_->body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (!proxy_) {
        transform()->SetPosition(position);
        return;
    }
    BodyWorld().PlaceBody(*proxy_, position, rotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (!proxy_) {
        transform()->SetRotation(rotation);
        return;
    }
    // Passing the current position keeps the object's origin in place while the centre of mass
    // swings around it.
    BodyWorld().PlaceBody(*proxy_, position(), math::Normalize(rotation));
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (proxy_ && isKinematic_) {
        // Only the target is recorded, so a second call before the step replaces the first.
        proxy_->movePosition = position;
    } else {
        SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (proxy_ && isKinematic_) {
        proxy_->moveRotation = math::Normalize(rotation);
    } else {
        SetRotation(rotation);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!proxy_ || isKinematic_) return;
    // Bullet divides impulses by the body's mass, so pending mass changes are settled before
    // anything is applied.
    btRigidBody& body = *Built()->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Multiplying by the mass cancels Bullet's division: for 2 kg and a change of (0, 3,
            // 0) the impulse is 6 and the speed gained is 3.
            body.applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!proxy_ || isKinematic_) return;
    btRigidBody& body = *Built()->body;
    body.activate(true);
    // Bullet wants the point relative to the centre of mass, along world axes: a point at x = 2
    // with the centre at 0.5 gives an arm of 1.5.
    btVector3 arm = ToBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(ToBt(force), arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(ToBt(force * mass_), arm);
            break;
    }
    // Impulses change the spin at once, so it is written back through the setter to pass
    // AllowedAngularVelocity. A Force leaves the velocity alone until the step.
    if (mode != ForceMode::Force) SetAngularVelocity(angularVelocity());
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!proxy_ || isKinematic_) return;
    btRigidBody& body = *Built()->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBt(torque));
            SetAngularVelocity(angularVelocity());
            break;
        case ForceMode::VelocityChange:
            // Added straight to the spin, so the body's inertia plays no part.
            SetAngularVelocity(angularVelocity() + torque);
            break;
    }
}

}  // namespace engine

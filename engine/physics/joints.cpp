/*
 * Scene side of the joints: enabling a component hands it to the physics world and disabling takes
 * it out again. Setters store their value first and then tell the world, which is skipped while
 * the joint has no proxy. Connection, anchor and axis changes remake the joint, while angle limits
 * take a lighter path. The break force needs neither, as the world reads it before each simulated
 * step.
 */
#include "engine/physics/joints.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {
physics_internal::WorldImpl& JointWorld() {
    return Engine::Current().GetSystem<PhysicsWorld>().impl();
}

// Registration happens as a side effect of initialising this constant. The second type is
// registered only if the first succeeds.
[[maybe_unused]] const bool JOINTS_REGISTERED = ComponentTypes::Register<FixedJoint>("FixedJoint") &&
                                                ComponentTypes::Register<ConeTwistJoint>("ConeTwistJoint");
}  // namespace

Joint::~Joint() = default;

void Joint::OnEnable() {
    JointWorld().AddJoint(*this);
}
void Joint::OnDisable() {
    JointWorld().RemoveJoint(*this);
}

void Joint::Describe(Fields& f) {
    Component::Describe(f);
    f("connectedBody", connectedBody_);
    // A body named by the field connects the joint to it, as SetConnectedBody does.
    if (connectedBody_) connected_ = true;
    f("anchor", anchor_);
    f("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    f("connectedAnchor", connectedAnchor_);
    f("breakForce", breakForce_);
}

void Joint::Remake() {
    if (proxy_) JointWorld().JointChanged(*this);
}

void Joint::LimitsChanged() {
    if (proxy_) JointWorld().JointLimitsChanged(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    connected_ = body != nullptr;
    Remake();
}

void Joint::SetAnchor(const Vector3& local) {
    anchor_ = local;
    Remake();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    Remake();
}

void Joint::SetConnectedAnchor(const Vector3& local) {
    connectedAnchor_ = local;
    Remake();
}

void Joint::SetBreakForce(float force) {
    // NaN is tested first because std::max(NaN, 0) would return NaN. It becomes infinity, meaning
    // unbreakable, and a negative force becomes 0.
    breakForce_ = std::isnan(force) ? std::numeric_limits<float>::infinity() : std::max(force, 0.0f);
}

void ConeTwistJoint::Describe(Fields& f) {
    Joint::Describe(f);
    f("twistAxis", twistAxis_);
    f("swingAxis", swingAxis_);
    f("swingLimit1", swingLimit1_);
    f("swingLimit2", swingLimit2_);
    f("twistLimit", twistLimit_);
}

void ConeTwistJoint::SetTwistAxis(const Vector3& local) {
    twistAxis_ = local;
    Remake();
}

void ConeTwistJoint::SetSwingAxis(const Vector3& local) {
    swingAxis_ = local;
    Remake();
}

void ConeTwistJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    swingLimit1_ = std::clamp(swing1Degrees, 0.0f, 180.0f);
    swingLimit2_ = std::clamp(swing2Degrees, 0.0f, 180.0f);
    twistLimit_ = std::clamp(twistDegrees, 0.0f, 180.0f);
    // Not Remake, which would take the bodies' current poses as the ones to hold.
    LimitsChanged();
}

}  // namespace engine

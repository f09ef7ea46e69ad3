// Joints as Bullet constraints between registered bodies.
#include "engine/core/log.hpp"
#include "engine/physics/internal/bullet_math.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics_internal {

namespace {

// The object's pose as the body has it.
void ObjectPose(const BodyProxy& body, Vector3& position, Quaternion& rotation) {
    // Bullet's pose is that of the centre of mass; taking off the rotated offset leads back to the
    // object's origin.
    const btTransform& pose = body.body->getWorldTransform();
    rotation = ToQuat(pose.getRotation());
    position = ToVec(pose.getOrigin()) - rotation * body.centerOfMass;
}

// The joint's own frame: x along the twist axis, y along the swing axis.
Quaternion JointFrame(const Joint& joint) {
    // Only a cone twist joint has axes of its own; other joints use the frame of their object.
    const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint);
    if (!cone) return math::Identity;
    Vector3 x = math::Normalize(cone->twistAxis());
    if (x == Vector3(0.0f)) x = math::Right;
    Vector3 y = math::ProjectOnPlane(cone->swingAxis(), x);
    // A swing axis along the twist axis leaves nothing after projection, so another direction
    // stands in: Up, or Forward when x is close to vertical. Normally swing (1, 1, 0) with twist
    // (1, 0, 0) gives y = (0, 1, 0).
    if (math::SqrMagnitude(y) < 1e-8f)
        y = std::abs(x.y) < 0.9f ? math::ProjectOnPlane(math::Up, x) : math::Forward;
    y = math::Normalize(y);
    Vector3 z = glm::cross(x, y);
    return math::Normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

void ApplyLimits(btConeTwistConstraint& constraint, const ConeTwistJoint& joint) {
    constraint.setLimit(joint.swingLimit1() * math::Deg2Rad, joint.swingLimit2() * math::Deg2Rad,
                        joint.twistLimit() * math::Deg2Rad);
}

}  // namespace

// The joint is registered even when its bodies aren't ready; BuildPendingJoints tries again later.
// A second call for the same joint does nothing.
void WorldImpl::AddJoint(Joint& joint) {
    if (joint.proxy_) return;
    auto owned = std::make_unique<JointProxy>();
    owned->joint = &joint;
    joint.proxy_ = owned.get();
    joints_.push_back(std::move(owned));
    BuildJoint(*joint.proxy_);
}

void WorldImpl::RemoveJoint(Joint& joint) {
    JointProxy* proxy = joint.proxy_;
    if (!proxy) return;
    // The constraint has to leave the world before erasing the proxy destroys it.
    DropConstraint(*proxy);
    joint.proxy_ = nullptr;
    std::erase_if(joints_, [proxy](const auto& p) { return p.get() == proxy; });
}

void WorldImpl::JointChanged(Joint& joint) {
    JointProxy* proxy = joint.proxy_;
    if (!proxy) return;
    DropConstraint(*proxy);
    // Makes BuildJoint measure the frames afresh from the bodies' present poses, which a rebuild
    // for a new centre of mass doesn't do.
    proxy->framesTaken = false;
    BuildJoint(*proxy);
}

void WorldImpl::JointLimitsChanged(Joint& joint) {
    JointProxy* proxy = joint.proxy_;
    auto* cone = dynamic_cast<ConeTwistJoint*>(&joint);
    if (!proxy || !proxy->constraint || !cone) return;
    // The cast holds because BuildJoint makes this kind of constraint for every ConeTwistJoint.
    // Changing limits in place keeps the frames as they were.
    ApplyLimits(static_cast<btConeTwistConstraint&>(*proxy->constraint), *cone);
    proxy->own->body->activate(true);
}

// May be called repeatedly: it returns at once when the constraint exists or the joint is broken,
// and leaves the joint pending while a body it needs isn't registered.
void WorldImpl::BuildJoint(JointProxy& proxy) {
    if (proxy.constraint || proxy.broken) return;
    Joint& joint = *proxy.joint;
    Rigidbody* ownBody = joint.GetComponent<Rigidbody>();
    if (!ownBody) {
        // Logged once per proxy, since pending joints are tried again and again.
        if (!proxy.reported) Log::Error("A joint needs a rigid body on its object", &joint);
        proxy.reported = true;
        return;
    }
    BodyProxy* own = ownBody->proxy_;
    BodyProxy* connected = nullptr;
    if (joint.connected_) {
        Rigidbody* other = joint.connectedBody_.get();
        if (!other) return;  // destroyed: the joint holds nothing
        connected = other->proxy_;
        if (!connected) return;
    }
    if (!own || own == connected) return;
    Ready(*own);
    if (connected) Ready(*connected);

    // The frames are taken at the first build and reused when the constraint is rebuilt, so the
    // joint keeps its original relative pose even if the bodies have moved a little apart.
    if (!proxy.framesTaken) {
        Vector3 ownPosition, connectedPosition;
        Quaternion ownRotation, connectedRotation;
        ObjectPose(*own, ownPosition, ownRotation);
        proxy.ownAnchor = joint.anchor_;
        proxy.ownFrame = JointFrame(joint);
        Vector3 worldAnchor = ownPosition + ownRotation * joint.anchor_;
        Quaternion worldFrame = ownRotation * proxy.ownFrame;
        if (connected) {
            ObjectPose(*connected, connectedPosition, connectedRotation);
            Quaternion inverse = glm::inverse(connectedRotation);
            if (joint.autoConfigureConnectedAnchor_) {
                // The same world point seen from the other body: anchor (1, 2, 0) with an
                // unrotated body at (1, 0, 0) gives (0, 2, 0).
                joint.connectedAnchor_ = inverse * (worldAnchor - connectedPosition);
            }
            proxy.connectedFrame = inverse * worldFrame;
        } else {
            if (joint.autoConfigureConnectedAnchor_) joint.connectedAnchor_ = worldAnchor;
            proxy.connectedFrame = worldFrame;
        }
        proxy.connectedAnchor = joint.connectedAnchor_;
        proxy.framesTaken = true;
    }

    // Bullet's frames are relative to each body's centre of mass.
    btTransform frameA(ToBt(proxy.ownFrame), ToBt(proxy.ownAnchor - own->centerOfMass));
    // Without a connected body the frame is in world space, because Bullet's fixed body sits at
    // the origin unrotated.
    btTransform frameB(
        ToBt(proxy.connectedFrame),
        ToBt(connected ? proxy.connectedAnchor - connected->centerOfMass : proxy.connectedAnchor));
    btRigidBody& a = *own->body;
    btRigidBody& b = connected ? *connected->body : btTypedConstraint::getFixedBody();
    if (auto* cone = dynamic_cast<ConeTwistJoint*>(&joint)) {
        auto constraint = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
        ApplyLimits(*constraint, *cone);
        proxy.constraint = std::move(constraint);
    } else {
        proxy.constraint = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
    }
    // The true turns off collisions between the two linked bodies.
    world_->addConstraint(proxy.constraint.get(), true);
    // Set only when a constraint stands; RebuildBody and DropJointsOf find the joints of a body
    // through these.
    proxy.own = own;
    proxy.connected = connected;
    a.activate(true);
    if (connected) b.activate(true);
}

// Takes the constraint out of the world before freeing it, as the world holds only a pointer, and
// wakes the bodies so that they respond. The stored frames stay for a later BuildJoint.
void WorldImpl::DropConstraint(JointProxy& proxy) {
    if (!proxy.constraint) return;
    world_->removeConstraint(proxy.constraint.get());
    proxy.constraint.reset();
    if (proxy.own) proxy.own->body->activate(true);
    if (proxy.connected) proxy.connected->body->activate(true);
    proxy.own = nullptr;
    proxy.connected = nullptr;
}

// The proxies stay in joints_, so BuildPendingJoints can build them again once their bodies are
// back.
void WorldImpl::DropJointsOf(BodyProxy& body) {
    for (auto& joint : joints_) {
        if (joint->own == &body || joint->connected == &body) DropConstraint(*joint);
    }
}

void WorldImpl::BuildPendingJoints() {
    for (auto& joint : joints_) BuildJoint(*joint);
}

}  // namespace engine::physics_internal

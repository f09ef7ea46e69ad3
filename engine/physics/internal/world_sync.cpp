// One physics step: scene -> Bullet, simulation, Bullet -> scene, joints and contacts;
// and the interpolation of transforms between steps.
#include <algorithm>
#include <cmath>

#include "engine/core/time.hpp"
#include "engine/physics/internal/bullet_math.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics_internal {

namespace {

// Number of ancestors: 0 for a root, 1 for its child. WriteBack sorts by it to set parents before
// children.
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Within a few roundings of float: Bullet renormalises a rotation and re-adds the centre of
// mass every step, so a body at rest comes out a unit in the last place off.
constexpr btScalar POSE_TOLERANCE = 1e-6f;

// Tells solver rounding from real movement. Position is judged by distance and rotation by its
// quaternion components, both against POSE_TOLERANCE.
bool NearlySamePose(const btTransform& a, const btTransform& b) {
    const btVector3 offset = a.getOrigin() - b.getOrigin();
    // Float spacing grows with distance from the origin, so the tolerance does too: at 1000 units
    // an offset of 0.001 still counts as the same, while within 1 unit the limit stays at 1e-6.
    const btScalar scale = std::max(btScalar(1), b.getOrigin().length());
    if (offset.length() > POSE_TOLERANCE * scale) return false;
    const btQuaternion p = a.getRotation(), q = b.getRotation();
    // q and -q are one rotation.
    const btScalar sign = p.dot(q) < 0 ? btScalar(-1) : btScalar(1);
    for (int i = 0; i < 4; ++i) {
        if (std::abs(p[i] - sign * q[i]) > POSE_TOLERANCE) return false;
    }
    return true;
}

}  // namespace

// Runs one step of dt seconds. With automatic simulation off, scene changes are still pushed into
// Bullet, but nothing is simulated and no scene transform is written back.
void WorldImpl::Step(float dt) {
    // Saved before anything moves, so that Interpolate blends from the pose the last step ended
    // with.
    for (auto& body : bodies_) {
        body->previousPosition = body->currentPosition;
        body->previousRotation = body->currentRotation;
    }
    BalanceBroadphase();
    PushTransforms(autoSimulation_);
    if (!autoSimulation_) return;
    PrepareBodies(dt);
    // With zero substeps allowed, Bullet advances by exactly dt in one go. Otherwise it would save
    // up time for fixed substeps of its own, and the impulse thresholds and drag worked out for dt
    // would no longer fit.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    CheckJoints();
    contacts_.Update(*world_->getDispatcher());
}

void WorldImpl::PushTransforms(bool simulating) {
    // Only colliders whose transform or layer changed since the last step are looked at, in
    // the order they were registered; the transforms' flags are cleared once every collider
    // and body on them has been seen.
    changed_.clear();
    seenColliders_.clear();
    // The swap leaves changedColliders_ empty, so a collider queued while this list is being
    // worked through waits for the next call. Null entries must go before the sort, which reads
    // index through each pointer.
    seenColliders_.swap(changedColliders_);
    std::erase(seenColliders_, nullptr);
    auto byIndex = [](const ColliderProxy* a, const ColliderProxy* b) { return a->index < b->index; };
    if (!std::is_sorted(seenColliders_.begin(), seenColliders_.end(), byIndex)) {
        std::sort(seenColliders_.begin(), seenColliders_.end(), byIndex);
    }
    for (ColliderProxy* seen : seenColliders_) seen->queued = ColliderProxy::UNQUEUED;
    for (ColliderProxy* seen : seenColliders_) {
        ColliderProxy& c = *seen;
        if (c.object->layer() != c.layer) {
            c.layer = c.object->layer();
            UpdateTags(c);
            CleanPairs(c.standalone ? *c.standalone : *c.body->body);
        }
        // The flag is only read here. Several colliders and a body can sit on one transform, and
        // clearing it now would hide the change from the rest.
        if (!c.transform->hasChanged()) continue;
        changed_.push_back(c.transform);
        // A new scale means a different shape, not just a different place, so it goes through
        // ColliderShapeChanged and skips the pose update below.
        if (c.transform->lossyScale() != c.scale) {
            ColliderShapeChanged(*c.collider);
            continue;
        }
        Vector3 oldPosition = c.position;
        Quaternion oldRotation = c.rotation;
        CaptureColliderPose(c);
        // A raised flag doesn't prove a new pose. When the captured one equals the old, no body is
        // woken or marked.
        if (c.position == oldPosition && c.rotation == oldRotation) continue;
        if (c.standalone) {
            // Bodies asleep near moved static geometry must notice it, before and after.
            if (!c.body) WakeAround(*c.standalone);
            c.standalone->setWorldTransform(ToBt(c.position, c.rotation));
            // Setting the transform leaves Bullet's broadphase bounds where they were, so they are
            // refreshed by hand.
            world_->updateSingleAabb(c.standalone.get());
            if (!c.body) WakeAround(*c.standalone);
        } else {
            MarkDirty(*c.body);
        }
    }
    // Comes after the whole collider loop, so a body with several moved colliders has all its
    // marks by now.
    FlushBodies();

    for (auto& owned : bodies_) {
        BodyProxy& b = *owned;
        Transform* t = b.rigidbody->transform();
        bool moved = false;
        if (t->hasChanged()) {
            changed_.push_back(t);
            Vector3 position = t->position();
            Quaternion rotation = t->rotation();
            // Compared with the last seen pose because WriteBack and Interpolate also write
            // transforms. They record the result in seenPosition and seenRotation, so their own
            // writes don't look like a move made by a script.
            moved = position != b.seenPosition || rotation != b.seenRotation;
            b.seenPosition = position;
            b.seenRotation = rotation;
        }
        if (simulating && b.rigidbody->isKinematic()) {
            if (!moved && !b.movePosition && !b.moveRotation) continue;
            // Placed at the target before the step; Bullet derives the velocity that pushes
            // dynamic bodies from the move. Only moves made through the body are interpolated.
            if (moved) {
                // Starts the blend at the scene's new pose. A transform set to x = 5 with a
                // requested move to 6 is interpolated from 5 to 6; with no request, previous and
                // current are equal and Interpolate skips the body.
                b.previousPosition = b.seenPosition;
                b.previousRotation = b.seenRotation;
            }
            Vector3 position = b.movePosition.value_or(b.seenPosition);
            Quaternion rotation = b.moveRotation.value_or(b.seenRotation);
            // Bullet's origin is the centre of mass, not the object's position. With no rotation,
            // position y = 1 and a centre at y = 0.5 give an origin at y = 1.5; WriteBack
            // subtracts the same offset.
            b.body->setWorldTransform(ToBt(position + rotation * b.centerOfMass, rotation));
            world_->updateSingleAabb(b.body.get());
            b.currentPosition = position;
            b.currentRotation = rotation;
        } else if (moved) {
            // Reached by dynamic bodies, and by kinematic ones when nothing is simulated, since no
            // step follows that could turn the move into a velocity.
            TeleportBody(b, b.seenPosition, b.seenRotation);
        }
    }
    for (Transform* t : changed_) t->ClearChanged();
}

void WorldImpl::PrepareBodies(float dt) {
    for (auto& owned : bodies_) {
        BodyProxy& b = *owned;
        btRigidBody& body = *b.body;
        if (b.rigidbody->isKinematic() || !body.isActive()) continue;
        Vector3 v = ToVec(body.getLinearVelocity());
        Vector3 w = ToVec(body.getAngularVelocity());
        // Dividing can't reverse the motion, however large drag * dt gets, as subtracting a share
        // could. A speed of 10 with drag 2 and dt 0.02 becomes 10 / 1.04, about 9.62.
        if (b.rigidbody->drag() > 0.0f) v /= 1.0f + b.rigidbody->drag() * dt;
        if (b.rigidbody->angularDrag() > 0.0f) w /= 1.0f + b.rigidbody->angularDrag() * dt;
        body.setLinearVelocity(ToBt(AllowedVelocity(b, v)));
        body.setAngularVelocity(ToBt(AllowedAngularVelocity(b, w)));
    }
    for (auto& joint : joints_) {
        if (!joint->constraint) continue;
        float force = joint->joint->breakForce();
        // Bullet compares impulses, so the force is multiplied by the step's length: 500 over 0.02
        // s gives 10. Setting it on each step lets a changed break force or dt take effect without
        // rebuilding the constraint.
        joint->constraint->setBreakingImpulseThreshold(std::isfinite(force) ? force * dt : SIMD_INFINITY);
    }
}

void WorldImpl::WriteBack() {
    std::vector<BodyProxy*> written;
    bool nested = false;
    for (auto& owned : bodies_) {
        BodyProxy& b = *owned;
        bool kinematic = b.rigidbody->isKinematic();
        // A kinematic body is written only when a move was requested through it. A dynamic one is
        // compared with the pose last written, not with the previous step's, so slow drift adds up
        // until it passes the tolerance instead of being lost.
        bool moved = kinematic
                         ? b.movePosition || b.moveRotation
                         : b.body->isActive() && !NearlySamePose(b.body->getWorldTransform(), b.syncedPose);
        // A requested move lasts for one step. It is cleared only after the test above has read
        // it, and for dynamic bodies as well.
        b.movePosition.reset();
        b.moveRotation.reset();
        if (!kinematic) {
            // Bullet has no angular speed limit; it is kept here, after the solver too.
            b.body->setAngularVelocity(ToBt(AllowedAngularVelocity(b, ToVec(b.body->getAngularVelocity()))));
        }
        if (!moved) continue;
        written.push_back(&b);
        nested = nested || b.rigidbody->transform()->parent();
    }
    // Parents first, so that a child's world pose is set against its parent's new one.
    if (nested) {
        std::stable_sort(written.begin(), written.end(), [](const BodyProxy* a, const BodyProxy* b) {
            return Depth(a->rigidbody->transform()) < Depth(b->rigidbody->transform());
        });
    }
    for (BodyProxy* b : written) {
        const btTransform& pose = b->body->getWorldTransform();
        Quaternion rotation = ToQuat(pose.getRotation());
        Vector3 position = ToVec(pose.getOrigin()) - rotation * b->centerOfMass;
        Transform* t = b->rigidbody->transform();
        t->SetPositionAndRotation(position, rotation);
        b->syncedPose = pose;
        // Read back from the transform, because passing through a parent can round the values.
        // PushTransforms and Interpolate compare exactly, and would take the difference for a
        // script's move. currentPosition keeps the pose as simulated.
        b->seenPosition = t->position();
        b->seenRotation = t->rotation();
        b->currentPosition = position;
        b->currentRotation = rotation;
    }
}

void WorldImpl::Interpolate() {
    float step = Time::fixedDeltaTime();
    // The share of a step that has passed since the last one: time 1.03, fixed time 1.02 and step
    // 0.02 give 0.5. The shown pose therefore trails the simulated one. Without a step length the
    // current pose is used.
    float t = step > 0.0f ? math::Clamp01((Time::time() - Time::fixedTime()) / step) : 1.0f;
    for (auto& owned : bodies_) {
        BodyProxy& b = *owned;
        if (!b.rigidbody->interpolate()) continue;
        if (b.previousPosition == b.currentPosition && b.previousRotation == b.currentRotation) continue;
        Transform* transform = b.rigidbody->transform();
        // A script placed it since; the next step takes that pose.
        if (transform->position() != b.seenPosition || transform->rotation() != b.seenRotation) continue;
        transform->SetPositionAndRotation(math::LerpUnclamped(b.previousPosition, b.currentPosition, t),
                                          math::Slerp(b.previousRotation, b.currentRotation, t));
        // Recorded so that the next PushTransforms doesn't take the blended pose for a move and
        // teleport the body to it.
        b.seenPosition = transform->position();
        b.seenRotation = transform->rotation();
    }
}

// Bullet disables a constraint whose impulse exceeds the threshold set in PrepareBodies, so a
// disabled one found after the step is a broken joint.
void WorldImpl::CheckJoints() {
    for (auto& joint : joints_) {
        if (!joint->constraint || joint->constraint->isEnabled()) continue;
        DropConstraint(*joint);
        joint->broken = true;
        Destroy(joint->joint);
    }
}

// Drops the velocity along frozen world axes and leaves the others as they are.
Vector3 WorldImpl::AllowedVelocity(const BodyProxy& proxy, const Vector3& velocity) const {
    RigidbodyConstraints c = proxy.rigidbody->constraints();
    Vector3 v = velocity;
    if (HasAny(c, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
    return v;
}

Vector3 WorldImpl::AllowedAngularVelocity(const BodyProxy& proxy, const Vector3& velocity) const {
    RigidbodyConstraints c = proxy.rigidbody->constraints();
    Vector3 w = velocity;
    if (HasAny(c, RigidbodyConstraints::FreezeRotationX)) w.x = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezeRotationY)) w.y = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezeRotationZ)) w.z = 0.0f;
    // Frozen axes are zeroed before clamping, so they use up none of the limit. With x frozen and
    // a limit of 4.5, (3, 4, 0) becomes (0, 4, 0); clamped first, y would have shrunk to 3.6. A
    // negative limit counts as 0.
    return math::ClampMagnitude(w, std::max(proxy.rigidbody->maxAngularVelocity(), 0.0f));
}

// A factor of 0 stops Bullet from changing the velocity along that axis, but doesn't remove what
// is already there. The velocities are filtered below for that reason.
void WorldImpl::ApplyConstraints(BodyProxy& proxy) {
    RigidbodyConstraints c = proxy.rigidbody->constraints();
    auto axis = [c](RigidbodyConstraints flag) { return HasAny(c, flag) ? btScalar(0) : btScalar(1); };
    btRigidBody& body = *proxy.body;
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                   axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                    axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    if (!proxy.rigidbody->isKinematic()) {
        body.setLinearVelocity(ToBt(AllowedVelocity(proxy, ToVec(body.getLinearVelocity()))));
        body.setAngularVelocity(ToBt(AllowedAngularVelocity(proxy, ToVec(body.getAngularVelocity()))));
    }
}

}  // namespace engine::physics_internal

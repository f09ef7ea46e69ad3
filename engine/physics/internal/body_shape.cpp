// Collider shapes, their poses within bodies, and each body's compound shape and mass.
#include <algorithm>

#include "engine/physics/internal/bullet_math.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics_internal {

namespace {

// Lower bound for half extents and radii, so that a zero size or scale still gives Bullet a shape
// with some thickness. A box of size (2, 0, 2) at scale 1 gets half extents (1, 0.0005, 1).
constexpr float MIN_EXTENT = 0.0005f;

float MaxOf(float a, float b) {
    return std::max(a, b);
}

}  // namespace

// The world scale is baked into the shape's dimensions, so a new scale needs a new shape;
// proxy.scale records the one used. The volume becomes the collider's weight in RebuildBody.
// Meshes and unknown kinds leave it at 0.
void WorldImpl::BuildShape(ColliderProxy& proxy) {
    const Collider& collider = *proxy.collider;
    Vector3 scale = collider.transform()->lossyScale();
    Vector3 s = glm::abs(scale);
    proxy.scale = scale;
    proxy.mesh.reset();
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // The absolute values keep a negative size or a mirroring scale from giving negative
        // extents. Size (1, 2, 3) at scale (-2, 1, 1) gives half extents (1, 1, 1.5) and volume
        // 12.
        Vector3 half = glm::max(glm::abs(box->size()) * s * 0.5f, Vector3(MIN_EXTENT));
        shape = std::make_unique<btBoxShape>(ToBt(half));
        volume = 8.0f * half.x * half.y * half.z;
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere can't be stretched along one axis, so the largest scale counts: radius 0.5 at
        // scale (1, 3, 2) becomes 1.5.
        float r = std::max(std::abs(sphere->radius()) * MaxOf(s.x, MaxOf(s.y, s.z)), MIN_EXTENT);
        shape = std::make_unique<btSphereShape>(r);
        volume = 4.0f / 3.0f * math::PI * r * r * r;
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        int axis = static_cast<int>(capsule->direction());
        // The radius follows the larger of the two scales across the axis, while the height
        // follows the scale along it.
        float across = axis == 0 ? MaxOf(s.y, s.z) : axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y);
        float r = std::max(std::abs(capsule->radius()) * across, MIN_EXTENT);
        // The height includes both caps, while Bullet wants the cylinder between them. The bound
        // of 2r keeps that from going negative: height 1 with radius 0.6 gives length 1.2 and
        // cylinder 0, which is a ball.
        float length = std::max(std::abs(capsule->height()) * s[axis], 2.0f * r);
        float cylinder = length - 2.0f * r;
        if (axis == 0) {
            shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        } else if (axis == 1) {
            shape = std::make_unique<btCapsuleShape>(r, cylinder);
        } else {
            shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        }
        volume = math::PI * r * r * cylinder + 4.0f / 3.0f * math::PI * r * r * r;
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        const std::vector<int>& triangles = mesh->triangles();
        if (triangles.empty()) {
            shape = std::make_unique<btEmptyShape>();
        } else {
            // A mirroring scale turns the triangles over; swap two corners to keep their faces.
            bool mirrored = scale.x * scale.y * scale.z < 0.0f;
            auto triangleMesh = std::make_unique<btTriangleMesh>();
            const std::vector<Vector3>& v = mesh->vertices();
            // Three indices make a triangle; one or two left over at the end are ignored. Each
            // index must lie within the vertex list.
            for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
                btVector3 a = ToBt(v[static_cast<std::size_t>(triangles[i])] * scale);
                btVector3 b = ToBt(v[static_cast<std::size_t>(triangles[i + 1])] * scale);
                btVector3 c = ToBt(v[static_cast<std::size_t>(triangles[i + 2])] * scale);
                if (mirrored) std::swap(b, c);
                triangleMesh->addTriangle(a, b, c);
            }
            shape = std::make_unique<btBvhTriangleMeshShape>(triangleMesh.get(), true);
            // Bullet's mesh shape keeps a plain pointer to the triangles and doesn't own them, so
            // the proxy must hold them for as long as the shape is in use.
            proxy.mesh = std::move(triangleMesh);
        }
    }
    if (!shape) shape = std::make_unique<btEmptyShape>();
    // Leads from a Bullet shape back to its collider, so the proxy has to stay at this address
    // while the shape lives.
    shape->setUserPointer(&proxy);
    proxy.shape = std::move(shape);
    proxy.volume = volume;
}

// Records the shape's centre and rotation: in the world for triggers and colliders without a body,
// in the body's frame for solid ones. RebuildBody reads the latter to place the children of the
// compound.
void WorldImpl::CaptureColliderPose(ColliderProxy& proxy) {
    Transform* t = proxy.collider->transform();
    Vector3 center = proxy.collider->shapeCenter();
    if (!proxy.body || proxy.trigger) {
        proxy.position = t->TransformPoint(center);
        proxy.rotation = t->rotation();
        return;
    }
    // The pose in the body's frame, from the local transforms alone, so that it stays exactly
    // the same while only the body moves.
    Transform* bodyTransform = proxy.body->rigidbody->transform();
    Vector3 p = center;
    Quaternion q = math::Identity;
    // Each level applies its scale, then its rotation, then its position. A centre at (0.5, 0, 0)
    // on a child with scale 2 and position (1, 0, 0) lands at (2, 0, 0). For a collider on the
    // body's own object the loop doesn't run.
    for (Transform* step = t; step && step != bodyTransform; step = step->parent()) {
        p = step->localRotation() * (step->localScale() * p) + step->localPosition();
        q = step->localRotation() * q;
    }
    // Bullet's body carries rotation and position but no scale, so the scale of the body's object
    // has to go into the offset.
    proxy.position = bodyTransform->lossyScale() * p;
    proxy.rotation = q;
}

// Derives the centre of mass, shape and inertia from the solid colliders and hands them to Bullet,
// leaving the object where it is. The colliders' shapes and poses must be up to date beforehand.
void WorldImpl::RebuildBody(BodyProxy& proxy) {
    btRigidBody& body = *proxy.body;
    Rigidbody& rigidbody = *proxy.rigidbody;
    proxy.dirty = false;
    // The object's pose, kept across the change of centre of mass.
    btTransform bulletPose = body.getWorldTransform();
    Quaternion rotation = ToQuat(bulletPose.getRotation());
    // Bullet puts a body's origin at its centre of mass. Unrotated, with origin (0, 2, 0) and
    // centre (0, 0.5, 0), the object is at (0, 1.5, 0). This needs the old centre, so it comes
    // before the new one is stored.
    Vector3 position = ToVec(bulletPose.getOrigin()) - rotation * proxy.centerOfMass;

    WakeAround(body);
    // Bullet lists the bodies it integrates when they are added: a body that turns between
    // massless (kinematic) and massive goes out and in again. Otherwise it stays, and only
    // its own pairs are cleaned for the new shape.
    bool readd = body.isStaticObject() != rigidbody.isKinematic();
    if (readd) world_->removeRigidBody(&body);

    // Mean position weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 put the centre at
    // x = 3.
    float totalVolume = 0.0f;
    Vector3 centroid(0.0f);
    for (const ColliderProxy* c : proxy.solids) {
        totalVolume += c->volume;
        centroid += c->position * c->volume;
    }
    if (totalVolume > 0.0f) {
        centroid /= totalVolume;
    } else if (!proxy.solids.empty()) {
        // With no volume to weigh by, as with meshes alone, the colliders count equally.
        for (const ColliderProxy* c : proxy.solids) centroid += c->position;
        centroid /= static_cast<float>(proxy.solids.size());
    }
    Vector3 oldCenter = proxy.centerOfMass;
    proxy.centerOfMass = rigidbody.centerOfMass_.value_or(centroid);
    // Bullet takes mass 0 to mean a body that can't move, so a dynamic body keeps at least a tiny
    // mass.
    float mass = std::max(rigidbody.mass(), 1e-6f);

    btCollisionShape* shape = &proxy.empty;
    btVector3 inertia(0, 0, 0);
    // Held here instead of being freed, because the Bullet body points to it until
    // setCollisionShape below.
    std::unique_ptr<btCompoundShape> previous = std::move(proxy.compound);
    proxy.single = nullptr;
    if (proxy.solids.size() == 1 && proxy.solids[0]->position == proxy.centerOfMass &&
        proxy.solids[0]->rotation == math::Identity) {
        // One collider centred on the centre of mass needs no compound around it.
        proxy.single = proxy.solids[0];
        shape = proxy.solids[0]->shape.get();
        shape->calculateLocalInertia(mass, inertia);
    } else if (!proxy.solids.empty()) {
        proxy.compound = std::make_unique<btCompoundShape>();
        // The inertia of each child about the centre of mass, summed; the diagonal is kept.
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        // Mass is shared out by volume: volumes 1 and 3 split a mass of 8 into 2 and 6.
        for (const ColliderProxy* c : proxy.solids) {
            float share =
                totalVolume > 0.0f ? c->volume / totalVolume : 1.0f / static_cast<float>(proxy.solids.size());
            btVector3 offset = ToBt(c->position - proxy.centerOfMass);
            btTransform childPose(ToBt(c->rotation), offset);
            proxy.compound->addChildShape(childPose, c->shape.get());
            btVector3 local(0, 0, 0);
            c->shape->calculateLocalInertia(mass * share, local);
            btMatrix3x3 basis = childPose.getBasis();
            btMatrix3x3 diagonal(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
            // Turns the child's inertia from its own axes to those of the body.
            btMatrix3x3 rotated = basis * diagonal * basis.transpose();
            btScalar d2 = offset.length2();
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // The parallel axis theorem. A share of 2 at offset (3, 0, 0) adds nothing
                    // about x and 2 * 9 = 18 about y and z.
                    btScalar parallel = mass * share * ((i == j ? d2 : 0) - offset[i] * offset[j]);
                    tensor[i][j] += rotated[i][j] + parallel;
                }
            }
        }
        inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
        shape = proxy.compound.get();
    } else {
        // No solid collider: a half-metre ball's inertia.
        btScalar ball = 0.1f * mass;
        // A solid ball has 0.4 * mass * radius², and 0.4 * 0.5 * 0.5 is 0.1, the same about each
        // axis.
        inertia = btVector3(ball, ball, ball);
    }
    body.setCollisionShape(shape);
    proxy.localInertia = ToVec(inertia);
    btTransform pose(ToBt(rotation), ToBt(position + rotation * proxy.centerOfMass));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    proxy.syncedPose = pose;
    if (rigidbody.isKinematic()) {
        // Mass 0 also sets Bullet's static flag, which the readd test above compares with on the
        // next rebuild.
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        body.setMassProps(mass, inertia);
    }
    // The world inertia comes from the local inertia and the rotation, so this follows both the
    // pose and the mass.
    body.updateInertiaTensor();
    ApplyConstraints(proxy);
    UpdateBodyTag(proxy);
    // Shapes within the old compound are kept by their colliders; the compound itself goes
    // only once no pair refers to it.
    if (readd) {
        previous.reset();
        world_->addRigidBody(&body);
    } else {
        // Cached pairs hold collision algorithms made for the old shape; cleaning them makes
        // Bullet create new ones. A body that isn't in the world has no broadphase handle.
        if (body.getBroadphaseHandle())
            pairCache_->cleanProxyFromPairs(body.getBroadphaseHandle(), world_->getDispatcher());
        previous.reset();
    }
    // Bullet's setMassProps and addRigidBody can both write the body's gravity, so its own setting
    // goes in after them.
    ApplyGravitySetting(proxy);
    if (rigidbody.isKinematic()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A plain setActivationState can't leave DISABLE_DEACTIVATION, so a body that was
        // kinematic has to be forced out of it before it can sleep again.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    world_->updateSingleAabb(&body);
    // Constraint frames are relative to the centre of mass, so joints on this body are built again
    // when it moves. Their stored anchors and frames are kept.
    if (oldCenter != proxy.centerOfMass) {
        for (auto& joint : joints_) {
            if (joint->own == &proxy || joint->connected == &proxy) {
                DropConstraint(*joint);
                BuildJoint(*joint);
            }
        }
    }
}

// Inertia depends on the mass as well, so the body is marked for a rebuild instead of being
// patched here.
void WorldImpl::BodyMassChanged(BodyProxy& proxy) {
    MarkDirty(proxy);
}

}  // namespace engine::physics_internal

#pragma once
// The Bullet side of the physics: one proxy per registered body, collider and joint, and
// the world that steps them. Only engine/physics includes this header.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/internal/contacts.hpp"
#include "engine/physics/internal/layer_matrix.hpp"
#include "engine/physics/internal/pair_cache.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform_watcher.hpp"

namespace engine::physics_internal {

class WorldImpl;
struct BodyProxy;
struct ColliderProxy;

// The user pointer of every collision object we add to the Bullet world. It also holds
// what the pair filter asks, so that a pair is filtered without following pointers.
struct ObjectTag {
    WorldImpl* world = nullptr;
    BodyProxy* body = nullptr;          // the body this object is or belongs to; null for static geometry
    ColliderProxy* collider = nullptr;  // the single collider of a standalone object; null for bodies
    bool trigger = false;
    bool dynamic = false;  // a dynamic body itself
    bool detects = true;   // off while its body's collision detection is off
    // The object's one collider, when its shape is not a compound of several: its layer and
    // whether it takes part in any ignored pair of colliders.
    const Collider* single = nullptr;
    int layer = 0;
    bool ignoring = false;
    // The broadphase proxies that the object's proxy has pairs with, kept by the PairCache.
    std::vector<btBroadphaseProxy*> partners{};
};

// A registered collider. Solid colliders of a body are children of the body's shape; static
// geometry and triggers (also those of a body) are standalone collision objects.
struct ColliderProxy final : TransformWatcher {
    // Queues it for the next step's look at its transform and layer.
    void TransformChanged() override;

    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    WorldImpl* world = nullptr;
    std::unique_ptr<btTriangleMesh> mesh;  // the triangles behind a mesh shape
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;
    BodyProxy* body = nullptr;  // attached body
    bool trigger = false;
    std::unique_ptr<btCollisionObject> standalone;
    ObjectTag tag;
    bool ignoring = false;  // in some pair of Physics::IgnoreCollision
    // What the shape and pose were last built from, to notice changes.
    int layer = 0;
    Vector3 scale{1.0f};
    Vector3 position{0.0f};  // standalone: world pose; body child: pose in the body's frame
    Quaternion rotation{1, 0, 0, 0};
    std::size_t index = 0;  // in WorldImpl::colliders_
    static constexpr std::size_t UNQUEUED = static_cast<std::size_t>(-1);
    std::size_t queued = UNQUEUED;                 // in WorldImpl::changedColliders_
    std::size_t firstPair = ContactTracker::NONE;  // its touching pairs, kept by the ContactTracker
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    ObjectTag tag;
    std::vector<ColliderProxy*> solids;  // in the order of the compound's children
    std::vector<ColliderProxy*> triggers;
    ColliderProxy* single = nullptr;  // the collider used as the shape itself, without a compound
    bool dirty = false;               // its solids changed since the shape was built
    Vector3 centerOfMass{0.0f};       // in the body's frame (object position and rotation)
    Vector3 localInertia{0.0f};
    // The transform's world pose as last written or read, to notice scripts moving it.
    Vector3 seenPosition{0.0f};
    Quaternion seenRotation{1, 0, 0, 0};
    // The two latest stepped poses, for interpolation.
    Vector3 previousPosition{0.0f}, currentPosition{0.0f};
    Quaternion previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    // Bullet's pose when it last matched the transform (built, placed from the transform or
    // written back to it). A step that leaves the body there, give or take the rounding of
    // Bullet's integration, writes nothing back, so a body at rest leaves its transform (and
    // what hangs under it) alone.
    btTransform syncedPose = btTransform::getIdentity();
    std::size_t index = 0;  // in WorldImpl::bodies_
};

struct JointProxy {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyProxy* own = nullptr;
    BodyProxy* connected = nullptr;
    // The held frames in each object's space, taken when the joint is made.
    bool framesTaken = false;
    bool broken = false;    // its component is being destroyed
    bool reported = false;  // a missing body was logged
    Vector3 ownAnchor{0.0f};
    Quaternion ownFrame{1, 0, 0, 0};
    Vector3 connectedAnchor{0.0f};  // in world space without a connected body
    Quaternion connectedFrame{1, 0, 0, 0};
};

class WorldImpl {
  public:
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // Registration, from the components' OnEnable / OnDisable and setters.
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Size, offset or mesh changed.
    void ColliderShapeChanged(Collider& collider);
    // A body's shape and mass are rebuilt once, before the step or before anything reads them.
    void FlushBodies();
    BodyProxy& Ready(BodyProxy& proxy) {
        if (proxy.dirty) RebuildBody(proxy);
        return proxy;
    }
    void BodyMassChanged(BodyProxy& proxy);
    void BodyKindChanged(BodyProxy& proxy);
    void BodyFilterChanged(BodyProxy& proxy);
    void ApplyGravitySetting(BodyProxy& proxy);
    void ApplyConstraints(BodyProxy& proxy);
    // Velocities as the body's constraints and angular limit allow them.
    Vector3 AllowedVelocity(const BodyProxy& proxy, const Vector3& velocity) const;
    Vector3 AllowedAngularVelocity(const BodyProxy& proxy, const Vector3& velocity) const;
    void TeleportBody(BodyProxy& proxy, const Vector3& position, const Quaternion& rotation);
    // Teleports the body and its transform.
    void PlaceBody(BodyProxy& proxy, const Vector3& position, const Quaternion& rotation);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint);
    void JointLimitsChanged(Joint& joint);
    void ColliderDestroyed(const Collider& collider);

    // The frame loop.
    void Step(float dt);
    void Interpolate();

    // Settings.
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool autoSimulation() const { return autoSimulation_; }
    void SetAutoSimulation(bool on) { autoSimulation_ = on; }
    void SetLayerMatrix(const LayerMatrix& matrix);
    bool LayersCollide(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    // Queries; hits nearest first, one per collider. The public facade counts them here.
    PhysicsQueryCounts queryCounts;
    std::vector<RaycastHit> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    LayerMask mask, bool nearestOnly);
    std::vector<RaycastHit> CastSphere(const Vector3& origin, float radius, const Vector3& direction,
                                       float maxDistance, LayerMask mask, bool nearestOnly);
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                                   bool firstOnly);

    // Filtering, shared by the broadphase, the dispatcher and compound children.
    bool ObjectsMayTouch(const ObjectTag& a, const ObjectTag& b) const;
    bool CollidersMayTouch(const ColliderProxy& a, const ColliderProxy& b) const;
    // The collider of a contact point or query hit on a collision object.
    static ColliderProxy* ColliderAt(const btCollisionObject& object, int childIndex);
    // Where the collider's list of touching pairs begins; null while it is out of the physics.
    static std::size_t* PairListOf(const Collider& collider);

  private:
    class Dispatcher;
    class PairFilter;

    BodyProxy* FindOwner(const Collider& collider, const Rigidbody* excluded) const;
    void Attach(ColliderProxy& proxy, BodyProxy* owner);
    void Detach(ColliderProxy& proxy);
    void BuildShape(ColliderProxy& proxy);
    // Keeps the shape of a body's collider until the body is rebuilt without it.
    void RetireShape(ColliderProxy& proxy);
    void MakeStandalone(ColliderProxy& proxy);
    void RemoveStandalone(ColliderProxy& proxy);
    void MarkDirty(BodyProxy& proxy);
    void RebuildBody(BodyProxy& proxy);
    // The tag's filter facts, from the collider or body they stand for.
    void UpdateTags(ColliderProxy& proxy);
    void UpdateBodyTag(BodyProxy& proxy);
    bool InAnyIgnoredPair(const Collider& collider) const;
    void CleanPairs(btCollisionObject& object);
    // Bullet grows its bounds trees (moving objects, resting ones) a leaf at a time, which
    // for objects added in order (a level, a spawned crowd) makes them deep; a tree that has
    // grown by a quarter since it was last balanced is rebuilt balanced, so that queries and
    // removals stay logarithmic.
    void BalanceBroadphase();
    void CleanAllPairs();
    void WakeAround(const btCollisionObject& object);
    void CaptureColliderPose(ColliderProxy& proxy);
    friend struct ColliderProxy;
    void QueueChanged(ColliderProxy& proxy);

    // Steps, in world_sync.cpp.
    void PushTransforms(bool simulating);
    void PrepareBodies(float dt);
    void WriteBack();
    void CheckJoints();

    // Joints, in joint_world.cpp.
    void BuildJoint(JointProxy& proxy);
    void DropConstraint(JointProxy& proxy);
    void DropJointsOf(BodyProxy& body);
    void BuildPendingJoints();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<PairCache> pairCache_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<PairFilter> pairFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<JointProxy>> joints_;
    std::vector<BodyProxy*> dirtyBodies_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
    // Colliders whose transform or layer changed since the last step; a removed one leaves
    // a null behind.
    std::vector<ColliderProxy*> changedColliders_;
    std::vector<ColliderProxy*> seenColliders_;  // scratch of PushTransforms
    std::vector<Transform*> changed_;            // scratch of PushTransforms
    int balancedLeaves_[2] = {0, 0};             // in each broadphase tree when it was last balanced
    ContactTracker contacts_;
    LayerMatrix matrix_{};
    std::set<std::pair<const Collider*, const Collider*>> ignored_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool autoSimulation_ = true;
};

}  // namespace engine::physics_internal

// Ray casts, sphere casts and overlap tests.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/internal/bullet_math.hpp"
#include "engine/physics/internal/shape_geometry.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics_internal {

namespace {

// One accepted hit before it becomes a RaycastHit. The child is -1 unless the object's shape is a
// compound, and the fraction runs from 0 at the start of the cast to 1 at its end. Only sweeps
// fill in the point; ray casts leave it zero and compute it from the distance.
struct Candidate {
    ColliderProxy* collider;
    const btCollisionObject* object;
    int child;
    btScalar fraction;
    btVector3 point;
    btVector3 normal;
};

// The pose of the shape that was hit: the object's, or a compound child's within it.
btTransform ShapePose(const btCollisionObject& object, int child) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound() && child >= 0) {
        return object.getWorldTransform() *
               static_cast<const btCompoundShape*>(shape)->getChildTransform(child);
    }
    return object.getWorldTransform();
}

// Every layer is in range, so a mask of all layers needs no look at the object.
bool AllLayers(LayerMask mask) {
    return mask.value == LayerMask::ALL_LAYERS;
}

// The final check, made per collider once the shape that was hit is known. MayHold only judges
// whole objects, and a body with one solid in the mask may have others outside it, so each
// callback must still ask here.
bool Accepts(const ColliderProxy* collider, LayerMask mask) {
    return collider && !collider->trigger &&
           (AllLayers(mask) || mask.Contains(collider->collider->gameObject()->layer()));
}

// Objects that can hold a match: anything of ours but triggers. An object of one collider
// outside the mask, or a body none of whose solids is in it, is turned away here, before
// Bullet's narrow phase tests its shapes; the layers are read live, as Accepts does, so a
// layer changed since the last step counts. A body whose shape awaits a rebuild is tested.
bool MayHold(const btBroadphaseProxy* proxy, LayerMask mask) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag || tag->trigger) return false;
    if (AllLayers(mask)) return true;
    if (tag->single) return mask.Contains(tag->single->gameObject()->layer());
    // While the body is dirty its list of solids can't be relied on to rule the object out, so the
    // object goes on to the narrow phase and Accepts decides.
    if (!tag->body || tag->body->dirty) return true;
    return std::any_of(
        tag->body->solids.begin(), tag->body->solids.end(),
        [mask](const ColliderProxy* solid) { return mask.Contains(solid->collider->gameObject()->layer()); });
}

// Keeps the nearest candidate per collider, or only the nearest one overall.
class Gatherer {
  public:
    explicit Gatherer(bool nearestOnly) : nearestOnly_(nearestOnly) {}

    // Hits may arrive in any order. A compound can report several for one collider, and these are
    // folded into the one with the smallest fraction; on a tie the earlier arrival stays.
    void Add(const Candidate& c) {
        if (nearestOnly_) {
            if (hits_.empty()) {
                hits_.push_back(c);
            } else if (c.fraction < hits_.front().fraction) {
                hits_.front() = c;
            }
            return;
        }
        for (Candidate& hit : hits_) {
            if (hit.collider != c.collider) continue;
            if (c.fraction < hit.fraction) hit = c;
            return;
        }
        hits_.push_back(c);
    }
    std::vector<Candidate>& hits() { return hits_; }

  private:
    bool nearestOnly_;
    std::vector<Candidate> hits_;
};

// Collects ray hits from both sources: RayWalk's closed-form tests and Bullet's own triangle
// tests. Returning m_closestHitFraction unchanged refuses a hit without shortening the ray, so
// whatever lies behind it can still be found.
class RayCallback final : public btCollisionWorld::RayResultCallback {
  public:
    RayCallback(const btVector3& from, LayerMask mask, bool nearestOnly)
        : from_(from), mask_(mask), nearestOnly_(nearestOnly), gatherer_(nearestOnly) {
        // Mesh triangles are hit from their front only; GJK gives exact hits on round shapes.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                  btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHold(proxy, mask_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* collider = WorldImpl::ColliderAt(*result.m_collisionObject, child);
        if (!Accepts(collider, mask_)) return m_closestHitFraction;
        const btCollisionObject& object = *result.m_collisionObject;
        // For a compound the index names a child shape, but for a mesh it is a triangle, which
        // must not be used as a child when the pose is looked up.
        int shapeChild = object.getCollisionShape()->isCompound() ? child : -1;
        // A ray that starts inside a shape doesn't hit it.
        if (ContainsPoint(*collider->shape, ShapePose(object, shapeChild), from_).value_or(false)) {
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        gatherer_.Add(
            {collider, &object, shapeChild, result.m_hitFraction, btVector3(0, 0, 0), normal.normalized()});
        // Shortening the ray lets later shapes beyond this hit be skipped. After a hit at 0.3, one
        // at 0.5 is no longer reported. When all hits are wanted the fraction stays as it was, or
        // farther colliders would be lost.
        if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = &object;
        return m_closestHitFraction;
    }

    std::vector<Candidate>& hits() { return gatherer_.hits(); }

  private:
    btVector3 from_;
    LayerMask mask_;
    bool nearestOnly_;
    Gatherer gatherer_;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
  public:
    explicit SweepCallback(LayerMask mask) : mask_(mask), gatherer_(false) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHold(proxy, mask_); }

    // Every hit is kept (the fraction is never lowered): a collider the sphere starts in must
    // be dropped whole, even where a later part of it would be hit.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* collider = WorldImpl::ColliderAt(*result.m_hitCollisionObject, child);
        if (!Accepts(collider, mask_)) return m_closestHitFraction;
        const btCollisionObject& object = *result.m_hitCollisionObject;
        int shapeChild = object.getCollisionShape()->isCompound() ? child : -1;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // For sweeps Bullet gives the hit point in world space despite the field's name, so it is
        // stored as it comes.
        gatherer_.Add({collider, &object, shapeChild, result.m_hitFraction, result.m_hitPointLocal,
                       normal.normalized()});
        return m_closestHitFraction;
    }

    std::vector<Candidate>& hits() { return gatherer_.hits(); }

  private:
    LayerMask mask_;
    Gatherer gatherer_;
};

// Gathers the colliders that a probe object touches, each one once however many contact points it
// has. It serves the public overlap queries and, with `overlapOnly`, the check for a sweep that
// starts in a mesh. The probe is held by reference and must outlive the callback.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
  public:
    // Touching counts unless `overlapOnly`, when the shapes must interpenetrate.
    OverlapCallback(const btCollisionObject& query, LayerMask mask, bool firstOnly, bool overlapOnly = false)
        : query_(query), mask_(mask), firstOnly_(firstOnly), overlapOnly_(overlapOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // With firstOnly, objects after the first match are turned away before their narrow phase.
        // Further contacts of the object being tested still come in, so a compound may add more
        // than one collider.
        return !(firstOnly_ && !found_.empty()) && MayHold(proxy, mask_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Contact points can be reported for shapes that are still slightly apart. A distance of
        // 0.01 is refused in both modes, 0 counts as touching but not as overlap, and -0.01 passes
        // in both.
        if (overlapOnly_ ? point.getDistance() >= 0 : point.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the probe is recognised by its
        // address; the index belonging to the other side then picks the collider.
        bool queryIsA = a->getCollisionObject() == &query_;
        const btCollisionObject& other = *(queryIsA ? b : a)->getCollisionObject();
        ColliderProxy* collider = WorldImpl::ColliderAt(other, queryIsA ? indexB : indexA);
        if (Accepts(collider, mask_) &&
            std::find(found_.begin(), found_.end(), collider->collider) == found_.end()) {
            found_.push_back(collider->collider);
        }
        return 0;
    }

    std::vector<Collider*>& found() { return found_; }

  private:
    const btCollisionObject& query_;
    LayerMask mask_;
    bool firstOnly_;
    bool overlapOnly_;
    std::vector<Collider*> found_;
};

// Bullet's walk of the broadphase along a ray, with the narrow phase of primitive shapes
// (alone or as a body's compound of them) solved in closed form; meshes go to Bullet's tests.
class RayWalk final : public btBroadphaseRayCallback {
  public:
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from_(from), to_(to), result_(result) {
        // These three fields are what the broadphase's box test reads: the inverse direction,
        // which bound of a box is met first on each axis, and the ray's length. A zero component
        // gets a huge inverse in place of a division by zero. The direction must have a length,
        // which Segment checks for CastRay.
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at the very start can't be beaten, so no further object is tested.
        if (result_.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result_.needsCollision(object->getBroadphaseHandle())) Test(*object);
        return true;
    }

  private:
    void Test(const btCollisionObject& object) {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (IsPrimitive(shape)) {
            Report(object, -1, EnterSegment(shape, pose, from_, to_));
            return;
        }
        if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            const int children = compound.getNumChildShapes();
            // The closed form is used only if every child is primitive; a single other child sends
            // the whole compound to Bullet, so no child is tested twice. Each child is reported
            // under its own index, which is how the callback tells the body's colliders apart.
            bool primitive = true;
            for (int i = 0; i < children && primitive; ++i)
                primitive = IsPrimitive(*compound.getChildShape(i));
            if (primitive) {
                for (int i = 0; i < children; ++i) {
                    Report(object, i,
                           EnterSegment(*compound.getChildShape(i), pose * compound.getChildTransform(i),
                                        from_, to_));
                }
                return;
            }
        }
        // Bullet's test calls the same callback, so its hits pass the same mask and starting-point
        // checks as those from Report.
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                        btTransform(btQuaternion::getIdentity(), to_),
                                        const_cast<btCollisionObject*>(&object), &shape, pose, result_);
    }

    // As Bullet reports a hit: nearer than the nearest kept, a compound's child as its index.
    void Report(const btCollisionObject& object, int child, const std::optional<SegmentEntry>& entry) {
        // The fraction starts at 1, so a shape met exactly at the far end doesn't count, and
        // neither does one level with the nearest hit already kept.
        if (!entry || entry->fraction >= result_.m_closestHitFraction) return;
        // The child goes where Bullet puts it for compounds, in the triangle index, because
        // addSingleResult reads it from there. A lone shape passes no info and reads as -1.
        btCollisionWorld::LocalShapeInfo info{-1, child};
        btCollisionWorld::LocalRayResult hit(&object, child >= 0 ? &info : nullptr, entry->normal,
                                             entry->fraction);
        result_.addSingleResult(hit, true);
    }

    btVector3 from_;
    btVector3 to_;
    btCollisionWorld::RayResultCallback& result_;
};

// A usable direction and length, or nothing to search.
bool Segment(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    float magnitude = math::Magnitude(direction);
    // Written as negated comparisons so that NaN fails too: a NaN, zero or infinite direction and
    // a NaN, zero or negative distance all end the query with no hits. An infinite distance is
    // allowed, as the next step caps it. Direction (0, 0, 5) with distance 10 gives unit (0, 0, 1)
    // and length 10.
    if (!(magnitude > 1e-6f) || !std::isfinite(magnitude) || !(maxDistance > 0.0f)) return false;
    unit = direction / magnitude;
    length = std::min(maxDistance, Physics::MAX_QUERY_DISTANCE);
    return true;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

RaycastHit MakeHit(const Candidate& c, const Vector3& point, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = ToVec(c.normal);
    hit.distance = distance;
    hit.collider = c.collider->collider;
    // A collider without a body reports a null rigidbody.
    hit.rigidbody = c.collider->body ? c.collider->body->rigidbody : nullptr;
    return hit;
}

std::vector<RaycastHit> Sorted(std::vector<RaycastHit> hits) {
    // Stable, so that hits at equal distance keep the order in which they were gathered.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace

// Checks the input, walks the broadphase from origin to end point and turns the gathered
// candidates into hits sorted by distance. Invalid input gives an empty list. With nearestOnly the
// gatherer holds at most one candidate, so nothing needs cutting afterwards. FlushBodies must come
// before the walk, which reads the shapes and poses of Bullet's objects.
std::vector<RaycastHit> WorldImpl::CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask mask, bool nearestOnly) {
    Vector3 unit;
    float length;
    if (!Finite(origin) || !Segment(direction, maxDistance, unit, length)) return {};
    FlushBodies();
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + unit * length);
    RayCallback callback(from, mask, nearestOnly);
    RayWalk walk(from, to, callback);
    world_->getBroadphase()->rayTest(from, to, walk);
    std::vector<RaycastHit> hits;
    for (const Candidate& c : callback.hits()) {
        // Fractions are relative to the capped length: 0.25 of a length of 20 is a distance of 5.
        float distance = static_cast<float>(c.fraction) * length;
        hits.push_back(MakeHit(c, origin + unit * distance, distance));
    }
    return Sorted(std::move(hits));
}

// Sweeps a sphere and returns at most one hit per collider, nearest first. A collider that the
// sphere overlaps at the start is left out entirely, and this can only be decided after the sweep,
// candidate by candidate. That is why nearestOnly isn't passed to the callback: the nearest
// candidate may be one that is dropped, and the next must still be there to take its place. The
// distance is how far the sphere's centre travels, not how far the hit point lies from the origin.
std::vector<RaycastHit> WorldImpl::CastSphere(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, LayerMask mask, bool nearestOnly) {
    Vector3 unit;
    float length;
    if (!Finite(origin) || !(radius >= 0.0f) || !Segment(direction, maxDistance, unit, length)) return {};
    FlushBodies();
    // A radius of zero is valid and is swept as a tiny sphere; negative and NaN radii were refused
    // above.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    SweepCallback callback(mask);
    world_->convexSweepTest(&sphere, from, to, callback);

    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(from);
    std::vector<RaycastHit> hits;
    for (const Candidate& c : callback.hits()) {
        if (c.fraction <= 0) continue;
        // Primitive shapes are answered in closed form; no value means that the shape has no such
        // answer. The radius is read back from the sphere, so that the raised minimum applies here
        // as in the sweep.
        std::optional<bool> overlapping = OverlapsSphere(*c.collider->shape, ShapePose(*c.object, c.child),
                                                         from.getOrigin(), sphere.getRadius());
        if (!overlapping) {
            // A mesh: ask Bullet whether the starting sphere touches its triangles.
            OverlapCallback touch(probe, LayerMask::ALL_LAYERS, true, true);
            world_->contactPairTest(&probe, const_cast<btCollisionObject*>(c.object), touch);
            overlapping = !touch.found().empty();
        }
        if (*overlapping) continue;
        float distance = static_cast<float>(c.fraction) * length;
        hits.push_back(MakeHit(c, ToVec(c.point), distance));
    }
    hits = Sorted(std::move(hits));
    // Cut only after the overlapping colliders are gone and the rest are sorted, so that the one
    // left is the nearest valid hit.
    if (nearestOnly && hits.size() > 1) hits.resize(1);
    return hits;
}

// Tests a caller's shape at a pose through a temporary object that is never added to the world.
// The shape is borrowed for the call only. The result lists each collider once, in the order
// Bullet reports them, with no sorting by distance.
std::vector<Collider*> WorldImpl::Overlap(btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                                          bool firstOnly) {
    FlushBodies();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback callback(probe, mask, firstOnly);
    world_->contactTest(&probe, callback);
    // found() returns a reference, so without the move the list would be copied.
    return std::move(callback.found());
}

}  // namespace engine::physics_internal

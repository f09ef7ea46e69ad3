/*
 * Static entry points for physics queries and settings, each passed on to the physics world of the
 * current engine, so they need an engine that has one. No state is kept here; even the query
 * counters belong to the world. A query is counted before it runs, so one that finds nothing or
 * has an unusable radius counts too. Casts for one hit and for all hits share a world call and
 * differ in its last argument.
 */
#include "engine/physics/physics.hpp"

#include "engine/physics/internal/bullet_math.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {
physics_internal::WorldImpl& QueryWorld() {
    return Engine::Current().GetSystem<PhysicsWorld>().impl();
}

// Does no sorting, so the result is whichever hit the world's cast puts first. The list is taken
// by value so that the hit can be moved out of it.
std::optional<RaycastHit> First(std::vector<RaycastHit> hits) {
    if (hits.empty()) return std::nullopt;
    return std::move(hits.front());
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask mask) {
    physics_internal::WorldImpl& world = QueryWorld();
    ++world.queryCounts.rays;
    return First(world.CastRay(origin, direction, maxDistance, mask, true));
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask mask) {
    physics_internal::WorldImpl& world = QueryWorld();
    ++world.queryCounts.rays;
    return world.CastRay(origin, direction, maxDistance, mask, false);
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, LayerMask mask) {
    physics_internal::WorldImpl& world = QueryWorld();
    ++world.queryCounts.sphereCasts;
    return First(world.CastSphere(origin, radius, direction, maxDistance, mask, true));
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMask mask) {
    physics_internal::WorldImpl& world = QueryWorld();
    ++world.queryCounts.sphereCasts;
    return world.CastSphere(origin, radius, direction, maxDistance, mask, false);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    ++QueryWorld().queryCounts.overlaps;
    // Written as a negation so that NaN is turned away along with negative radii; radius < 0 would
    // let it through.
    if (!(radius >= 0.0f)) return {};
    // A radius of 0 is allowed and becomes 0.0001, which makes the query nearly a point test while
    // keeping a shape with some size.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return QueryWorld().Overlap(sphere, physics_internal::ToBt(center, math::Identity), mask, false);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, LayerMask mask) {
    ++QueryWorld().queryCounts.overlaps;
    // Signs are dropped and flat sides get a minimum thickness: (-1, 0, 2) becomes (1, 0.0001, 2).
    btBoxShape box(physics_internal::ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    // The caller's quaternion may be off unit length, so it is normalised before it is used as a
    // rotation.
    return QueryWorld().Overlap(box, physics_internal::ToBt(center, math::Normalize(orientation)), mask,
                                false);
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask mask) {
    ++QueryWorld().queryCounts.overlaps;
    if (!(radius >= 0.0f)) return false;
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Only whether the list is empty matters, so this passes true where OverlapSphere passes
    // false.
    return !QueryWorld().Overlap(sphere, physics_internal::ToBt(center, math::Identity), mask, true).empty();
}

PhysicsQueryCounts Physics::queryCounts() {
    // Returned by value, so the caller's figures stay as they are while later queries go on
    // counting.
    return QueryWorld().queryCounts;
}
void Physics::ResetQueryCounts() {
    QueryWorld().queryCounts = {};
}

Vector3 Physics::gravity() {
    return QueryWorld().gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    QueryWorld().SetGravity(gravity);
}
bool Physics::autoSimulation() {
    return QueryWorld().autoSimulation();
}
void Physics::SetAutoSimulation(bool on) {
    QueryWorld().SetAutoSimulation(on);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    QueryWorld().IgnoreCollision(a, b, ignore);
}
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return QueryWorld().IsIgnored(a, b);
}
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    QueryWorld().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // The world answers whether the layers collide and the caller asks whether they are ignored,
    // hence the negation.
    return !QueryWorld().LayersCollide(layerA, layerB);
}

}  // namespace engine

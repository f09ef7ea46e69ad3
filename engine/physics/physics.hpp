#pragma once
// Scene queries and global settings of the current engine's physics.
//
// Queries see the colliders as of the latest physics step (or as they were when enabled);
// a transform moved by a script reaches them at the next step. Queries never hit trigger
// colliders: a volume that shots must find is a solid collider on a layer that collides
// with nothing. A direction need not be unit length; a zero direction finds nothing.
// Distances beyond MAX_QUERY_DISTANCE are not searched.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/layers.hpp"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};   // unit, out of the surface that was hit
    float distance = 0.0f;  // along the direction; for sphere casts, the centre's travel
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's body, empty for static geometry
};

// How many queries one engine's physics has answered, by kind, since the physics was made
// or the counts were reset: lets tests and benchmarks hold code to its query budget.
struct PhysicsQueryCounts {
    int rays = 0;         // Raycast, RaycastAll
    int sphereCasts = 0;  // SphereCast, SphereCastAll
    int overlaps = 0;     // OverlapSphere, OverlapBox, CheckSphere
};

class Physics {
  public:
    static constexpr float MAX_QUERY_DISTANCE = 10000.0f;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The nearest hit. A ray starting inside a collider doesn't hit that collider.
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = INFINITE_DISTANCE,
                                             LayerMask mask = LayerMask::ALL_LAYERS);
    // One hit per collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = INFINITE_DISTANCE,
                                              LayerMask mask = LayerMask::ALL_LAYERS);
    // Sweeps a sphere; colliders it overlaps at the start are ignored.
    static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                float maxDistance = INFINITE_DISTANCE,
                                                LayerMask mask = LayerMask::ALL_LAYERS);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius,
                                                 const Vector3& direction,
                                                 float maxDistance = INFINITE_DISTANCE,
                                                 LayerMask mask = LayerMask::ALL_LAYERS);
    // Every collider touching the volume, once each. The pointers are valid for this frame.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = LayerMask::ALL_LAYERS);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = math::Identity,
                                             LayerMask mask = LayerMask::ALL_LAYERS);
    static bool CheckSphere(const Vector3& center, float radius, LayerMask mask = LayerMask::ALL_LAYERS);

    static PhysicsQueryCounts queryCounts();
    static void ResetQueryCounts();

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    // Off: fixed steps neither move bodies nor send callbacks (moved transforms still reach
    // the queries).
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);

    // Kept until either collider is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Changes the current engine's collision matrix (the layer table's is the start).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine

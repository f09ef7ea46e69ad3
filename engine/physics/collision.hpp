#pragma once
// What a component receives in OnCollisionEnter/Stay/Exit. Each side of a touching pair of
// colliders gets its own view: `collider` is the other one, every contact normal points out
// of the other collider toward this side, and `impulse` is the total impulse the contacts
// gave this side during the step. The pointers are valid during the callback only.
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0.0f};      // on the other collider's surface
    Vector3 normal{0.0f};     // unit, from the other collider toward this one
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body; null for static geometry
    std::vector<ContactPoint> contacts;  // empty on exit
    Vector3 impulse{0.0f};
};

}  // namespace engine

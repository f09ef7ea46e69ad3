#pragma once
// Whatever a projectile, a melee swing, an explosion or a thrown prop can strike. The
// receivers of a struck collider are its IHitable components, or, when it has none and
// belongs to a rigid body, those on the body's object.
#include <vector>

#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/health/hit_params.hpp"

namespace game {

// A collider's component of type T by the rule that finds a struck collider's receivers: on
// the collider's own object, else on the object of its rigid body; null if neither.
template <class T>
T* ComponentOfCollider(const engine::Collider& collider) {
    if (T* own = collider.GetComponent<T>()) return own;
    const engine::Rigidbody* body = collider.attachedRigidbody();
    return body ? body->GetComponent<T>() : nullptr;
}

class IHitable {
  public:
    virtual ~IHitable() = default;
    virtual void Hit(HitParams hitParams) = 0;

    // The receivers of a struck collider, in component order.
    static std::vector<IHitable*> Of(const engine::Collider& collider);
};

}  // namespace game

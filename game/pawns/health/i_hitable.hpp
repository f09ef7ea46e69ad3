#pragma once
// Whatever a projectile, a melee swing, an explosion or a thrown prop can strike. The
// receivers of a struck collider are its IHitable components, or, when it has none and
// belongs to a rigid body, those on the body's object.
#include <vector>

#include "game/pawns/health/hit_params.hpp"

namespace engine {
class Collider;
}

namespace game {

class IHitable {
  public:
    virtual ~IHitable() = default;
    virtual void Hit(HitParams hitParams) = 0;

    // The receivers of a struck collider, in component order.
    static std::vector<IHitable*> Of(const engine::Collider& collider);
};

}  // namespace game

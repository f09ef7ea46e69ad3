#include "game/pawns/health/i_hitable.hpp"

#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

std::vector<IHitable*> IHitable::Of(const engine::Collider& collider) {
    std::vector<IHitable*> receivers = collider.gameObject()->GetComponents<IHitable>();
    if (receivers.empty()) {
        if (engine::Rigidbody* body = collider.attachedRigidbody())
            receivers = body->gameObject()->GetComponents<IHitable>();
    }
    return receivers;
}

}  // namespace game

#pragma once
// A pawn's colliders: the normal ones under one holder, an optional low one for sliding,
// and the origin and radius of the body's ground casts.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class PawnColliderGroup : public engine::Component {
  public:
    enum class CollisionMode { Disabled = 0, General = 1, Sliding = 2 };

    static constexpr float DEFAULT_GROUND_CAST_RADIUS = 0.5f;

    CollisionMode collisionMode = CollisionMode::Disabled;  // the mode last applied
    engine::Ref<engine::Transform> center;                  // origin of the ground casts
    float groundCastRadius = DEFAULT_GROUND_CAST_RADIUS;    // also the pawn's body radius
    Optional<engine::Ref<engine::Collider>> slidingCollider;
    engine::Ref<engine::SceneObject> mainColliderHolder;
    std::vector<engine::Ref<engine::Collider>> mainColliders;

    // Nothing when the mode is the current one and not forced; otherwise the holder is
    // active exactly in General and the sliding collider (when present) enabled exactly in
    // Sliding.
    void SetCollisionMode(CollisionMode mode, bool force = false);

    void Describe(engine::Fields& f) override;
};

}  // namespace game

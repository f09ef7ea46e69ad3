/*
 * Runs in the late update, so that movement made in the same frame's ordinary updates is already
 * in the ray's origin and direction.
 */
#include "game/core/utilities/ray_point_placer.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/physics.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool RAY_POINT_PLACER_REGISTERED =
    engine::ComponentTypes::Register<RayPointPlacer>("RayPointPlacer");
}

void RayPointPlacer::LateUpdate() {
    if (!targetObject) return;
    engine::Vector3 origin = transform()->position();
    engine::Vector3 forward = transform()->forward();
    // Only layers in the mask count, and an empty result selects the ray's end as the target's
    // place below.
    auto hit = engine::Physics::Raycast(origin, forward, rayDistance, layerMask);
    targetObject->SetPosition(hit ? hit->point : origin + forward * rayDistance);
}

void RayPointPlacer::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("targetObject", targetObject);
    f("layerMask", layerMask.value);
    f("rayDistance", rayDistance);
}

}  // namespace game

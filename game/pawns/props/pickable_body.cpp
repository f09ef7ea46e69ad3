#include "game/pawns/props/pickable_body.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PICKABLE_BODY_REGISTERED =
    engine::ComponentTypes::Register<PickableBody>("PickableBody");
}

void PickableBody::ForceSetup() {
    rigidbody = GetComponentInChildren<engine::Rigidbody>(true);
    colliders.clear();
    for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(collider);
}

void PickableBody::OnCollisionEnter(const engine::Collision&) {
    if (isThrown) thrownOnCollisionEvent();
}

void PickableBody::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("rigidbody", rigidbody);
    f("colliders", colliders);
    f("localOffset", localOffset);
    f("eulerOffset", eulerOffset);
    f("isInteractive", isInteractive);
}

}  // namespace game

#include "game/levels/triggers/destructible_object_destroy_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/props/explosive_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool DESTRUCTIBLE_OBJECT_DESTROY_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<DestructibleObjectDestroyTrigger>("DestructibleObjectDestroyTrigger");
}

void DestructibleObjectDestroyTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    auto* prop = body ? body->GetComponent<ExplosiveObject>() : nullptr;
    if (!prop) return;
    if (forceDisable) {
        prop->destroyedEvent();
        prop->onDestroyedCalls.Invoke();
        Trash::Add(prop->gameObject(), true, 0.0f);
    } else {
        prop->Destruct();
    }
}

void DestructibleObjectDestroyTrigger::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("forceDisable", forceDisable);
}

}  // namespace game

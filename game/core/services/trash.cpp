/*
 * Parks spent objects by moving them under the live bin's transform, so the bin's children are the
 * only list of what is parked. Both public Add overloads lead to the private one, which parks at
 * once or starts a sequence on the bin. Clear then destroys whatever hangs there; an object whose
 * delay is still running isn't a child yet and is missed.
 */
#include "game/core/services/trash.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TRASH_REGISTERED = engine::ComponentTypes::Register<Trash>("Trash");
}  // namespace

void Trash::Add(engine::SceneObject* gameObject, bool disable, float delay) {
    if (!gameObject) return;
    Add(gameObject, gameObject->transform(), disable, delay);
}

void Trash::Add(engine::Transform* transform, bool disable, float delay) {
    if (!transform) return;
    Add(transform->gameObject(), transform, disable, delay);
}

void Trash::Add(engine::SceneObject* gameObject, engine::Transform* transform, bool disable, float delay) {
    if (!I) {
        // Without a bin nothing can be parked; the object is left as it is.
        engine::Log::Error("No Trash in the scene to park " + gameObject->name());
        return;
    }
    if (delay > 0.0f) {
        I->StartSequence(I->ParkSequence(engine::Ref<engine::SceneObject>(gameObject), disable, delay));
    } else {
        I->Park(gameObject, transform, disable);
    }
}

engine::Sequence Trash::ParkSequence(engine::Ref<engine::SceneObject> gameObject, bool disable, float delay) {
    co_yield engine::WaitForSeconds(delay);
    // The object may have been destroyed during the delay, so the reference is tested again before
    // its transform is fetched.
    if (!gameObject) co_return;
    Park(gameObject.get(), gameObject->transform(), disable);
}

void Trash::Park(engine::SceneObject* gameObject, engine::Transform* transform, bool disable) {
    if (disable) gameObject->SetActive(false);
    transform->SetParent(this->transform(), true);
}

void Trash::Clear() {
    if (!I) return;
    engine::Transform* bin = I->transform();
    // Walks from the last child down, so that a child leaving the bin can't shift the indices
    // still to visit.
    for (int i = bin->childCount() - 1; i >= 0; --i) engine::Destroy(bin->GetChild(i)->gameObject());
}

}  // namespace game

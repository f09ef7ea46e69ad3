#include "game/pawns/detection/trigger_detector.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/detection/i_triggerable.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TRIGGER_DETECTOR_REGISTERED =
    engine::ComponentTypes::Register<TriggerDetector>("TriggerDetector");
}

std::vector<ITriggerable*> TriggerDetector::Compatible(engine::Collider& trigger) const {
    engine::Rigidbody* body = trigger.attachedRigidbody();
    engine::SceneObject* holder = body ? body->gameObject() : trigger.gameObject();
    std::vector<ITriggerable*> out;
    for (ITriggerable* triggerable : holder->GetComponents<ITriggerable>()) {
        const auto& objects = triggerable->CompatibleObjects();
        bool byObject = std::any_of(objects.begin(), objects.end(),
                                    [this](const auto& object) { return object.get() == gameObject(); });
        if (byObject || HasAll(triggerable->CompatiblePawns(), compatibilityFlag)) out.push_back(triggerable);
    }
    return out;
}

void TriggerDetector::OnTriggerEnter(engine::Collider& other) {
    for (ITriggerable* triggerable : Compatible(other)) triggerable->Enter(pawn.get());
}

void TriggerDetector::OnTriggerExit(engine::Collider& other) {
    for (ITriggerable* triggerable : Compatible(other)) triggerable->Exit(pawn.get());
}

void TriggerDetector::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("compatibilityFlag", compatibilityFlag);
}

}  // namespace game

/*
 * Turns hits by the target kind of pawn into calls of onEnter, with the entered flag as a gate
 * against hits that arrive while one is being handled. Hit either invokes the event at once or
 * leaves it to a sequence that waits first.
 */
#include "game/levels/triggers/projectile_detect_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PROJECTILE_DETECT_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<ProjectileDetectTrigger>("ProjectileDetectTrigger");
}

void ProjectileDetectTrigger::Awake() {
    RegisterMultipleConditionEventObject();
}

void ProjectileDetectTrigger::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void ProjectileDetectTrigger::RegisterMultipleConditionEventObject() {
    MultipleConditionEvent::RegisterSource(*this, onEnter);
}

void ProjectileDetectTrigger::Hit(HitParams hit) {
    if (!hit.hitterPawn || hit.hitterPawn->type != targetPawn || entered) return;
    // Set before the event is invoked, so a further hit caused by its listeners is turned away.
    entered = true;
    if (onEnterDelay.enabled) {
        StartSequence(DelayedEnterSequence(onEnterDelay.value, std::move(hit)));
        return;
    }
    OnEnter(hit);
    if (enterOnlyOnce) {
        // Returns with entered still true, so a hit that comes before the object is removed is
        // ignored.
        Trash::Add(gameObject(), true, 0.0f);
        return;
    }
    entered = false;
}

// The hit is taken by value because the sequence outlives the call to Hit; a reference would
// dangle after the wait.
engine::Sequence ProjectileDetectTrigger::DelayedEnterSequence(float delay, HitParams hit) {
    co_yield engine::WaitForSeconds(delay);
    OnEnter(hit);
    if (enterOnlyOnce) Trash::Add(gameObject(), true, 0.0f);
    entered = false;
}

void ProjectileDetectTrigger::OnEnter(const HitParams&) {
    onEnter.Invoke();
}

void ProjectileDetectTrigger::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("enterOnlyOnce", enterOnlyOnce);
    f("targetPawn", targetPawn);
    f("onEnterDelay", onEnterDelay);
    f("onEnter", onEnter);
}

}  // namespace game

/*
 * Alternates two interleaved groups of barriers by scaling them between a flat and a full size.
 * Activate raises the even group and sets the first deadline; from then on Update compares game
 * time with that deadline and starts a timed sequence that warns, swaps the groups one barrier at
 * a time and sets the next deadline. pairedFieldsEnabled records which group is up, and both the
 * sequence and Deactivate choose their barriers from it. isToggling keeps Update from starting a
 * second sequence while one runs.
 */
#include "game/levels/patterns/forcefield_toggler.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/shortcuts.hpp"
#include "game/pawns/graphics/anim_hash.hpp"

namespace game {

namespace {
// The constant exists for its initializer, which registers the type during static initialization.
[[maybe_unused]] const bool FORCEFIELD_TOGGLER_REGISTERED =
    engine::ComponentTypes::Register<ForcefieldToggler>("ForcefieldToggler");
// Level authors bind these to scene events.
[[maybe_unused]] const bool OPERATIONS = engine::Operations::Register<ForcefieldToggler>(
    "ForcefieldToggler", {{"Activate", &ForcefieldToggler::Activate},
                          {"Deactivate", &ForcefieldToggler::Deactivate},
                          {"Toggle", &ForcefieldToggler::Toggle}});
}  // namespace

void ForcefieldToggler::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("forceFieldAnimators", forceFieldAnimators);
    f("toggleDelay", toggleDelay);
    f("disabledScale", disabledScale);
    f("enabledScale", enabledScale);
}

// Null for an empty entry, which TurnOn and TurnOff accept. The index is not range-checked, so
// callers stay within 0 and BarrierCount() - 1.
engine::Transform* ForcefieldToggler::Barrier(int index) const {
    const engine::Ref<engine::Animator>& animator = forceFieldAnimators[static_cast<std::size_t>(index)];
    return animator ? animator->transform() : nullptr;
}

void ForcefieldToggler::Start() {
    for (int i = 0; i < BarrierCount(); ++i) {
        if (engine::Transform* barrier = Barrier(i)) barrier->SetLocalScale(disabledScale);
    }
}

// The deadline moves only when the sequence ends, so it stays expired throughout the swap and
// isToggling has to hold back further starts.
void ForcefieldToggler::Update() {
    if (activated && engine::Time::time() > nextToggleTime && !isToggling) Toggle();
}

void ForcefieldToggler::Activate() {
    for (int i = 0; i < BarrierCount(); i += 2) TurnOn(Barrier(i));
    pairedFieldsEnabled = true;
    activated = true;
    nextToggleTime = engine::Time::time() + toggleDelay;
}

// The first index picks the group that is up: 0, 2, 4 when it is the even one, otherwise 1, 3, 5.
void ForcefieldToggler::Deactivate() {
    activated = false;
    for (int i = pairedFieldsEnabled ? 0 : 1; i < BarrierCount(); i += 2) TurnOff(Barrier(i));
}

void ForcefieldToggler::Toggle() {
    isToggling = true;
    toggleCoroutine = StartSequence(ToggleSequence());
}

// With pairedFieldsEnabled false, index 3 is odd, so false equals false and it blinks; index 2
// does not.
bool ForcefieldToggler::FieldShouldBlink(int index) const {
    bool groupA = index % 2 == 0;
    return groupA == pairedFieldsEnabled;
}

void ForcefieldToggler::SetBlinking(int index, bool blink) {
    if (const engine::Ref<engine::Animator>& animator = forceFieldAnimators[static_cast<std::size_t>(index)])
        animator->SetBool(AnimHash::BLINKING, blink);
}

// With four barriers this takes 2 + 4 * 0.1 + 0.5 = 2.9 s, and toggleDelay counts only from its
// end.
engine::Sequence ForcefieldToggler::ToggleSequence() {
    for (int i = 0; i < BarrierCount(); ++i) SetBlinking(i, FieldShouldBlink(i));
    co_yield engine::WaitForSeconds(WARNING_SECONDS);
    for (int i = 0; i < BarrierCount(); ++i) {
        if (FieldShouldBlink(i)) {
            TurnOff(Barrier(i));
        } else {
            TurnOn(Barrier(i));
        }
        co_yield engine::WaitForSeconds(BARRIER_STEP_SECONDS);
    }
    // The last barrier's tween still needs time to finish before the blinking is cleared.
    co_yield engine::WaitForSeconds(SCALE_SECONDS);
    for (int i = 0; i < BarrierCount(); ++i) SetBlinking(i, false);
    // Flipped only after both loops, because FieldShouldBlink reads it for every barrier; an
    // earlier flip would reverse the choice for the rest of the row.
    pairedFieldsEnabled = !pairedFieldsEnabled;
    isToggling = false;
    nextToggleTime = engine::Time::time() + toggleDelay;
}

// Resetting the scale first makes the barrier grow from flat whatever size it was left at.
void ForcefieldToggler::TurnOn(engine::Transform* barrier) {
    if (!barrier) return;
    barrier->gameObject()->SetActive(true);
    barrier->SetLocalScale(disabledScale);
    engine::tween::Scale(barrier, enabledScale, SCALE_SECONDS);
}

void ForcefieldToggler::TurnOff(engine::Transform* barrier) {
    if (!barrier) return;
    barrier->SetLocalScale(enabledScale);
    engine::SceneObject* object = barrier->gameObject();
    // The tween outlives this call, so the callback holds a Ref it can test in case the object is
    // gone by then. Deactivating in the callback keeps the barrier visible while it shrinks.
    engine::Ref<engine::SceneObject> target(object);
    engine::tween::Scale(barrier, disabledScale, SCALE_SECONDS).OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

}  // namespace game

/*
 * Gates entries and exits with two flags that clear each other, then reacts at once or after a
 * delay. The had flags are not reset here and serve the once-only options.
 */
#include "game/levels/triggers/trigger.hpp"

#include "engine/reflect/fields.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

void Trigger::Enter(Pawn* pawn) {
    if (entered || (enterOnlyOnce && hadEntered)) return;
    entered = true;
    hadEntered = true;
    exited = false;
    if (onEnterDelay.enabled) {
        StartSequence(DelayedEnterSequence(onEnterDelay.value, pawn));
        return;
    }
    OnEnter(pawn);
}

void Trigger::Exit(Pawn* pawn) {
    if (exited || (exitOnlyOnce && hadExited)) return;
    exited = true;
    hadExited = true;
    entered = false;
    ++exitsAccepted_;
    if (onExitDelay.enabled) {
        StartSequence(DelayedExitSequence(onExitDelay.value, pawn));
        return;
    }
    OnExit(pawn);
}

engine::Sequence Trigger::DelayedEnterSequence(float delay, engine::Ref<Pawn> pawn) {
    // Noted before the wait: a count of 2 here and 3 afterwards means an exit was accepted
    // meanwhile.
    const int exitsBefore = exitsAccepted_;
    co_yield engine::WaitForSeconds(delay);
    OnEnter(pawn.get());
    // That exit may have reacted before this entry did, so its reaction is run again to come last.
    // If an entry has been accepted since, entered is true and it is left out.
    if (exitsAccepted_ != exitsBefore && !entered) OnExit(pawn.get());
}

engine::Sequence Trigger::DelayedExitSequence(float delay, engine::Ref<Pawn> pawn) {
    co_yield engine::WaitForSeconds(delay);
    OnExit(pawn.get());
}

void Trigger::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("compatiblePawns", compatiblePawns);
    f("compatibleObjects", compatibleObjects);
    f("enterOnlyOnce", enterOnlyOnce);
    f("exitOnlyOnce", exitOnlyOnce);
    f("onEnterDelay", onEnterDelay);
    f("onExitDelay", onExitDelay);
}

}  // namespace game

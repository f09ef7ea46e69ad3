/*
 * Starts, stops and combines sequences on a host component. Start, Stop and Restart share a handle
 * field that the caller owns, and an empty handle there means nothing to stop.
 * StartTrackableCoroutine runs a sequence inside Tracked, which writes the state that holders of
 * the tracker read. Parallel steps its two children by hand through Advance instead of giving them
 * to the runner.
 */
#include "game/core/utilities/coroutine_ext.hpp"

#include "engine/scene/component.hpp"
#include "game/core/utilities/argument_errors.hpp"

namespace game::CoroutineExt {

using engine::Instruction;
using engine::Sequence;
using engine::SequenceHandle;

SequenceHandle Start(SequenceHandle& field, engine::Component* host, Sequence sequence) {
    field = host->StartSequence(std::move(sequence), host);
    return field;
}

void Stop(SequenceHandle& field, engine::Component* host) {
    if (!field) return;
    host->StopSequence(field);
    field = {};
}

SequenceHandle Restart(SequenceHandle& field, engine::Component* host, Sequence sequence) {
    // Must come before Start, which overwrites the field: the old run's handle would be lost and
    // the run could no longer be stopped through it.
    Stop(field, host);
    return Start(field, host, std::move(sequence));
}

void Stop(std::shared_ptr<TrackableCoroutine>& tracker, engine::Component* host) {
    if (!tracker) return;
    Stop(tracker->RunningCoroutine, host);  // the wrapper marks the tracker ended as it goes
    tracker.reset();
}

SequenceHandle StartDelayed(engine::Component* host, std::function<void()> action, float delay,
                            bool realtime) {
    return host->StartSequence(DelayedAction(std::move(action), delay, realtime), host);
}

Sequence DelayedAction(std::function<void()> action, float delay, bool realtime) {
    if (delay > 0.0f) {
        if (realtime) {
            co_yield engine::WaitForSecondsRealtime(delay);
        } else {
            co_yield engine::WaitForSeconds(delay);
        }
    }
    // Calling an empty std::function throws, so an empty action just ends the sequence after its
    // wait.
    if (action) action();
}

namespace {
// Steps a child once; true when it advanced.
bool Advance(Sequence& child) {
    if (!child.MoveNext()) return false;
    // The kind is checked and then dropped: Parallel yields nullptr itself, whichever of the two
    // allowed kinds the child gave.
    Instruction::Kind kind = child.Current().kind;
    if (kind != Instruction::Kind::NextFrame && kind != Instruction::Kind::EndOfFrame) {
        throw InvalidOperationError("This yield is not allowed. Only null and WaitForEndOfFrame can be used");
    }
    return true;
}

// The tracker is taken by value so that the coroutine frame shares its ownership. Locals are
// destroyed before parameters, so endMark can still write through its reference when the frame
// goes.
Sequence Tracked(std::shared_ptr<TrackableCoroutine> tracker, Sequence sequence) {
    // Marks the end however the run ends: finished, stopped, or with its host gone.
    struct EndMark {
        TrackableCoroutine& tracker;
        ~EndMark() { tracker.CurrentState = TrackableCoroutine::State::Ended; }
    } endMark{*tracker};
    tracker->CurrentState = TrackableCoroutine::State::Started;
    co_yield std::move(sequence);
}
}  // namespace

Sequence Parallel(Sequence first, Sequence second) {
    if (first.empty() && second.empty()) co_return;
    if (first.empty() || second.empty()) {
        // The one sequence is yielded whole, so its steps do not pass through Advance and its
        // limit on yield kinds.
        co_yield std::move(first.empty() ? second : first);
        co_return;
    }
    while (true) {
        // Both children are stepped before either result is tested, so a finished one does not
        // hold back the other. With 2 and 5 yields, this loop yields 5 times and ends on the sixth
        // pass.
        bool firstAdvanced = Advance(first);
        bool secondAdvanced = Advance(second);
        if (!firstAdvanced && !secondAdvanced) co_return;
        co_yield nullptr;
    }
}

std::shared_ptr<TrackableCoroutine> StartTrackableCoroutine(engine::Component* host, Sequence sequence) {
    auto tracker = std::make_shared<TrackableCoroutine>();
    tracker->RunningCoroutine = host->StartSequence(Tracked(tracker, std::move(sequence)), host);
    // A host that could not start it leaves nothing to wait for.
    if (!tracker->RunningCoroutine) tracker->CurrentState = TrackableCoroutine::State::Ended;
    return tracker;
}

}  // namespace game::CoroutineExt

#pragma once
// Keeping a running sequence in a field: a component stops the old run before starting a
// new one (Restart). The sequences run on the engine's runner, hosted by a component, and
// are its own: they end with it (another object's sequence is started with its owner,
// Component::StartSequence).
#include <functional>
#include <memory>

#include "engine/sequence/sequence.hpp"
#include "game/core/utilities/trackable_coroutine.hpp"

namespace engine {
class Component;
}

namespace game::CoroutineExt {

// Shared instructions, yielded instead of making new ones.
inline constexpr engine::WaitForEndOfFrame WaitForEndOfFrame{};
inline constexpr engine::WaitForFixedUpdate WaitForFixedUpdate{};

engine::SequenceHandle Start(engine::SequenceHandle& field, engine::Component* host,
                             engine::Sequence sequence);
// Stops the sequence in the field, if any, and clears the field.
void Stop(engine::SequenceHandle& field, engine::Component* host);
engine::SequenceHandle Restart(engine::SequenceHandle& field, engine::Component* host,
                               engine::Sequence sequence);
// Stops the tracked sequence, marks the tracker ended for its waiters and clears the field.
void Stop(std::shared_ptr<TrackableCoroutine>& tracker, engine::Component* host);

engine::SequenceHandle StartDelayed(engine::Component* host, std::function<void()> action, float delay,
                                    bool realtime = false);
// Waits `delay` seconds (real time when asked, else scaled time) and invokes the action; a
// delay of 0 or less invokes it on the first step.
engine::Sequence DelayedAction(std::function<void()> action, float delay, bool realtime = false);
// Steps both sequences once a frame until neither advances. Their steps may only yield
// nothing or WaitForEndOfFrame; anything else raises InvalidOperationError.
engine::Sequence Parallel(engine::Sequence first, engine::Sequence second);
// Starts the sequence wrapped so that the returned tracker follows it to its end.
std::shared_ptr<TrackableCoroutine> StartTrackableCoroutine(engine::Component* host,
                                                            engine::Sequence sequence);

}  // namespace game::CoroutineExt

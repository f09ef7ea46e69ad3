#pragma once
// A record of whether a sequence started on the engine's runner has ended, so that others
// can wait for it. Made by CoroutineExt::StartTrackableCoroutine; shared by its waiters.
#include <memory>

#include "engine/sequence/sequence.hpp"

namespace game {

class TrackableCoroutine : public std::enable_shared_from_this<TrackableCoroutine> {
  public:
    enum class State { Waiting = 0, Started = 1, Ended = 2 };

    engine::SequenceHandle RunningCoroutine;
    State CurrentState = State::Waiting;

    // Waits frame by frame until the tracked sequence has ended (or was stopped).
    engine::Sequence GetWaiterForEnded();
};

}  // namespace game

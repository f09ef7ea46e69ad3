#include "game/core/utilities/trackable_coroutine.hpp"

namespace game {

namespace {
// Holds the tracker, so that a waiter outlives the owner's field being cleared.
engine::Sequence WaitForEnded(std::shared_ptr<TrackableCoroutine> tracker) {
    while (tracker->CurrentState < TrackableCoroutine::State::Ended) co_yield nullptr;
}
}  // namespace

engine::Sequence TrackableCoroutine::GetWaiterForEnded() {
    return WaitForEnded(shared_from_this());
}

}  // namespace game

/*
 * Start shows the current state, then leaves a sequence polling on the host only if no
 * advertisement is available. The stored host and handle let Stop end that sequence, so one watch
 * object runs at most one.
 */
#include "game/ui/sdk/rewarded_ad_watch.hpp"

#include <utility>

#include "engine/runtime/engine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"

namespace game {

namespace {
bool Available(const std::string& placement) {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>().isRewardedAvailable(placement);
}

// Parameters are taken by value because the sequence outlives the Start call; references would
// dangle after the first yield. If wanted turns false, it ends without calling show again.
engine::Sequence WatchSequence(std::string placement, RewardedAdWatch::Show show,
                               RewardedAdWatch::Wanted wanted) {
    while (!wanted || wanted()) {
        if (Available(placement)) {
            show(true);
            co_return;
        }
        co_yield nullptr;
    }
}
}  // namespace

void RewardedAdWatch::Start(engine::Component& host, engine::SequenceOwner owner, std::string placement,
                            Show show, Wanted wanted) {
    Stop();
    const bool available = Available(placement);
    // Called before show is moved into the sequence below.
    show(available);
    // An inactive host would refuse the sequence with a warning; its look waits for the next start.
    if (available || !host.gameObject()->activeInHierarchy()) return;
    host_ = &host;
    handle_ = host.StartSequence(WatchSequence(std::move(placement), std::move(show), std::move(wanted)),
                                 std::move(owner));
}

void RewardedAdWatch::Stop() {
    if (engine::Component* host = host_.get()) host->StopSequence(handle_);
    host_.Reset();
    handle_ = {};
}

}  // namespace game

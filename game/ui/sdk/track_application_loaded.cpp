/*
 * Guards the SDK's loaded report with a static flag, so repeated calls to Track send it once until
 * ResetStatics clears the flag.
 */
#include "game/ui/sdk/track_application_loaded.hpp"

#include "engine/core/static_resets.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TRACK_APPLICATION_LOADED_RESET_REGISTERED =
    engine::StaticResets::Add("TrackApplicationLoaded", &TrackApplicationLoaded::ResetStatics);
}

void TrackApplicationLoaded::Track() {
    if (alreadyTracked_) return;
    engine::Engine::Current().GetSystem<engine::QuorvKit>().trackApplicationLoaded();
    alreadyTracked_ = true;
}

}  // namespace game

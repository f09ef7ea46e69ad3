/*
 * Calls the shared tracker on Awake; recreating the component is harmless because the tracker
 * ignores repeats.
 */
#include "game/ui/sdk/track_game_start.hpp"

#include "engine/content/component_types.hpp"
#include "game/ui/sdk/track_application_loaded.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TRACK_GAME_START_REGISTERED =
    engine::ComponentTypes::Register<TrackGameStart>("TrackGameStart");
}

void TrackGameStart::Awake() {
    TrackApplicationLoaded::Track();
}

}  // namespace game

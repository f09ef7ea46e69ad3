#include "game/ui/offers/watch_ad_button.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool WATCH_AD_BUTTON_REGISTERED =
    engine::ComponentTypes::Register<WatchAdButton>("WatchAdButton");
}

}  // namespace game

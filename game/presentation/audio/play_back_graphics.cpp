#include "game/presentation/audio/play_back_graphics.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/button.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAY_BACK_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<PlayBackGraphics>("PlayBackGraphics");
}

void PlayBackGraphics::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("playButton", playButton);
    f("resetButton", resetButton);
}

}  // namespace game

#pragma once
// The music test screen's play and reset buttons.
#include "engine/core/object.hpp"
#include "game/presentation/audio/button_graphics.hpp"

namespace game {

class PlayBackGraphics final : public ButtonGraphics {
  public:
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> resetButton;

    void Describe(engine::Fields& f) override;
};

}  // namespace game

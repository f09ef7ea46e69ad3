#pragma once
// The music test screen's three mood buttons.
#include "engine/core/object.hpp"
#include "game/presentation/audio/button_graphics.hpp"

namespace game {

class ModifierGraphics final : public ButtonGraphics {
  public:
    engine::Ref<engine::Button> mod1;
    engine::Ref<engine::Button> mod2;
    engine::Ref<engine::Button> mod3;

    void Describe(engine::Fields& f) override;
};

}  // namespace game

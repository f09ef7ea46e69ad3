#pragma once
// The base of the music test screen's button holders: writes a button's label.
#include <string>

#include "engine/scene/component.hpp"

namespace engine {
class Button;
}

namespace game {

class ButtonGraphics : public engine::Component {
  public:
    // Into the first text label under the button; nothing without one.
    static void SetButtonText(engine::Button* button, std::string text);
};

}  // namespace game

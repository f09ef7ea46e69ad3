#include "game/presentation/audio/button_graphics.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace game {

void ButtonGraphics::SetButtonText(engine::Button* button, std::string text) {
    engine::Text* label = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label) label->SetText(std::move(text));
}

}  // namespace game

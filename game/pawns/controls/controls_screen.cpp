#include "game/pawns/controls/controls_screen.hpp"

namespace game {

namespace {
std::weak_ptr<IControlsScreen>& Slot() {
    static std::weak_ptr<IControlsScreen> screen;
    return screen;
}
}  // namespace

std::shared_ptr<IControlsScreen> IControlsScreen::Current() {
    return Slot().lock();
}

void IControlsScreen::SetCurrent(const std::shared_ptr<IControlsScreen>& screen) {
    Slot() = screen;
}

}  // namespace game

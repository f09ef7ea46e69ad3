#include "game/core/services/i_game_screens.hpp"

namespace game {

namespace {
// Set once, at start-up, by the interface; not reset between tests, as nothing else sets it
// but a test that puts its own in place and back.
IGameScreens*& Slot() {
    static IGameScreens* screens = nullptr;
    return screens;
}
}  // namespace

IGameScreens* IGameScreens::Current() {
    return Slot();
}

void IGameScreens::SetCurrent(IGameScreens* screens) {
    Slot() = screens;
}

IGameplayHud* CurrentGameplayHud() {
    const IGameScreens* screens = IGameScreens::Current();
    return screens ? screens->GameplayHud() : nullptr;
}

}  // namespace game

/*
 * Keeps one program-wide slot for the chest screen: SetCurrent replaces its content, Current reads
 * it, and a registered reset empties it.
 */
#include "game/levels/chests/i_missile_chest_screen.hpp"

#include "engine/core/object.hpp"
#include "engine/core/static_resets.hpp"

namespace game {

namespace {
// By its life: a destroyed screen reads as none.
engine::Ref<IMissileChestScreen>& Slot() {
    // Built on the first call, so static initialisers elsewhere may use it early.
    static engine::Ref<IMissileChestScreen> screen;
    return screen;
}

[[maybe_unused]] const bool MISSILE_CHEST_SCREEN_RESET_REGISTERED =
    engine::StaticResets::Add("MissileChestScreen", [] { Slot() = nullptr; });
}  // namespace

IMissileChestScreen* IMissileChestScreen::Current() {
    return Slot().get();
}

void IMissileChestScreen::SetCurrent(IMissileChestScreen* screen) {
    Slot() = screen;
}

}  // namespace game

#pragma once
// What the missile-chest game shows on, and asks of, the gameplay screen, which sits above
// the levels: besides what every level piece asks of it (IGameplayHud: the movement-tutorial
// flag, the joystick), the chest overlay (rocket pips, the reload and decline buttons), the
// player's health bar, and the coin flight into the screen's counter. The gameplay screen
// sets itself as it awakes; without one the chest game shows nothing and pays its coins at
// once.
#include "game/core/services/i_gameplay_hud.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class IMissileChestScreen : public IGameplayHud {
  public:
    virtual ~IMissileChestScreen() = default;

    // The latest gameplay screen awoken and not destroyed since; null without one.
    static IMissileChestScreen* Current();
    static void SetCurrent(IMissileChestScreen* screen);

    // The chest overlay.
    virtual void ShowMissileChest() = 0;
    virtual void HideMissileChest() = 0;
    virtual void SetRemainingAmmo(int ammo) = 0;
    virtual void ShowContinueButtons() = 0;
    virtual void HideContinueButtons() = 0;

    virtual void ShowHealthBar(bool shown) = 0;

    // Flies the coins from the world point into the screen's counter; each landing adds to
    // the level's collected money. False, and nothing credited, without the counter or the
    // flying coins.
    virtual bool FlyCoinsToCounter(int amount, engine::Transform* startPoint) = 0;
};

}  // namespace game

#pragma once
// What the subsystems below the interface ask of its screens: the type a screen is
// registered by, opening a screen, the gameplay screen's commands, the level-complete
// screen's rescue mark and the reward screen. The interface registers its implementation at
// start-up, which reaches the screens of the interface root (GameUI) when it is asked; each
// command does nothing without its screen. Without the interface linked there is none.
#include <string>

#include "game/core/services/game_screen_type.hpp"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

class GameScreen;
class IGameplayHud;
class IItem;
class Orientation;

class IGameScreens {
  public:
    virtual ~IGameScreens() = default;

    // The registered implementation; null when none is.
    static IGameScreens* Current();
    static void SetCurrent(IGameScreens* screens);

    // The type the screen is registered by.
    virtual GameScreenType TypeOf(const GameScreen& screen) const = 0;
    // Opens the screen of the type, as GameUI::OpenScreen does.
    virtual void OpenScreen(GameScreenType type, bool forced, bool onTopOfCurrent) = 0;
    // The gameplay screen, or null.
    virtual IGameplayHud* GameplayHud() const = 0;
    // The level-complete screen tells of a rescued pet.
    virtual void MarkLevelCompleteAsRescue() = 0;

    // The reward screen reveals the item, or coins of the amount without one (its continue as
    // the reward screen's ShowReward says); false, and nothing shown, without a reward screen.
    virtual bool ShowReward(const IItem* item, bool showTries, bool restartOnContinue, bool onTopOfCurrent,
                            int coinAmount) = 0;
    // The reward screen shows a card described directly, on top of the current screen.
    virtual void ShowRewardCard(const std::string& title, engine::Sprite* icon,
                                const Orientation& orientation, bool showTries, bool restartOnContinue) = 0;
};

// The gameplay screen through the registered screens; null without either.
IGameplayHud* CurrentGameplayHud();

}  // namespace game

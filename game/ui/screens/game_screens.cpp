// The interface's side of the screens service: every call goes to the screens of the
// interface root that holds GameUI::I at that moment.
#include <string>

#include "game/core/services/i_game_screens.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/gameplay_screen.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"
#include "game/ui/screens/level_complete_screen.hpp"
#include "game/ui/screens/reward_screen.hpp"

namespace game {

namespace {

class GameScreens final : public IGameScreens {
  public:
    GameScreenType TypeOf(const GameScreen& screen) const override { return screen.type; }

    void OpenScreen(GameScreenType type, bool forced, bool onTopOfCurrent) override {
        if (GameUI::I) GameUI::I->OpenScreen(type, forced, onTopOfCurrent);
    }

    IGameplayHud* GameplayHud() const override { return GameUI::I ? GameUI::I->GameplayScreen() : nullptr; }

    void MarkLevelCompleteAsRescue() override {
        if (LevelCompleteScreen* screen = GameUI::I ? GameUI::I->LevelCompleteScreen() : nullptr)
            screen->SetIsRescued(true);
    }

    bool ShowReward(const IItem* item, bool showTries, bool restartOnContinue, bool onTopOfCurrent,
                    int coinAmount) override {
        IRewardReveal* reveal = RewardReveal();
        if (!reveal) return false;
        reveal->ShowReward(item, showTries, restartOnContinue, onTopOfCurrent, coinAmount);
        return true;
    }

    void ShowRewardCard(const std::string& title, engine::Sprite* icon, const Orientation& orientation,
                        bool showTries, bool restartOnContinue) override {
        if (RewardScreen* screen = GameUI::I ? GameUI::I->RewardScreen() : nullptr)
            screen->ShowReward(title, icon, orientation, showTries, restartOnContinue);
    }
};

GameScreens& Screens() {
    static GameScreens screens;
    return screens;
}

[[maybe_unused]] const bool GAME_SCREENS_REGISTERED = (IGameScreens::SetCurrent(&Screens()), true);

}  // namespace

}  // namespace game

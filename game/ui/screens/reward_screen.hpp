#pragma once
// The reveal of a gained item or coin amount under a title that ends in "Ready!". Its
// continue button goes where the caller said: the caller's own action, a scene reload, or
// back to the screen under it (on top of the level-complete screen in mystery-box mode it
// first hides that screen's offer panel, which lets the rank-up go on).
#include <functional>
#include <string>

#include "engine/core/object.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"

namespace engine {
class Animator;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class IItem;
class Orientation;

class RewardScreen : public GameScreen, public IRewardReveal {
  public:
    static constexpr const char* READY_SUFFIX = "<br><size=110>Ready!</size>";

    // Authored.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::RectTransform> rewardRect;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> rewardTitle;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::SceneObject> rewardTries;

    // Run time: the way out of the last reward shown.
    bool restartOnContinue = false;
    std::function<void()> continueActionOverride;

    void Describe(engine::Fields& f) override;

    // No item means coins of the given amount.
    void ShowReward(const IItem* itemData, bool showTries, bool restartOnContinue, bool onTopOfCurrent,
                    int coinAmount, std::function<void()> continueActionOverride = nullptr) override;
    // A reward described directly, always on top of the current screen.
    void ShowReward(const std::string& title, engine::Sprite* icon, const Orientation& orientation,
                    bool showTries, bool restartOnContinue,
                    std::function<void()> continueActionOverride = nullptr);
    void Continue();

  private:
    void ShowItem(const std::string& title, engine::Sprite* icon, const Orientation& orientation,
                  bool showTries);
    void Pop(bool onTopOfCurrent);
};

}  // namespace game

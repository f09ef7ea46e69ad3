#pragma once
// The missions screen: a card per active mission, one per tier. Each opening pays the
// missions newly completed, fills the token bar card by card and, once the tokens reach the
// current reward's price, buys it at once: the next locked skin of the reward list, else a
// mystery box with coins.
#include <functional>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/ui/screens/game_screen.hpp"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class HumanoidSkinData;
class MissionUI;

class MissionsScreen final : public GameScreen {
  public:
    static constexpr float START_DELAY_SECONDS = 0.5f;
    static constexpr float BAR_SECONDS = 0.2f;
    static constexpr float POP_DELAY_SECONDS = 0.015f;
    static constexpr float PAUSE_SECONDS = 0.2f;
    static constexpr float FADE_SECONDS = 0.2f;
    static constexpr float FALLBACK_SECONDS = 5.0f;

    // Authored.
    std::vector<engine::Ref<MissionUI>> missions;  // card j shows the active mission at j
    engine::AssetRef<engine::Sprite> missionRewardToken;
    engine::AssetRef<engine::Sprite> missionRewardCompleted;
    engine::AssetRef<engine::Sprite> missionRewardBgComing;
    engine::AssetRef<engine::Sprite> missionRewardBgCompleted;
    engine::Color missionProgressBarColorComing = engine::Color::white();
    engine::Color missionProgressBarColorCompleted = engine::Color::white();
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> rewardProgressBarNew;
    engine::Ref<engine::Image> rewardProgressBarCurrent;
    engine::AssetRef<engine::Sprite> rewardMysteryBox;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Animator> rewardAnimator;
    engine::Ref<engine::CanvasGroup> continueButtonCanvasGroup;

    // What continue does.
    bool restartOnContinue = false;
    std::function<void()> continueActionOverride;
    GameScreenType previousGameScreenType = GameScreenType::MainMenu;

    void Describe(engine::Fields& f) override;
    void Open() override;

    void ShowMissions(bool restartOnContinue, bool onTopOfCurrent,
                      std::function<void()> continueActionOverride);
    void Setup();
    void ContinueButton();
    void Continue();

    // The tokens counted on screen so far and the current reward's price.
    float tokens() const { return tokens_; }
    int tokenPrice() const { return tokenPrice_; }

  private:
    engine::Sequence SetupSequence();
    engine::Sequence FallbackSequence();
    engine::Sequence ShowContinueSequence();
    void WriteTokenText();
    float Fraction(float amount) const;
    bool ContinueShown() const;

    float tokens_ = 0.0f;
    int tokenPrice_ = 0;
    HumanoidSkinData* rewardSkin_ = nullptr;  // none: the mystery box
    engine::SequenceHandle setupSequence_;
    engine::SequenceHandle fallbackSequence_;
};

}  // namespace game

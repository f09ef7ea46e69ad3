/*
 * Fills the reveal and opens it through GameUI, then picks the way out when the player continues.
 * Both ShowReward overloads store that way out in restartOnContinue and continueActionOverride,
 * set the content next and call Pop last, so the screen opens with its content already in place.
 * Continue later reads the two stored values, which stay as they are until the next ShowReward
 * overwrites both.
 */
#include "game/ui/screens/reward_screen.hpp"

#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/item.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/item_display.hpp"
#include "game/ui/screens/level_complete_screen.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool REWARD_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<RewardScreen>("RewardScreen");
[[maybe_unused]] const bool REWARD_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<RewardScreen>("RewardScreen", {{"Continue", &RewardScreen::Continue}});

// Shows or hides the whole scene object that carries the component; a null component is skipped,
// so an unset reference is harmless.
void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
}  // namespace

void RewardScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("anim", anim);
    f("rewardRect", rewardRect);
    f("coinText", coinText);
    f("rewardTitle", rewardTitle);
    f("rewardIcon", rewardIcon);
    f("rewardTries", rewardTries);
}

void RewardScreen::ShowReward(const IItem* itemData, bool showTries, bool restart, bool onTopOfCurrent,
                              int coinAmount, std::function<void()> override) {
    restartOnContinue = restart;
    continueActionOverride = std::move(override);
    if (itemData) {
        ShowItem(itemData->TitleText(), itemData->Icon(), itemData->RewardScreenOrientation(), showTries);
    } else {
        // Coins mirror ShowItem: icon and tries go off and the coin label comes on, undoing
        // whatever an earlier item reveal left. An amount of 250 gives a label of 250 followed by
        // the coin sprite tag.
        SetShown(rewardIcon.get(), false);
        SetShown(coinText.get(), true);
        if (rewardTries) rewardTries->SetActive(false);
        if (rewardTitle) rewardTitle->SetText(std::string("Coins") + READY_SUFFIX);
        if (coinText) coinText->SetText(engine::Log::Format("{0}<sprite=\"Coin\" index=0>", coinAmount));
    }
    Pop(onTopOfCurrent);
}

void RewardScreen::ShowReward(const std::string& title, engine::Sprite* icon, const Orientation& orientation,
                              bool showTries, bool restart, std::function<void()> override) {
    restartOnContinue = restart;
    continueActionOverride = std::move(override);
    ShowItem(title, icon, orientation, showTries);
    Pop(true);
}

// Shared by both overloads. It sets every piece on each call, because the same screen object is
// reused from one reward to the next.
void RewardScreen::ShowItem(const std::string& title, engine::Sprite* icon, const Orientation& orientation,
                            bool showTries) {
    // An item reveal never shows the coin label left over from a coin reward.
    SetShown(rewardIcon.get(), true);
    SetShown(coinText.get(), false);
    if (rewardTitle) rewardTitle->SetText(title + READY_SUFFIX);
    if (rewardTries) rewardTries->SetActive(showTries);
    ItemDisplay::ShowIcon(rewardIcon.get(), icon);
    ItemDisplay::ApplyOrientation(rewardRect.get(), orientation);
}

void RewardScreen::Pop(bool onTopOfCurrent) {
    if (SoundManager::I) SoundManager::I->RewardScreenPop(0);
    if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::Reward, false, onTopOfCurrent);
}

// The ways out are tried in a fixed order: a stored action wins over a restart, and a restart wins
// over going back. The click feedback comes first, so it is given whichever way is taken.
void RewardScreen::Continue() {
    GameUI* ui = GameUI::I;
    if (ui) ui->ClickFeedback(SoundManager::ButtonType::Back, true);
    if (continueActionOverride) {
        // The action may show another reward, which replaces the stored one.
        std::function<void()> action = continueActionOverride;
        // Runs a local copy, since assigning to continueActionOverride during the call would
        // destroy the function being executed.
        action();
        return;
    }
    if (restartOnContinue) {
        if (GameManager::I) GameManager::I->RestartScene("", false);
        return;
    }
    if (!ui) return;
    // The cast gives null for any other previous screen, which then simply reopens without the
    // offer step.
    if (auto* levelComplete = dynamic_cast<LevelCompleteScreen*>(ui->PreviousGameScreen())) {
        if (levelComplete->IsMysteryBox()) {
            if (engine::SceneObject* holder = levelComplete->OfferHolder()) holder->SetActive(false);
        }
    }
    ui->OpenPreviousScreen();
}

}  // namespace game

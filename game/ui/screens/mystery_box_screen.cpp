/*
 * Runs the mystery box as a chain of delayed steps: showing it stores the reward and hides the
 * buttons, then timers set up the box and bring in the open button, and the no-thanks button too
 * when an advertisement is asked for. Opening, directly or after a successful advertisement,
 * starts the timers for the reveal and the claim button. Claiming or declining ends in the same
 * way on, to the weapon offer or the scene reload. The steps share the stored reward and one flag
 * that blocks repeated presses.
 */
#include "game/ui/screens/mystery_box_screen.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/tween/shortcuts.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/item.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/rewards/mystery_box_facade.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_offer.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MYSTERY_BOX_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<MysteryBoxScreen>("MysteryBoxScreen");
[[maybe_unused]] const bool MYSTERY_BOX_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<MysteryBoxScreen>("MysteryBoxScreen",
                                                   {
                                                       {"OpenButton", &MysteryBoxScreen::OpenButton},
                                                       {"ClaimButton", &MysteryBoxScreen::ClaimButton},
                                                       {"NoThanksButton", &MysteryBoxScreen::NoThanksButton},
                                                   });

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void Feedback() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
}
}  // namespace

void MysteryBoxScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("mysteryBoxFacade", mysteryBoxFacade);
    f("adButton", adButton);
    f("noThanksButton", noThanksButton);
    f("claimButton", claimButton);
    f("titleLabel", titleLabel);
    f("openAdIcon", openAdIcon);
    f("coinRewardHolder", coinRewardHolder);
    f("coinText", coinText);
}

// The delayed call holds a Ref and looks the screen up only when it fires, so a step that comes
// due after the screen is gone does nothing.
void MysteryBoxScreen::Later(float delay, void (MysteryBoxScreen::*step)()) {
    engine::Ref<MysteryBoxScreen> self = this;
    engine::tween::DelayedCall(
        delay,
        [self, step] {
            if (MysteryBoxScreen* screen = self.get()) (screen->*step)();
        },
        true);
}

// From this call the box is set up at 1 second, the open button appears at 2 and, for an
// advertisement box, no thanks at 4. The fields are stored first because the delayed steps read
// them from the screen when they fire, not from these arguments.
void MysteryBoxScreen::ShowMysteryBox(const IItem* itemData, bool skippedReward, int coins, bool openForAd) {
    forAd = openForAd;
    coinAmount = coins;
    rewardItem = itemData;
    skippedRewardSequence = skippedReward;
    SetShown(mysteryBoxFacade.get(), true);
    if (coinRewardHolder) coinRewardHolder->SetActive(false);
    SetShown(noThanksButton.get(), false);
    SetShown(claimButton.get(), false);
    SetShown(adButton.get(), false);
    if (openAdIcon) openAdIcon->SetActive(forAd);
    if (SoundManager::I) SoundManager::I->RewardScreenPop(0);
    if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::MysteryBox, false, false);
    // Set while the buttons are still hidden, so the open button accepts a press as soon as it
    // appears.
    buttonInteractable = true;
    engine::Ref<MysteryBoxScreen> self = this;
    engine::tween::DelayedCall(
        SETUP_DELAY,
        [self] {
            MysteryBoxScreen* screen = self.get();
            if (screen && screen->mysteryBoxFacade)
                screen->mysteryBoxFacade->Setup(screen->rewardItem, screen->skippedRewardSequence,
                                                screen->coinAmount);
        },
        true);
    Later(OPEN_BUTTON_DELAY, &MysteryBoxScreen::OpenAppear);
    // Drops a no-thanks call left from an earlier showing, which could otherwise bring the button
    // in too early or onto a box that needs no advertisement.
    CancelNoThanks();
    if (forAd) {
        engine::Ref<MysteryBoxScreen> target = this;
        // The handle is kept, unlike those of the other delays, because opening the box or a
        // failed advertisement must be able to cancel this call.
        noThanksShowTween = engine::tween::DelayedCall(
            NO_THANKS_DELAY,
            [target] {
                if (MysteryBoxScreen* screen = target.get()) screen->NoThankAppear();
            },
            true);
    }
}

void MysteryBoxScreen::CancelNoThanks() {
    if (noThanksShowTween.IsActive()) noThanksShowTween.Kill();
    noThanksShowTween = {};
}

// The flag stays cleared while the advertisement runs, so neither a second press nor a no-thanks
// button appearing meanwhile can act. Success leaves it cleared until the claim button shows.
void MysteryBoxScreen::OpenButton() {
    if (!buttonInteractable) return;
    buttonInteractable = false;
    if (!forAd) {
        RewardedCallback();
        return;
    }
    engine::Ref<MysteryBoxScreen> self = this;
    engine::Engine::Current().GetSystem<engine::QuorvKit>().showRewarded(
        OPEN_PLACEMENT, [self](bool success) {
            MysteryBoxScreen* screen = self.get();
            if (!screen) return;
            if (success) {
                screen->RewardedCallback();
                return;
            }
            // After a failure no thanks is shown at once instead of at its 4 seconds, and the open
            // button stays usable for another try.
            screen->CancelNoThanks();
            SetShown(screen->noThanksButton.get(), true);
            screen->buttonInteractable = true;
        });
}

void MysteryBoxScreen::RewardedCallback() {
    CancelNoThanks();
    SetShown(adButton.get(), false);
    SetShown(noThanksButton.get(), false);
    if (titleLabel) titleLabel->SetText("REWARD");
    // Without an item the reward is coins, shown after the same 0.75 seconds as the box's opening.
    // With an item the coin holder stays hidden.
    if (!rewardItem) Later(REVEAL_DELAY, &MysteryBoxScreen::ShowCoins);
    engine::Ref<MysteryBoxScreen> self = this;
    engine::tween::DelayedCall(
        REVEAL_DELAY,
        [self] {
            MysteryBoxScreen* screen = self.get();
            if (screen && screen->mysteryBoxFacade) screen->mysteryBoxFacade->OpenMysteryBox();
        },
        true);
    Later(CLAIM_DELAY, &MysteryBoxScreen::ClaimAppear);
}

void MysteryBoxScreen::ShowCoins() {
    if (coinRewardHolder) {
        coinRewardHolder->SetActive(true);
        engine::Transform* holder = coinRewardHolder->transform();
        // Starting from zero lets the tween grow the coins to full size; they reach it 1.25
        // seconds after opening (0.75 + 0.5), before the claim button at 2.
        holder->SetLocalScale(engine::Vector3(0.0f));
        engine::tween::Scale(holder, 1.0f, COIN_SCALE_SECONDS).SetRealTime();
    }
    if (coinText) coinText->SetText(engine::Log::Format("{0}<sprite=\"Coin\" index=0>", coinAmount));
}

void MysteryBoxScreen::ClaimAppear() {
    buttonInteractable = true;
    SetShown(claimButton.get(), true);
}

void MysteryBoxScreen::NoThankAppear() {
    SetShown(noThanksButton.get(), true);
}

void MysteryBoxScreen::OpenAppear() {
    SetShown(adButton.get(), true);
}

void MysteryBoxScreen::ClaimButton() {
    if (!buttonInteractable) return;
    buttonInteractable = false;
    Feedback();
    MoveOn(CLAIM_INTERSTITIAL);
}

void MysteryBoxScreen::NoThanksButton() {
    if (!buttonInteractable) return;
    buttonInteractable = false;
    Feedback();
    // Remembers a declined item by its key, once however often it is declined. Coins have no key
    // to keep, and a box shown with skippedReward set adds nothing to the list.
    if (rewardItem && !skippedRewardSequence) {
        std::vector<std::string>& skipped = Save::itemData().skippedMysteryBoxRewards;
        std::string key = rewardItem->Key();
        if (std::find(skipped.begin(), skipped.end(), key) == skipped.end()) skipped.push_back(key);
        Save::itemData().Save();
    }
    MoveOn(NO_THANKS_INTERSTITIAL);
}

// The cast gives null when the weapon offer screen is absent or doesn't implement IRewardOffer,
// and the scene then reloads. The placement is used only for that reload, not when the offer is
// shown.
void MysteryBoxScreen::MoveOn(const char* interstitial) {
    auto* offer =
        GameUI::I ? dynamic_cast<IRewardOffer*>(GameUI::I->GetScreen(GameScreenType::WeaponOffer)) : nullptr;
    if (offer && offer->RewardReady()) {
        offer->ShowReward();
        return;
    }
    if (GameManager::I) GameManager::I->RestartScene(interstitial, false);
}

}  // namespace game

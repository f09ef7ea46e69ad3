#include "game/ui/offers/weapon_offer_screen.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/whole_number.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/offers/gear_unlock.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"
#include "game/ui/screens/item_display.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool WEAPON_OFFER_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<WeaponOfferScreen>("WeaponOfferScreen");
[[maybe_unused]] const bool WEAPON_OFFER_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<WeaponOfferScreen>(
        "WeaponOfferScreen", {
                                 {"UnlockForAd", &WeaponOfferScreen::UnlockForAd},
                                 {"ContinueButton", &WeaponOfferScreen::ContinueButton},
                             });

constexpr const char* COIN_SPRITE = "<sprite=\"Coin\" index=0>";
}  // namespace

void WeaponOfferScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("rewardTitle", rewardTitle);
    f("continueButtonCanvasGroup", continueButtonCanvasGroup);
    f("rewardIcon", rewardIcon);
    f("rewardRect", rewardRect);
    f("coinText", coinText);
    f("popupAnim", popupAnim);
    f("popupText", popupText);
}

void WeaponOfferScreen::ParseOffersData() {
    offers = OfferRhythm::FromConfig();
}

std::optional<UserPanelOfferData> WeaponOfferScreen::GetUserPanelOfferByLevel(int level) const {
    return offers.OfferByLevel(level);
}

bool WeaponOfferScreen::ShouldShowReward(int level) const {
    return offers.LandsOn(level);
}

bool WeaponOfferScreen::IsCoinOffer() const {
    return specialOfferData && specialOfferData->i == COIN_OFFER;
}

void WeaponOfferScreen::Setup() {
    ParseOffersData();
    rewardReady_ = false;
    specialOfferData.reset();
    rewardGearData = nullptr;
    const std::optional<UserPanelOfferData>& tried = Save::itemData().unlockedUserPanelOffer;
    if (tried && !tried->i.empty()) {
        specialOfferData = tried;
    } else if (!offers.offers.empty()) {
        specialOfferData = GetUserPanelOfferByLevel(Save::gameData().currentLevel);
    }
    if (!specialOfferData) return;
    if (!IsCoinOffer()) {
        GearData* gear = AssetManager::I && !specialOfferData->i.empty()
                             ? AssetManager::I->AllGear().Find(specialOfferData->i)
                             : nullptr;
        if (!gear || Save::itemData().IsGearUnlocked(gear->key)) return;
        rewardGearData = gear;
    }
    rewardReady_ = true;
}

void WeaponOfferScreen::ShowReward() {
    if (!specialOfferData) return;
    if (!IsCoinOffer() && rewardGearData) {
        if (rewardIcon) rewardIcon->gameObject()->SetActive(true);
        if (coinText) coinText->gameObject()->SetActive(false);
        if (rewardTitle) rewardTitle->SetText(rewardGearData->TitleText() + OFFER_SUFFIX);
        ItemDisplay::ShowIcon(rewardIcon.get(), rewardGearData->Icon());
        ItemDisplay::ApplyOrientation(rewardRect.get(), rewardGearData->RewardScreenOrientation());
    } else {
        if (rewardIcon) rewardIcon->gameObject()->SetActive(false);
        if (coinText) coinText->gameObject()->SetActive(true);
        if (rewardTitle) rewardTitle->SetText(std::string("Coin") + OFFER_SUFFIX);
        if (coinText) coinText->SetText(specialOfferData->p + COIN_SPRITE);
    }
    if (SoundManager::I) SoundManager::I->RewardScreenPop(0);
    if (GameUI::I) {
        GameUI::I->OpenScreen(GameScreenType::WeaponOffer, false, false);
        if (skipButtonSequence_.IsRunning()) GameUI::I->StopSequence(skipButtonSequence_);
        skipButtonSequence_ = GameUI::I->StartSequence(SkipButtonSequence(), this);
    }
}

engine::Sequence WeaponOfferScreen::SkipButtonSequence() {
    co_yield engine::WaitForSeconds(GameConfig().offersKeepOfferContinueButtonDelay);
    engine::CanvasGroup* group = continueButtonCanvasGroup.get();
    if (!group) co_return;
    group->gameObject()->SetActive(true);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / SKIP_FADE_SECONDS;
        if (continueButtonCanvasGroup) continueButtonCanvasGroup->SetAlpha(t);
        co_yield nullptr;
    }
}

void WeaponOfferScreen::UnlockForAd() {
    engine::Ref<WeaponOfferScreen> self(this);
    engine::Engine::Current().GetSystem<engine::QuorvKit>().showRewarded(
        REWARDED_PLACEMENT, [self](bool success) {
            WeaponOfferScreen* screen = self.get();
            if (!screen) return;
            if (!success) {
                screen->PopupText("Ad unavailable");
                return;
            }
            IRewardReveal* reveal = RewardReveal();
            if (!screen->IsCoinOffer() && screen->rewardGearData) {
                UnlockOfferedGear(*screen->rewardGearData);
                if (reveal) reveal->ShowReward(screen->rewardGearData, false, true, false, 0);
                return;
            }
            int amount =
                screen->specialOfferData ? ParseWholeNumber(screen->specialOfferData->p).value_or(0) : 0;
            Save::gameData().AddMoney(amount);
            if (reveal) reveal->ShowReward(nullptr, false, true, false, amount);
        });
}

void WeaponOfferScreen::ContinueButton() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
    if (GameManager::I) GameManager::I->RestartScene(NO_THANKS_PLACEMENT, false);
}

void WeaponOfferScreen::PopupText(const std::string& text) {
    if (popupText) popupText->SetText(text);
    if (popupAnim) popupAnim->SetTrigger(AnimHash::APPEAR);
}

}  // namespace game

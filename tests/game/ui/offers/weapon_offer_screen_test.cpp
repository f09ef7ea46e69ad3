#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/item.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/ui/offers/weapon_offer_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace {

using game::Save;
using nlohmann::json;
using testing_support::Must;

// Notes what it was asked to reveal.
class RecordingReward final : public game::GameScreen, public game::IRewardReveal {
  public:
    void ShowReward(const game::IItem* itemData, bool, bool restart, bool, int coinAmount,
                    std::function<void()>) override {
        shownKey = itemData ? itemData->Key() : "";
        shownCoins = coinAmount;
        restartOnContinue = restart;
        ++shows;
    }
    void Clear() {
        shownKey.clear();
        shownCoins = 0;
        restartOnContinue = false;
        shows = 0;
    }
    std::string shownKey;
    int shownCoins = 0;
    bool restartOnContinue = false;
    int shows = 0;
};

// A catalogue with the default pistol, a rifle and a shield, and the UI root with the
// weapon-offer screen and a reward screen; every level has the offer of the remote text.
class WeaponOfferScreenTest : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        AddRecord("Pistol", "RangedWeaponData", {{"key", "Pistol"}});
        AddRecord("Rifle", "RangedWeaponData", {{"key", "Rifle"}, {"titleText", "Rifle"}});
        AddRecord("Buckler", "ShieldData", {{"key", "Buckler"}});
        AddTemplate(
            "GameAssets",
            {{"components",
              {{{"type", "AssetManager"}, {"fields", {{"allGearData", {"Pistol", "Rifle", "Buckler"}}}}}}}});
        Configure("", engine::RewardedOutcome::Rewarded);
        assetsTemplate_ = Load<engine::SceneObject>("GameAssets");
        Must(Must(engine::Instantiate(assetsTemplate_.get())).GetComponent<game::AssetManager>())
            .Initialize();

        engine::SceneObject* root = Create("UI");
        engine::SceneObject* offerObject = Create("WeaponOffer", root->transform());
        offerObject->AddComponent<engine::CanvasGroup>();
        screen_ = offerObject->AddComponent<game::WeaponOfferScreen>();
        screen_->type = game::GameScreenType::WeaponOffer;
        screen_->popupText = Create("Popup", offerObject->transform())->AddComponent<engine::Text>();
        screen_->coinText = Create("Coins", offerObject->transform())->AddComponent<engine::Text>();
        engine::SceneObject* rewardObject = Create("Reward", root->transform());
        rewardObject->AddComponent<engine::CanvasGroup>();
        reward_ = rewardObject->AddComponent<RecordingReward>();
        reward_->type = game::GameScreenType::Reward;
        root->AddComponent<game::GameUI>();
    }

    void Configure(const std::string& offer, engine::RewardedOutcome outcome) {
        SetRemoteValues(json{{"weaponRangedDefault", "Pistol"},
                             {"offersUserPanel", R"({"offersUserPanel": [)" + offer + "]}"},
                             {"offersUserPanelRythm", "1"}});
        engine::SdkScript script;
        script.initializationDelay = 0.0;
        script.rewarded.push_back(outcome);
        engine_->GetSystem<engine::QuorvKit>().SetScript(script);
    }

    // The run starts with this offer due.
    void Start(const std::string& offer, engine::RewardedOutcome outcome) {
        Configure(offer, outcome);
        reward_->Clear();
        screen_->Setup();
    }

    void TakeOffer() {
        ASSERT_TRUE(screen_->RewardReady());
        screen_->ShowReward();
        screen_->UnlockForAd();
        Frames(5);
    }

    static bool UnlockedAfterReload(const std::string& key) {
        Save::ResetStatics();
        Save::itemData().Load();
        return Save::itemData().IsGearUnlocked(key);
    }

    std::shared_ptr<engine::SceneObject> assetsTemplate_;
    game::WeaponOfferScreen* screen_ = nullptr;
    RecordingReward* reward_ = nullptr;
};

TEST_F(WeaponOfferScreenTest, AGearTakenForAnAdvertisementIsStillUnlockedAfterTheSavesReload) {
    for (const char* gear : {"Rifle", "Buckler"}) {
        SCOPED_TRACE(gear);
        Start(std::string(R"({"i": ")") + gear + R"(", "p": "try"})", engine::RewardedOutcome::Rewarded);
        TakeOffer();
        EXPECT_EQ(reward_->shownKey, gear);
        EXPECT_TRUE(reward_->restartOnContinue) << "the reward's continue reloads the scene";
        EXPECT_TRUE(UnlockedAfterReload(gear));
        Save::itemData().unlockedGear.clear();
        Save::itemData().Save();
    }
}

TEST_F(WeaponOfferScreenTest, AFailedAdvertisementLeavesTheOfferLockedAndOnScreen) {
    Start(R"({"i": "Rifle", "p": "try"})", engine::RewardedOutcome::Failed);
    TakeOffer();
    EXPECT_EQ(Must(screen_->popupText.get()).text(), "Ad unavailable");
    EXPECT_EQ(reward_->shows, 0);
    EXPECT_FALSE(UnlockedAfterReload("Rifle"));
}

TEST_F(WeaponOfferScreenTest, ACoinOfferPaysItsAmountWhenItIsANumber) {
    struct Case {
        const char* amount;
        int paid;
    };
    for (const Case& c : {Case{"250", 250}, Case{"lots", 0}}) {
        SCOPED_TRACE(c.amount);
        Start(std::string(R"({"i": "Coins", "p": ")") + c.amount + R"("})",
              engine::RewardedOutcome::Rewarded);
        Save::gameData().money = 0;
        TakeOffer();
        EXPECT_EQ(Must(screen_->coinText.get()).text(), std::string(c.amount) + "<sprite=\"Coin\" index=0>");
        EXPECT_EQ(Save::gameData().money, c.paid);
        EXPECT_EQ(reward_->shownCoins, c.paid);
    }
}

TEST_F(WeaponOfferScreenTest, NoOfferForOwnedGearOrAnUnknownKey) {
    for (const char* gear : {"Pistol", "Nothing", ""}) {
        SCOPED_TRACE(gear);
        Start(std::string(R"({"i": ")") + gear + R"(", "p": "try"})", engine::RewardedOutcome::Rewarded);
        EXPECT_FALSE(screen_->RewardReady());
    }
}

}  // namespace

// The main menu's user panel: its play card for the player's ranged weapon, and an offer
// card's states from its record (play, keep or try for an advertisement, buy, locked, being
// tried) with what each button does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/item.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/ui/offers/user_panel.hpp"
#include "game/ui/offers/user_panel_offer.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace {

using game::Save;
using game::UserPanelOffer;
using game::UserPanelOfferData;
using nlohmann::json;
using testing_support::Must;
using State = UserPanelOffer::OfferState;

// Notes what it was asked to reveal.
class RecordingReward final : public game::GameScreen, public game::IRewardReveal {
  public:
    void ShowReward(const game::IItem* itemData, bool showTries, bool, bool, int,
                    std::function<void()>) override {
        shownKey = itemData ? itemData->Key() : "";
        shownTries = showTries;
        ++shows;
    }
    std::string shownKey;
    bool shownTries = false;
    int shows = 0;
};

std::shared_ptr<engine::Sprite> MakeSprite() {
    return std::make_shared<engine::Sprite>();
}

// A catalogue with the default pistol and a rifle; the UI root with a reward screen and the
// panel, whose card template has a button label, three try pips and a pop-up.
class UserPanelTest : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        AddRecord("Pistol", "RangedWeaponData", {{"key", "Pistol"}});
        AddRecord("Rifle", "RangedWeaponData", {{"key", "Rifle"}});
        AddTemplate("GameAssets",
                    {{"components",
                      {{{"type", "AssetManager"}, {"fields", {{"allGearData", {"Pistol", "Rifle"}}}}}}}});
        SetRemoteValues(json{{"weaponRangedDefault", "Pistol"}});
        assetsTemplate_ = Load<engine::SceneObject>("GameAssets");
        Must(Must(engine::Instantiate(assetsTemplate_.get())).GetComponent<game::AssetManager>())
            .Initialize();

        engine::SceneObject* root = Create("UI");
        engine::SceneObject* rewardObject = Create("Reward", root->transform());
        rewardObject->AddComponent<engine::CanvasGroup>();
        reward_ = rewardObject->AddComponent<RecordingReward>();
        reward_->type = game::GameScreenType::Reward;
        root->AddComponent<game::GameUI>();

        engine::SceneObject* panelObject = Create("Panel", root->transform());
        panel_ = panelObject->AddComponent<game::UserPanel>();
        panel_->offerHolder = Create("Holder", panelObject->transform())->transform();
        panel_->tapToStartText = Create("TapToStart", panelObject->transform())->AddComponent<engine::Text>();
        engine::SceneObject* next = Create("Next", panelObject->transform());
        panel_->nextButtonGraphic = next->AddComponent<engine::Image>();
        panel_->nextButton = next->AddComponent<engine::Button>();
        panel_->offerTryAvailable = engine::AssetRef<engine::Sprite>(MakeSprite());
        panel_->offerTryUsed = engine::AssetRef<engine::Sprite>(MakeSprite());
        panel_->offerTryWatchAd = engine::AssetRef<engine::Sprite>(MakeSprite());
        panel_->offerTryPurchase = engine::AssetRef<engine::Sprite>(MakeSprite());

        engine::SceneObject* cardObject = Create("Card", panelObject->transform());
        auto* card = cardObject->AddComponent<UserPanelOffer>();
        card->buttonText = Create("Label", cardObject->transform())->AddComponent<engine::Text>();
        card->popupText = Create("Popup", cardObject->transform())->AddComponent<engine::Text>();
        card->unlimitedText = Create("Unlimited", cardObject->transform())->AddComponent<engine::Text>();
        for (int k = 0; k < UserPanelOffer::MAX_USER_PANEL_OFFER_TRIES; ++k)
            card->tries.emplace_back(Create("Pip", cardObject->transform())->AddComponent<engine::Image>());
        cardObject->SetActive(false);
        panel_->offerTemplate = cardObject;
    }

    void Advertisement(engine::RewardedOutcome outcome) {
        engine::SdkScript script;
        script.initializationDelay = 0.0;
        script.rewarded.push_back(outcome);
        engine_->GetSystem<engine::QuorvKit>().SetScript(script);
    }

    // The panel built, its card then set up from the record.
    UserPanelOffer& CardFor(const UserPanelOfferData& offer) {
        panel_->Setup(true);
        auto& card = dynamic_cast<UserPanelOffer&>(Must(panel_->focusedItem.get()));
        card.Setup(offer, true);
        return card;
    }

    static std::string Label(const UserPanelOffer& card) { return Must(card.buttonText.get()).text(); }
    static std::string Popup(const UserPanelOffer& card) { return Must(card.popupText.get()).text(); }
    static bool PipShown(const UserPanelOffer& card, int k) {
        return Must(card.tries[static_cast<std::size_t>(k)].get()).gameObject()->activeSelf();
    }
    static engine::Sprite* Pip(const UserPanelOffer& card, int k) {
        return Must(card.tries[static_cast<std::size_t>(k)].get()).sprite.get();
    }

    std::shared_ptr<engine::SceneObject> assetsTemplate_;
    game::UserPanel* panel_ = nullptr;
    RecordingReward* reward_ = nullptr;
};

TEST_F(UserPanelTest, ThePanelBuildsOnePlayCardForTheCurrentRangedWeaponEachTimeItIsSetUp) {
    panel_->Setup(true);
    panel_->Setup(true);
    Frames(1);
    ASSERT_EQ(panel_->items.size(), 1u);
    auto& card = dynamic_cast<UserPanelOffer&>(Must(panel_->items[0].get()));
    EXPECT_EQ(card.data.i, "Pistol");
    EXPECT_EQ(card.state, State::Playable);
    EXPECT_EQ(Label(card), "Play");
    EXPECT_TRUE(Must(card.unlimitedText.get()).gameObject()->activeSelf());
    EXPECT_FALSE(PipShown(card, 0));
    EXPECT_FALSE(Must(panel_->tapToStartText.get()).gameObject()->activeSelf());
    EXPECT_EQ(Must(panel_->offerHolder.get()).childCount(), 1) << "the earlier card was destroyed";
    EXPECT_FALSE(Must(panel_->nextButton.get()).interactable) << "one card: the arrows are inert";
    EXPECT_FALSE(Must(panel_->nextButtonGraphic.get()).raycastTarget);
}

TEST_F(UserPanelTest, AnOfferRecordGivesItsCardsState) {
    struct Case {
        const char* p;
        State state;
        const char* label;
        bool pips;
        int price;
    };
    for (const Case& c : {Case{"play", State::Playable, "Play", false, 0},
                          Case{"keep", State::KeepableForAd, "Keep", false, 0},
                          Case{"try", State::UnlockableForAd, "Try", true, 0},
                          Case{"250", State::UnlockableForCoins, "250<sprite=\"Coin\" index=0>", true, 250},
                          Case{"soon", State::Locked, "<sprite=\"Lock\" index=0>Soon", false, 0}}) {
        SCOPED_TRACE(c.p);
        UserPanelOffer& card = CardFor({"Rifle", c.p});
        EXPECT_EQ(card.state, c.state);
        EXPECT_EQ(Label(card), c.label);
        EXPECT_EQ(card.price, c.price);
        for (int k = 0; k < UserPanelOffer::MAX_USER_PANEL_OFFER_TRIES; ++k)
            EXPECT_EQ(PipShown(card, k), c.pips);
    }
}

TEST_F(UserPanelTest, ACardWhoseGearIsBeingTriedShowsItsTriesLeft) {
    Save::itemData().unlockedUserPanelOffer = UserPanelOfferData{"Rifle", "try"};
    Save::itemData().unlockedUserPanelOfferTriesLeft = 2;
    UserPanelOffer& card = CardFor({"Rifle", "keep"});
    EXPECT_EQ(card.state, State::Unlocked);
    EXPECT_EQ(Label(card), "Use");
    EXPECT_EQ(Pip(card, 0), panel_->offerTryAvailable.get());
    EXPECT_EQ(Pip(card, 1), panel_->offerTryAvailable.get());
    EXPECT_EQ(Pip(card, 2), panel_->offerTryUsed.get());
}

TEST_F(UserPanelTest, AnUnknownGearKeyLeavesTheCardLocked) {
    UserPanelOffer& card = CardFor({"Nothing", "try"});
    EXPECT_EQ(card.state, State::Locked);
    EXPECT_EQ(card.gearData, nullptr);
}

TEST_F(UserPanelTest, TryingForAnAdvertisementLendsTheGearForThreeCompletedLevels) {
    Advertisement(engine::RewardedOutcome::Failed);
    UserPanelOffer& card = CardFor({"Rifle", "try"});
    card.ItemButton();
    Frames(5);
    EXPECT_EQ(Popup(card), "Ad unavailable");
    EXPECT_EQ(card.state, State::UnlockableForAd);

    Advertisement(engine::RewardedOutcome::Rewarded);
    card.ItemButton();
    Frames(5);
    EXPECT_EQ(card.state, State::Unlocked);
    EXPECT_EQ(reward_->shownKey, "Rifle");
    EXPECT_TRUE(reward_->shownTries);
    Save::ResetStatics();
    Save::itemData().Load();
    ASSERT_TRUE(Save::itemData().unlockedUserPanelOffer.has_value());
    EXPECT_EQ(Save::itemData().unlockedUserPanelOfferTriesLeft, 3);

    card.ItemButton();  // plays a level with it
    EXPECT_FALSE(Save::itemData().IsGearUnlocked("Rifle"));
    for (int left : {2, 1}) {
        game::EventManager::levelCompletedEvent().Invoke();
        EXPECT_EQ(Save::itemData().unlockedUserPanelOfferTriesLeft, left);
        EXPECT_TRUE(Save::itemData().unlockedUserPanelOffer.has_value());
    }
    game::EventManager::levelCompletedEvent().Invoke();
    EXPECT_FALSE(Save::itemData().unlockedUserPanelOffer.has_value());
}

TEST_F(UserPanelTest, AnAdvertisementCardsMarkLightsUpOnceAnAdvertisementCanPlay) {
    engine::SdkScript script;
    script.initializationDelay = 0.0;
    script.rewardedAvailability = {{0.0, false, UserPanelOffer::KEEP_PLACEMENT},
                                   {1.0, true, UserPanelOffer::KEEP_PLACEMENT}};
    engine_->GetSystem<engine::QuorvKit>().SetScript(script);
    UserPanelOffer& card = CardFor({"Rifle", "keep"});
    card.adIcon = Create("AdMark", card.transform())->AddComponent<engine::Image>();
    card.RefreshGraphics();
    const engine::Image& mark = Must(card.adIcon.get());
    EXPECT_TRUE(mark.gameObject()->activeSelf());
    EXPECT_EQ(mark.color, engine::Color::white());
    Frames(70);
    EXPECT_EQ(mark.color, engine::Color::FromBytes(255, 232, 79, 255));
}

TEST_F(UserPanelTest, KeepingForAnAdvertisementOwnsTheGearOnlyWhenItRewards) {
    struct Case {
        engine::RewardedOutcome outcome;
        bool kept;
    };
    for (const Case& c :
         {Case{engine::RewardedOutcome::Failed, false}, Case{engine::RewardedOutcome::Rewarded, true}}) {
        SCOPED_TRACE(c.kept);
        Advertisement(c.outcome);
        UserPanelOffer& card = CardFor({"Rifle", "keep"});
        card.ItemButton();
        Frames(5);
        EXPECT_EQ(reward_->shownKey, c.kept ? "Rifle" : "");
        EXPECT_FALSE(reward_->shownTries);
        if (!c.kept) {
            EXPECT_EQ(Popup(card), "Ad unavailable");  // a kept card leaves the panel
        }
        Save::ResetStatics();
        Save::itemData().Load();
        EXPECT_EQ(Save::itemData().IsGearUnlocked("Rifle"), c.kept) << "saved at once";
    }
}

TEST_F(UserPanelTest, BuyingForCoinsNeedsThePriceAndThenOwnsTheGear) {
    Save::gameData().money = 100;
    UserPanelOffer& card = CardFor({"Rifle", "250"});
    card.ItemButton();
    EXPECT_EQ(Popup(card), "Not enough coins");
    EXPECT_EQ(Save::gameData().money, 100);
    EXPECT_FALSE(Save::itemData().IsGearUnlocked("Rifle"));

    Save::gameData().money = 300;
    card.ItemButton();
    Frames(1);
    EXPECT_EQ(Save::gameData().money, 50);
    EXPECT_TRUE(Save::itemData().IsGearUnlocked("Rifle"));
    EXPECT_EQ(reward_->shownKey, "Rifle");
    ASSERT_EQ(panel_->items.size(), 1u) << "the panel is rebuilt with its play card";
    EXPECT_EQ(dynamic_cast<UserPanelOffer&>(Must(panel_->items[0].get())).state, State::Playable);
}

}  // namespace

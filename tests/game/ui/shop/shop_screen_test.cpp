/*
 * Builds a shop in an empty scene from a few item records and checks its cards, purchases,
 * advertisements, equipping and its retreat when it has no list. SetUp registers the records and
 * loads the templates; Start then sets the remote values and the SDK script, makes the catalogue
 * and builds the screens, and OpenShop goes through the main menu to the shop. A test may call
 * Start again, which replaces the catalogue and the interface. The save data is static and
 * outlives that, so tests that loop over cases clear it themselves. Ownership has to be in the
 * save before Start, whereas money is set once the shop is open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/item.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"
#include "game/ui/shop/shop_item.hpp"
#include "game/ui/shop/shop_screen.hpp"
#include "game/ui/shop/shop_tab_button.hpp"
#include "game/ui/widgets/snap_carousel.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace {

using game::Save;
using game::ShopItem;
using game::ShopItemType;
using State = game::ShopItem::ItemState;
using nlohmann::json;
using testing_support::Must;

// Notes the item it was asked to reveal.
class RecordingReward final : public game::GameScreen, public game::IRewardReveal {
  public:
    // Stands in for the reveal animation. The callback is never run, so whatever the shop hands
    // over to be done after the reveal does not happen in these tests.
    void ShowReward(const game::IItem* itemData, bool, bool, bool onTop, int,
                    std::function<void()>) override {
        shownKey = itemData ? itemData->Key() : "";
        onTopOfShop = onTop;
    }
    std::string shownKey;
    bool onTopOfShop = false;
};

// The default items (Sword, Pistol, Knight) and a few more, the shop screen with its three
// tabs registered before the main menu, and a reward screen.
class ShopScreenTest : public testing_support::ContentTest {
  protected:
    // Nine entries that give seven cards: the second Axe repeats a key and Laser has no record, so
    // both are left out. Robot's "Later" is a price kind that no other entry uses, and its card
    // comes out as Unavailable.
    static constexpr const char* SHOP_LIST = R"({"shopItems": [
        {"k": "Sword", "p": "Coins", "a": 10}, {"k": "Axe", "p": "Rank", "a": 3},
        {"k": "Axe", "p": "Coins", "a": 1}, {"k": "Laser", "p": "Coins", "a": 1},
        {"k": "Pistol", "p": "Ad"}, {"k": "Knight", "p": "Coins", "a": 5},
        {"k": "Ninja", "p": "Coins", "a": 100}, {"k": "Ghost", "p": "Ad"}, {"k": "Robot", "p": "Later"}]})";

    // Both the cards and the view they scroll in are this wide, so one card fills the view and
    // each page is one card.
    static constexpr float CARD_WIDTH = 400.0f;

    void SetUp() override {
        ContentTest::SetUp();
        for (const char* melee : {"Sword", "Axe"}) AddRecord(melee, "MeleeWeaponData", {{"key", melee}});
        AddRecord("Pistol", "RangedWeaponData", {{"key", "Pistol"}});
        for (const char* skin : {"Knight", "Ninja", "Ghost", "Robot"})
            AddRecord(skin, "HumanoidSkinData", {{"key", skin}, {"titleText", skin}});
        // The catalogue names its items by the keys registered above. Laser is in neither list,
        // which makes it the unknown key of SHOP_LIST.
        AddTemplate("GameAssets", {{"components",
                                    {{{"type", "AssetManager"},
                                      {"fields",
                                       {{"allGearData", {"Sword", "Axe", "Pistol"}},
                                        {"allPlayerSkinData", {"Knight", "Ninja", "Ghost", "Robot"}}}}}}}});
        // The fields infoText and equipped refer to the child objects by name, so "Info" and
        // "Mark" must match the names under children. The coming-soon card uses the same layout.
        json card = {
            {"components",
             {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {CARD_WIDTH, 520.0f}}}}},
              {{"type", "ShopItem"}, {"fields", {{"infoText", "Info"}, {"equipped", "Mark"}}}}}},
            {"children",
             {{{"name", "Info"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
              {{"name", "Mark"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}};
        AddTemplate("ShopCard", card);
        AddTemplate("ComingSoonCard", card);
        // Held for the whole test, since Start makes new instances from these templates each time
        // it is called.
        assetsTemplate_ = Load<engine::SceneObject>("GameAssets");
        cardTemplate_ = Load<engine::SceneObject>("ShopCard");
        comingSoonTemplate_ = Load<engine::SceneObject>("ComingSoonCard");
    }

    // The catalogue reads the list as it starts; the screens come after it.
    void Start(const std::string& shopList,
               engine::RewardedOutcome outcome = engine::RewardedOutcome::Rewarded) {
        // With nothing chosen in the save, these defaults are what counts as owned and equipped:
        // Sword, Pistol and Knight.
        SetRemoteValues(json{{"weaponMeleeDefault", "Sword"},
                             {"weaponRangedDefault", "Pistol"},
                             {"skinPlayerDefault", "Knight"},
                             {"shopItems", shopList}});
        engine::SdkScript script;
        // No start-up delay, so advertisements are not held back by the SDK still initializing.
        // One outcome is queued, for the one advertisement a case plays.
        script.initializationDelay = 0.0;
        script.rewarded.push_back(outcome);
        engine_->GetSystem<engine::QuorvKit>().SetScript(script);
        // Each case starts from a fresh catalogue and interface.
        if (assets_) engine::DestroyImmediate(assets_);
        if (root_) engine::DestroyImmediate(root_);
        assets_ = &Must(engine::Instantiate(assetsTemplate_.get()));
        Must(assets_->GetComponent<game::AssetManager>()).Initialize();

        engine::SceneObject* root = root_ = Create("UI");
        engine::SceneObject* shopObject = Create("Shop", root->transform());
        shopObject->AddComponent<engine::CanvasGroup>();
        shop_ = shopObject->AddComponent<game::ShopScreen>();
        shop_->type = game::GameScreenType::Shop;
        engine::SceneObject* view = Create("View", shopObject->transform());
        Must(view->AddComponent<engine::RectTransform>()).SetSizeDelta({CARD_WIDTH, 520.0f});
        // The strip lies below the view and is also the scroll content, so scrolling moves the
        // cards while the view stays put.
        shop_->shop.itemHolder = Create("Strip", view->transform())->AddComponent<engine::RectTransform>();
        engine::ScrollRect& scroll = Must(view->AddComponent<engine::ScrollRect>());
        scroll.content = shop_->shop.itemHolder;
        scroll.vertical = false;
        shop_->shop.scrollRect = &scroll;
        shop_->shop.carousel = view->AddComponent<game::SnapCarousel>();
        shop_->shop.itemTemplate = engine::AssetRef<engine::SceneObject>(cardTemplate_);
        shop_->shop.comingSoonTemplate = engine::AssetRef<engine::SceneObject>(comingSoonTemplate_);
        shop_->shop.actionButtonText =
            Create("Action", shopObject->transform())->AddComponent<engine::Text>();
        shop_->shop.popupText = Create("Popup", shopObject->transform())->AddComponent<engine::Text>();
        for (ShopItemType type : {ShopItemType::Melee, ShopItemType::Ranged, ShopItemType::Skin}) {
            auto* button = Create("Tab", shopObject->transform())->AddComponent<game::ShopTabButton>();
            button->tabType = type;
            shop_->tabButtons.emplace_back(button);
        }
        menu_ = AddScreen(root, "Menu", game::GameScreenType::MainMenu);
        engine::SceneObject* rewardObject = Create("Reward", root->transform());
        rewardObject->AddComponent<engine::CanvasGroup>();
        reward_ = rewardObject->AddComponent<RecordingReward>();
        reward_->type = game::GameScreenType::Reward;
        // Added last, when the shop, menu and reward screens already stand below the root with
        // their types set, ready for it to find.
        ui_ = root->AddComponent<game::GameUI>();
    }

    game::GameScreen* AddScreen(engine::SceneObject* root, const char* name, game::GameScreenType type) {
        engine::SceneObject* object = Create(name, root->transform());
        object->AddComponent<engine::CanvasGroup>();
        auto* screen = object->AddComponent<game::GameScreen>();
        screen->type = type;
        return screen;
    }

    void OpenShop() {
        // The menu is opened first so that the shop has a screen to go back to.
        ui_->OpenScreen(game::GameScreenType::MainMenu);
        ui_->OpenScreen(game::GameScreenType::Shop);
    }

    // Finds a card by the key in its data. A coming-soon card has no data and is never found this
    // way; the test that needs one takes it straight from the tab's items.
    ShopItem& Card(ShopItemType type, const std::string& key) {
        for (const auto& card : Must(shop_->Tab(type)).items) {
            if (card && card->data && card->data->k == key) return *card;
        }
        ADD_FAILURE() << "no card " << key;
        return Must(static_cast<ShopItem*>(nullptr));
    }

    // Selects the card, as the strip does when it settles on it, and presses the action button.
    void Act(ShopItem& card) {
        // ActionButton takes no card, so it acts on the current selection, which therefore has to
        // be made first.
        shop_->SelectItem(&card);
        shop_->ActionButton();
        Frames(5);
    }

    std::string ActionText() const { return Must(shop_->shop.actionButtonText.get()).text(); }
    std::string Popup() const { return Must(shop_->shop.popupText.get()).text(); }

    // Drops the save held in memory and reads it back, so the answer is true only if the unlock
    // was really written. It replaces the item data the test was working with, so call it after
    // the other checks of a case.
    static bool UnlockedAfterReload(const std::string& skin) {
        Save::ResetStatics();
        Save::itemData().Load();
        return Save::itemData().IsSkinUnlocked(skin);
    }

    std::shared_ptr<engine::SceneObject> assetsTemplate_, cardTemplate_, comingSoonTemplate_;
    // These point at what the latest Start built. Cards fetched before another Start are gone with
    // the old interface and must be looked up again.
    game::ShopScreen* shop_ = nullptr;
    game::GameScreen* menu_ = nullptr;
    RecordingReward* reward_ = nullptr;
    game::GameUI* ui_ = nullptr;
    engine::SceneObject* assets_ = nullptr;
    engine::SceneObject* root_ = nullptr;
};

TEST_F(ShopScreenTest, TheStripHoldsOneCardPerKnownKeyInTabOrderAndStartsOnTheEquippedMelee) {
    Start(SHOP_LIST);
    OpenShop();
    EXPECT_TRUE(shop_->open());
    struct Case {
        ShopItemType type;
        const char* key;
        // The page counts across the whole strip and does not restart with each tab: two melee
        // cards take 0 and 1, Pistol is 2 and the skins begin at 3.
        int page;
        State state;
    };
    const Case cases[] = {
        {ShopItemType::Melee, "Sword", 0, State::Equipped},
        {ShopItemType::Melee, "Axe", 1, State::ForRank},
        {ShopItemType::Ranged, "Pistol", 2, State::Equipped},
        {ShopItemType::Skin, "Knight", 3, State::Equipped},
        {ShopItemType::Skin, "Ninja", 4, State::ForCoins},
        {ShopItemType::Skin, "Ghost", 5, State::ForAd},
        {ShopItemType::Skin, "Robot", 6, State::Unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ShopItem& card = Card(c.type, c.key);
        EXPECT_EQ(card.index, c.page);
        EXPECT_EQ(card.state, c.state);
    }
    EXPECT_EQ(Must(shop_->Tab(ShopItemType::Melee)).items.size(), 2u)
        << "the second Axe and Laser are left out";
    EXPECT_EQ(shop_->selectedItem.get(), &Card(ShopItemType::Melee, "Sword"));
    EXPECT_EQ(ActionText(), "Play");
    EXPECT_TRUE(Must(Must(shop_->Tab(ShopItemType::Melee)).tabButton.get()).active);
    EXPECT_FALSE(Must(Must(shop_->Tab(ShopItemType::Skin)).tabButton.get()).active);
    EXPECT_EQ(Must(Card(ShopItemType::Skin, "Robot").infoText.get()).text(), "Soon<sprite=\"Lock\" index=0>");
}

TEST_F(ShopScreenTest, TheCardTheStripSettlesOnIsPreviewedAndReopeningReturnsToTheEquippedMelee) {
    Start(SHOP_LIST);
    OpenShop();
    game::SnapCarousel& strip = Must(shop_->shop.carousel.get());
    // Nine listed entries less the two left out.
    EXPECT_EQ(strip.GetPageCount(), 7);
    EXPECT_EQ(strip.GetCurrentPageIndex(), 0);
    ShopItem& ninja = Card(ShopItemType::Skin, "Ninja");
    shop_->FocusItem(&ninja);
    // Focusing only starts the strip moving towards the card; two seconds of frames let it settle,
    // and the settling is what selects the card.
    Frames(120);
    EXPECT_EQ(shop_->focusedItem.get(), &ninja);
    EXPECT_EQ(shop_->selectedItem.get(), &ninja);
    EXPECT_EQ(ActionText(), "100<sprite=\"Coin\" index=0>");
    EXPECT_TRUE(Must(Must(shop_->Tab(ShopItemType::Skin)).tabButton.get()).active);

    ui_->OpenScreen(game::GameScreenType::MainMenu);
    ui_->OpenScreen(game::GameScreenType::Shop);
    // Ninja was selected when the shop closed, so page 0 shows that opening resets the strip
    // instead of keeping its last place.
    EXPECT_EQ(strip.GetCurrentPageIndex(), 0);
    EXPECT_EQ(shop_->selectedItem.get(), &Card(ShopItemType::Melee, "Sword"));
    EXPECT_EQ(Must(shop_->Tab(ShopItemType::Melee)).items.size(), 2u) << "the strip is built once";
}

TEST_F(ShopScreenTest, LockedOnlyAndEmptyCategoriesStillGiveTheStripACardToStartOn) {
    // Sword is equipped by default but is not listed, so no card matches it, and no ranged weapon
    // is listed at all.
    Start(R"({"shopItems": [{"k": "Axe", "p": "Coins", "a": 40}, {"k": "Ninja", "p": "Coins", "a": 1}]})");
    OpenShop();
    ShopItem& axe = Card(ShopItemType::Melee, "Axe");
    EXPECT_EQ(shop_->selectedItem.get(), &axe) << "no melee card is owned, so the first one";
    EXPECT_EQ(ActionText(), "40<sprite=\"Coin\" index=0>");

    const auto& ranged = Must(shop_->Tab(ShopItemType::Ranged)).items;
    ASSERT_EQ(ranged.size(), 1u);
    ShopItem& comingSoon = Must(ranged.front().get());
    EXPECT_FALSE(comingSoon.data.has_value());
    // The placeholder takes a page like any other card: Axe is 0, the placeholder 1 and Ninja 2.
    EXPECT_EQ(comingSoon.index, 1);
    EXPECT_EQ(Card(ShopItemType::Skin, "Ninja").index, 2);
    Act(comingSoon);
    EXPECT_EQ(ActionText(), "<sprite=\"Lock\" index=0>Soon");
    EXPECT_EQ(Popup(), "") << "the coming-soon card does nothing";
}

TEST_F(ShopScreenTest, BuyingWithCoinsNeedsThePriceAndEquipsTheBoughtSkin) {
    struct Case {
        int money;
        bool bought;
    };
    for (const Case& c : {Case{100, true}, Case{99, false}}) {
        SCOPED_TRACE(c.money);
        // Cleared and written before each case; otherwise the skin bought in the first would still
        // be owned in the second and its card would not be for sale.
        Save::itemData().unlockedSkins.clear();
        Save::itemData().currentPlayerSkin.clear();
        Save::itemData().Save();
        Start(SHOP_LIST);
        OpenShop();
        // Ninja costs 100. Exactly 100 coins are enough and leave 0, while 99 are one short and
        // must remain untouched.
        Save::gameData().money = c.money;
        ShopItem& ninja = Card(ShopItemType::Skin, "Ninja");
        Act(ninja);
        ShopItem& knight = Card(ShopItemType::Skin, "Knight");
        if (c.bought) {
            EXPECT_EQ(Save::gameData().money, 0);
            EXPECT_EQ(ninja.state, State::Equipped);
            EXPECT_EQ(knight.state, State::Available) << "the card equipped before gives way";
            // The tab keeps its own note of the equipped card, which has to move together with the
            // two card states above.
            EXPECT_EQ(Must(shop_->Tab(ShopItemType::Skin)).equippedItem.get(), &ninja);
            EXPECT_EQ(ActionText(), "Play");
            EXPECT_EQ(reward_->shownKey, "Ninja");
            EXPECT_TRUE(reward_->onTopOfShop);
            // Comes last in the case because it reloads the save.
            EXPECT_TRUE(UnlockedAfterReload("Ninja"));
        } else {
            EXPECT_EQ(Save::gameData().money, 99);
            EXPECT_EQ(Popup(), "Not enough coins");
            EXPECT_EQ(ninja.state, State::ForCoins);
            EXPECT_EQ(knight.state, State::Equipped);
            EXPECT_EQ(reward_->shownKey, "");
            EXPECT_FALSE(UnlockedAfterReload("Ninja"));
        }
    }
}

TEST_F(ShopScreenTest, AnAdvertisementUnlocksOnlyWhenItRewards) {
    struct Case {
        engine::RewardedOutcome outcome;
        bool unlocked;
    };
    for (const Case& c :
         {Case{engine::RewardedOutcome::Rewarded, true}, Case{engine::RewardedOutcome::Failed, false}}) {
        SCOPED_TRACE(c.unlocked);
        // Without this, Ghost, unlocked by the rewarded first case, would still be owned in the
        // failed one.
        Save::itemData().unlockedSkins.clear();
        Save::itemData().Save();
        Start(SHOP_LIST, c.outcome);
        OpenShop();
        ShopItem& ghost = Card(ShopItemType::Skin, "Ghost");
        Act(ghost);
        // One press does it all when the advertisement rewards: the skin is unlocked, equipped and
        // revealed. When it fails, the card keeps its price, nothing is revealed and the popup
        // tells the player why.
        EXPECT_EQ(ghost.state, c.unlocked ? State::Equipped : State::ForAd);
        EXPECT_EQ(reward_->shownKey, c.unlocked ? "Ghost" : "");
        EXPECT_EQ(Popup(), c.unlocked ? "" : "Ad unavailable");
        EXPECT_EQ(UnlockedAfterReload("Ghost"), c.unlocked);
    }
}

TEST_F(ShopScreenTest, AnAdvertisementCardWaitsUntilAnAdvertisementCanPlay) {
    Start(SHOP_LIST);
    engine::SdkScript script;
    script.initializationDelay = 0.0;
    // No advertisement is available for the shop's placement at 0 s, and one is from 1 s on.
    script.rewardedAvailability = {{0.0, false, ShopItem::REWARDED_PLACEMENT},
                                   {1.0, true, ShopItem::REWARDED_PLACEMENT}};
    // Takes the place of the script given by Start, before the shop opens and its cards first show
    // whether an advertisement is ready.
    engine_->GetSystem<engine::QuorvKit>().SetScript(script);
    OpenShop();
    const ShopItem& ghost = Card(ShopItemType::Skin, "Ghost");
    const auto info = [&ghost] { return Must(ghost.infoText.get()).text(); };
    EXPECT_EQ(info(), "Get<sprite=\"AdWhite\" index=0>");
    // At 60 frames a second this is about 1.17 s, just past the moment the advertisement becomes
    // available. The icon must change while the shop stays open, without reopening it.
    Frames(70);
    EXPECT_EQ(info(), "Get<sprite=\"AdYellow\" index=0>");
}

TEST_F(ShopScreenTest, SelectingPreviewsAnOwnedSkinAndTheActionEquipsAndSavesIt) {
    // Unlocked and saved before Start, so the card begins as owned but not equipped.
    Save::itemData().UnlockSkin("Ninja");
    Save::itemData().Save();
    Start(SHOP_LIST);
    OpenShop();
    ShopItem& ninja = Card(ShopItemType::Skin, "Ninja");
    ShopItem& knight = Card(ShopItemType::Skin, "Knight");
    // Calls SelectItem directly instead of Act, so the state between the preview and the press of
    // the button can be checked.
    shop_->SelectItem(&ninja);
    EXPECT_EQ(ninja.state, State::Available);
    EXPECT_EQ(ActionText(), "Select");
    EXPECT_TRUE(Must(Must(shop_->Tab(ShopItemType::Skin)).tabButton.get()).active);
    EXPECT_FALSE(Must(Must(shop_->Tab(ShopItemType::Melee)).tabButton.get()).active);
    EXPECT_NE(Save::itemData().currentPlayerSkin, "Ninja") << "a preview is not saved";

    shop_->ActionButton();
    EXPECT_EQ(ninja.state, State::Equipped);
    EXPECT_EQ(knight.state, State::Available);
    EXPECT_EQ(ActionText(), "Play");
    // Forgets the save in memory, so the skin found after Load can only have come from what the
    // action wrote.
    Save::ResetStatics();
    Save::itemData().Load();
    EXPECT_EQ(Save::itemData().currentPlayerSkin, "Ninja");
}

TEST_F(ShopScreenTest, WithoutAShopListTheShopGoesBackAndTheScreenBeforeStaysShown) {
    // The main menu is registered after the shop, so the shop's open must not close it again.
    for (const char* list : {"", "not a list"}) {
        SCOPED_TRACE(list);
        Start(list);
        OpenShop();
        EXPECT_TRUE(Must(menu_).open());
        // Going back must leave the menu both open and current; a menu that is current but closed
        // would leave the player with nothing on screen.
        EXPECT_EQ(ui_->CurrentGameScreen(), menu_);
        EXPECT_FALSE(shop_->open());
        // The set-up is not marked as done when there was no list to build the strip from.
        EXPECT_FALSE(shop_->setupDone);
    }
}

}  // namespace

// The mystery box: what opening it grants, and the saved list of declined rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/levels/rewards/mystery_box_facade.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/player/player.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

class MysteryBox : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        AddTemplate("KatanaModel", {{"name", "KatanaModel"}, {"children", {{{"name", "Blade"}}}}});
        AddRecord("Bat", "MeleeWeaponData", {{"key", "Bat"}});
        AddRecord("Katana", "MeleeWeaponData",
                  {{"key", "Katana"},
                   {"equippedPrefab", "KatanaModel"},
                   {"mysteryRewardOrientation", {{"offset", {0, 1, 0}}, {"scale", {2, 2, 2}}}}});
        AddRecord("Rifle", "RangedWeaponData", {{"key", "Rifle"}, {"handedness", 1}});
        AddTemplate(
            "GameAssets",
            {{"components",
              {{{"type", "AssetManager"}, {"fields", {{"allGearData", {"Bat", "Katana", "Rifle"}}}}}}}});
        assetsRoot_ = Load<engine::SceneObject>("GameAssets");
        Must(Must(engine::Instantiate(assetsRoot_.get())).GetComponent<AssetManager>()).Initialize();

        engine::SceneObject* stage = Create("MysteryBox");
        holder_ = Create("Holder", stage->transform())->transform();
        closed_ = Create("Closed", stage->transform());
        coins_ = Create("Coins", stage->transform());
        box_ = stage->AddComponent<MysteryBoxFacade>();
        box_->itemHolder = holder_;
        box_->mysteryBoxObject = closed_;
        box_->coinBox = coins_;
    }

    const IItem* Gear(const std::string& key) { return AssetManager::I->AllGear().Find(key); }
    // Opens the box and lets its sequence run to the end.
    void Open() {
        box_->OpenMysteryBox();
        Frames(40);
    }
    static std::vector<std::string> SavedSkipped() {
        Save::ItemSaveData saved;
        saved.savePath = Save::itemData().savePath;
        saved.Load();
        return saved.skippedMysteryBoxRewards;
    }

    std::shared_ptr<engine::SceneObject> assetsRoot_;
    MysteryBoxFacade* box_ = nullptr;
    engine::Transform* holder_ = nullptr;
    engine::SceneObject* closed_ = nullptr;
    engine::SceneObject* coins_ = nullptr;
};

TEST_F(MysteryBox, ADeclinedRewardLeavesTheListByItsOwnKey) {
    Save::itemData().skippedMysteryBoxRewards = {"Bat", "Katana"};
    box_->Setup(Gear("Katana"), true, 0);
    EXPECT_TRUE(closed_->activeSelf());
    EXPECT_FALSE(holder_->gameObject()->activeSelf());
    Open();

    EXPECT_EQ(SavedSkipped(), (std::vector<std::string>{"Bat"}));
    EXPECT_TRUE(Save::itemData().IsGearUnlocked("Katana"));
    EXPECT_FALSE(Save::itemData().IsGearUnlocked("Bat"));
    ASSERT_EQ(holder_->childCount(), 1);
    engine::Transform& model = Must(holder_->GetChild(0));
    EXPECT_EQ(model.localPosition(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(model.localScale(), engine::Vector3(2, 2, 2));
    const int rewardLayer = engine::LayerMask::NameToLayer("MysteryReward");
    EXPECT_EQ(model.gameObject()->layer(), rewardLayer);
    EXPECT_EQ(Must(model.GetChild(0)).gameObject()->layer(), rewardLayer);
    EXPECT_TRUE(holder_->gameObject()->activeSelf());
    EXPECT_EQ(holder_->localScale(), engine::Vector3(1));
    EXPECT_FALSE(closed_->activeSelf());
    EXPECT_FALSE(coins_->activeSelf());
}

TEST_F(MysteryBox, WhatABoxGrants) {
    struct Case {
        const char* name;
        std::vector<std::string> skipped;
        const char* item;  // null for coins
        bool skippedReward;
        int coins;
        int expectedMoney;
        bool katanaUnlocked;
        std::vector<std::string> skippedAfter;
        const char* logged;  // null for nothing
    };
    const Case cases[] = {
        {"coins", {}, nullptr, false, 100, 100, false, {}, nullptr},
        {"an offered gear", {"Bat"}, "Katana", false, 0, 0, true, {"Bat"}, nullptr},
        {"a declined reward from an empty list",
         {},
         "Katana",
         true,
         0,
         0,
         false,
         {},
         "No declined mystery-box reward is saved"},
        {"a declined reward the list lacks",
         {"Bat"},
         "Katana",
         true,
         0,
         0,
         false,
         {"Bat"},
         "The declined mystery-box rewards do not hold Katana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save::itemData().Reset();
        Save::gameData().Reset();
        engine::Log::Clear();
        Save::itemData().skippedMysteryBoxRewards = c.skipped;
        box_->Setup(c.item ? Gear(c.item) : nullptr, c.skippedReward, c.coins);
        Open();
        EXPECT_EQ(Save::gameData().money, c.expectedMoney);
        EXPECT_EQ(coins_->activeSelf(), c.item == nullptr);
        EXPECT_EQ(Save::itemData().IsGearUnlocked("Katana"), c.katanaUnlocked);
        EXPECT_EQ(SavedSkipped(), c.skippedAfter);
        if (c.logged) {
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.logged));
        }
        for (int i = holder_->childCount() - 1; i >= 0; --i)
            engine::Destroy(holder_->GetChild(i)->gameObject());
        Frames(1);
    }
}

TEST_F(MysteryBox, ARevealedWeaponIsStoredAndSavedAndInHandOnlyInItsCombatMode) {
    engine::SceneObject* playerObject = Create("Player");
    auto* inventory = playerObject->AddComponent<PawnInventory>();
    auto* combat = playerObject->AddComponent<PlayerCombatSystem>();
    playerObject->AddComponent<Player>();
    combat->mode = CombatType::Ranged;

    box_->Setup(Gear("Rifle"), false, 0);
    Open();
    EXPECT_EQ(inventory->storedRangedWeapon.get(), AssetManager::I->AllGear().Find("Rifle"));
    EXPECT_EQ(inventory->rightHandGear.data.get(), AssetManager::I->AllGear().Find("Rifle"));

    box_->Setup(Gear("Katana"), false, 0);
    Open();
    EXPECT_EQ(inventory->storedMeleeWeapon.get(), AssetManager::I->AllGear().Find("Katana"));
    EXPECT_FALSE(inventory->leftHandGear.isEquipped);

    Save::ItemSaveData saved;
    saved.savePath = Save::itemData().savePath;
    saved.Load();
    EXPECT_EQ(saved.currentPlayerRangedWeapon, "Rifle");
    EXPECT_EQ(saved.currentPlayerMeleeWeapon, "Katana");
    EXPECT_EQ(saved.unlockedGear, (std::vector<std::string>{"Rifle", "Katana"}));
}

}  // namespace
}  // namespace game

#include <gtest/gtest.h>

#include "engine/assets/content_check.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "support/game/item_catalogue_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

template <class T>
std::vector<std::string> Keys(const ItemTable<T>& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table) keys.push_back(entry.key);
    return keys;
}

using ItemCatalogue = testing_support::ItemCatalogueTest;

TEST_F(ItemCatalogue, TablesByKeyInCatalogueOrder) {
    AssetManager& assets = Manager();
    EXPECT_EQ(Keys(assets.AllPlayerSkins()), (std::vector<std::string>{"Cowboy", "Ninja", "Robot"}));
    EXPECT_EQ(Must(assets.AllPlayerSkins().Find("Ninja")).name(), "Ninja");  // the first with the key wins
    EXPECT_EQ(Keys(assets.AllGear()),
              (std::vector<std::string>{"Bat", "Pistol", "Buckler", "Katana", "Rifle", "Axe"}));
    EXPECT_EQ(Keys(assets.AllMeleeWeapons()), (std::vector<std::string>{"Bat", "Katana", "Axe"}));
    EXPECT_EQ(Keys(assets.AllRangedWeapons()), (std::vector<std::string>{"Pistol", "Rifle"}));
    EXPECT_EQ(Keys(assets.UnlockedPlayerSkins()), (std::vector<std::string>{"Cowboy"}));
    EXPECT_EQ(Keys(assets.UnlockedMeleeWeapons()), (std::vector<std::string>{"Bat"}));
    EXPECT_EQ(Keys(assets.UnlockedRangedWeapons()), (std::vector<std::string>{"Pistol"}));
}

TEST_F(ItemCatalogue, UnlockingRefreshesTheUnlockedTables) {
    AssetManager& assets = Manager();
    Save::itemData().UnlockSkin("Robot");
    Save::itemData().UnlockGear("Axe");
    Save::itemData().UnlockGear("Rifle");
    EXPECT_EQ(Keys(assets.UnlockedPlayerSkins()), (std::vector<std::string>{"Cowboy", "Robot"}));
    EXPECT_EQ(Keys(assets.UnlockedMeleeWeapons()), (std::vector<std::string>{"Bat", "Axe"}));
    EXPECT_EQ(Keys(assets.UnlockedRangedWeapons()), (std::vector<std::string>{"Pistol", "Rifle"}));
}

TEST_F(ItemCatalogue, ARecordWhoseNameIsNotItsKeyIsReported) {
    AddRecord("NinjaSkin", "HumanoidSkinData", {{"key", "Shinobi"}});
    AddTemplate(
        "GameAssets",
        {{"components", {{{"type", "AssetManager"}, {"fields", {{"allPlayerSkinData", {"NinjaSkin"}}}}}}}});
    Manager();
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "The item NinjaSkin: the key 'Shinobi' differs from the asset name 'NinjaSkin'"));
}

TEST_F(ItemCatalogue, TheContentCheckReportsAnItemWhoseNameIsNotItsKey) {
    engine::ContentCatalogue catalogue(dataDir_);
    catalogue.AddMemory("NinjaModel", "Template", R"({"name": "NinjaModel"})");
    catalogue.AddMemory(
        "NinjaSkin", "Record",
        R"({"type": "HumanoidSkinData", "fields": {"key": "Shinobi", "skinPrefab": "NinjaModel"}})");
    catalogue.AddMemory("Bat", "Record", R"({"type": "MeleeWeaponData", "fields": {"key": "Bat"}})");
    engine::ContentCheck check = engine::CheckContent(catalogue);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_EQ(
        check.problems.all()[0].Text(),
        "memory:NinjaSkin: key: the key 'Shinobi' differs from the asset name 'NinjaSkin', so a saved choice "
        "of it is lost");
}

// Without its model a skin leaves the player no arms to fight with.
TEST_F(ItemCatalogue, TheContentCheckReportsASkinWithoutItsModel) {
    engine::ContentCatalogue catalogue(dataDir_);
    catalogue.AddMemory("Ninja", "Record", R"({"type": "HumanoidSkinData", "fields": {"key": "Ninja"}})");
    engine::ContentCheck check = engine::CheckContent(catalogue);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_EQ(check.problems.all()[0].Text(),
              "memory:Ninja: skinPrefab: a skin needs the template of its model");
}

TEST_F(ItemCatalogue, CurrentSkinFallsBackStepByStep) {
    AssetManager& assets = Manager();
    EXPECT_EQ(Must(assets.GetCurrentPlayerSkin()).key, "Cowboy");  // the first unlocked

    Save::itemData().UnlockSkin("Robot");
    Save::itemData().currentPlayerSkin = "Robot";
    EXPECT_EQ(Must(assets.GetCurrentPlayerSkin()).key, "Robot");
    Save::itemData().currentPlayerSkin = "Ninja";  // not unlocked
    EXPECT_EQ(Must(assets.GetCurrentPlayerSkin()).key, "Cowboy");

    Debugger({{"playerSkin", "Ninja"}});
    EXPECT_EQ(Must(assets.GetCurrentPlayerSkin()).key, "Ninja");
}

TEST_F(ItemCatalogue, WithNoSkinUnlockedTheCurrentIsTheFirstOfTheCatalogue) {
    SetRemoteValues(json{{"skinPlayerDefault", "Nobody"}});
    AssetManager& assets = Manager();
    EXPECT_TRUE(assets.UnlockedPlayerSkins().empty());
    EXPECT_EQ(Must(assets.GetCurrentPlayerSkin()).key, "Cowboy");
    Save::itemData().UnlockSkin("Robot");
    EXPECT_EQ(Must(assets.GetCurrentPlayerSkin()).key, "Robot");
}

TEST_F(ItemCatalogue, CurrentWeaponsFollowTheSavedChoice) {
    AssetManager& assets = Manager();
    Save::itemData().UnlockGear("Katana");
    Save::itemData().currentPlayerMeleeWeapon = "Katana";
    Save::itemData().currentPlayerRangedWeapon = "Rifle";  // not unlocked
    EXPECT_EQ(Must(assets.GetCurrentMeleeWeapon()).key, "Katana");
    EXPECT_EQ(Must(assets.GetCurrentRangedWeapon()).key, "Pistol");

    SetRemoteValues(json{{"weaponRangedDefault", "Nothing"}});
    assets.RefreshUnlockedWeapons();
    EXPECT_EQ(assets.GetCurrentRangedWeapon(), nullptr);
}

TEST_F(ItemCatalogue, ShopAndCheckpointItemsComeFromTheRemoteTexts) {
    SetRemoteValues(json{{"shopItems", R"({"shopItems": [{"k": "Katana", "p": "Coins", "a": 300}]})"},
                         {"checkpointItems", ";Damage;;Rifle;"}});
    AssetManager& assets = Manager();
    ASSERT_TRUE(assets.AllShopItems());
    EXPECT_EQ(*assets.AllShopItems(), (std::vector<ShopItemData>{{"Katana", "Coins", 300}}));
    EXPECT_EQ(assets.AllCheckpointItems(), (std::vector<std::string>{"Damage", "Rifle"}));

    Debugger({{"shopItemsJSON", " "}});  // not empty, so it wins, and it holds no items
    assets.Initialize();
    EXPECT_FALSE(assets.AllShopItems());
}

TEST_F(ItemCatalogue, MissingShopAndCheckpointTextsAreEmptyLists) {
    AssetManager& assets = Manager();
    ASSERT_TRUE(assets.AllShopItems());
    EXPECT_TRUE(assets.AllShopItems()->empty());
    ASSERT_TRUE(assets.AllCheckpointItems());
    EXPECT_TRUE(assets.AllCheckpointItems()->empty());
}

TEST_F(ItemCatalogue, EnvironmentsByKeyWithTheFirstAsFallback) {
    AssetManager& assets = Manager();
    EXPECT_EQ(Must(assets.GetEnvironment("snow")).name(), "Snow");
    EXPECT_EQ(Must(assets.GetEnvironment("jungle")).name(), "Desert");
    assets.environments.clear();
    EXPECT_EQ(assets.GetEnvironment("snow"), nullptr);
}

}  // namespace
}  // namespace game

// The choice of the player's skin and weapons, made without a player (the menus before the
// scene has one): it goes to the item save.
#include <gtest/gtest.h>

#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/player/player_loadout.hpp"
#include "support/game/item_catalogue_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

using PlayerLoadoutTest = testing_support::ItemCatalogueTest;

// A saved skin the catalogue lacks (its record failed to load) is shown as the first unlocked
// one meanwhile, and stays the saved choice until the player picks another.
TEST_F(PlayerLoadoutTest, ASavedSkinMissingFromTheCatalogueStaysSaved) {
    AssetManager& assets = Manager();
    Save::itemData().UnlockSkin("Ghost");
    Save::itemData().currentPlayerSkin = "Ghost";
    PlayerLoadout::SetPlayerSkin(nullptr, true);
    EXPECT_EQ(Must(assets.GetCurrentPlayerSkin()).key, "Cowboy");
    EXPECT_EQ(Save::itemData().currentPlayerSkin, "Ghost");
    EXPECT_TRUE(assets.IsUnavailableChoice("Ghost"));

    Save::itemData().currentPlayerSkin.clear();  // no choice yet: the current one is stored
    PlayerLoadout::SetPlayerSkin(nullptr, true);
    EXPECT_EQ(ReadDataJson("ItemSaveData.json")["currentPlayerSkin"], "Cowboy");

    Save::itemData().currentPlayerSkin = "Ghost";
    PlayerLoadout::SetPlayerSkin(assets.AllPlayerSkins().Find("Robot"), true);
    EXPECT_EQ(ReadDataJson("ItemSaveData.json")["currentPlayerSkin"], "Robot") << "a new choice is stored";
}

TEST_F(PlayerLoadoutTest, CyclingSkinsWrapsAtTheEnds) {
    AssetManager& assets = Manager();
    Save::itemData().UnlockSkin("Ninja");
    Save::itemData().UnlockSkin("Robot");
    auto current = [&] { return Must(assets.GetCurrentPlayerSkin()).key; };

    PlayerLoadout::SetPreviousPlayerSkin();  // from the first to the last
    EXPECT_EQ(current(), "Robot");
    EXPECT_EQ(ReadDataJson("ItemSaveData.json")["currentPlayerSkin"], "Robot");
    PlayerLoadout::SetNextPlayerSkin();  // from the last to the first
    EXPECT_EQ(current(), "Cowboy");
    PlayerLoadout::SetNextPlayerSkin();
    EXPECT_EQ(current(), "Ninja");

    PlayerLoadout::SetNextPlayerSkin(false);  // without saving the choice stays
    EXPECT_EQ(current(), "Ninja");
}

TEST_F(PlayerLoadoutTest, CyclingFromAnItemThatIsNotUnlocked) {
    Manager();
    Save::itemData().UnlockSkin("Ninja");
    Save::itemData().UnlockGear("Katana");
    Debugger({{"playerSkin", "Robot"}, {"meleeWeapon", "Axe"}});

    PlayerLoadout::SetNextPlayerSkin();
    EXPECT_EQ(Save::itemData().currentPlayerSkin, "Cowboy");
    PlayerLoadout::SetPreviousPlayerSkin();
    EXPECT_EQ(Save::itemData().currentPlayerSkin, "Ninja");
    PlayerLoadout::SetNextMeleeWeapon();
    EXPECT_EQ(Save::itemData().currentPlayerMeleeWeapon, "Bat");
    PlayerLoadout::SetPreviousMeleeWeapon();
    EXPECT_EQ(Save::itemData().currentPlayerMeleeWeapon, "Katana");
}

TEST_F(PlayerLoadoutTest, CyclingWeaponsStoresTheChoiceOfItsKind) {
    AssetManager& assets = Manager();
    Save::itemData().UnlockGear("Katana");
    Save::itemData().UnlockGear("Rifle");

    PlayerLoadout::SetNextMeleeWeapon();
    EXPECT_EQ(Must(assets.GetCurrentMeleeWeapon()).key, "Katana");
    PlayerLoadout::SetNextMeleeWeapon();  // from the last to the first
    EXPECT_EQ(Must(assets.GetCurrentMeleeWeapon()).key, "Bat");
    PlayerLoadout::SetPreviousRangedWeapon();
    EXPECT_EQ(Must(assets.GetCurrentRangedWeapon()).key, "Rifle");

    json saved = ReadDataJson("ItemSaveData.json");
    EXPECT_EQ(saved["currentPlayerMeleeWeapon"], "Bat");
    EXPECT_EQ(saved["currentPlayerRangedWeapon"], "Rifle");
}

}  // namespace
}  // namespace game

// The missile-chest game: the walk-in, rockets opening chests, prizes, the reload offer,
// declining, and the end of the game with the player's weapons back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/chests/missile_chest_item.hpp"
#include "game/levels/chests/missile_chest_progression.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/triggers/missile_chest_trigger.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

constexpr float STEP = 0.02f;

class MissileChestGame : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        AddRecord("Prize", "RangedWeaponData", {{"key", "Prize"}});
        AddTemplate("GameAssets",
                    {{"components", {{{"type", "AssetManager"}, {"fields", {{"allGearData", {"Prize"}}}}}}}});
        assetsRoot_ = Load<engine::SceneObject>("GameAssets");
        Must(Must(engine::Instantiate(assetsRoot_.get())).GetComponent<AssetManager>()).Initialize();
        EventManager::Initialize();
        levels_ = Create("Levels")->AddComponent<LevelManager>();

        engine::SceneObject* playerObject = Create("Player");
        auto* body = playerObject->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        physics_ = playerObject->AddComponent<PawnPhysics>();
        inventory_ = playerObject->AddComponent<PawnInventory>();
        combat_ = playerObject->AddComponent<PlayerCombatSystem>();
        player_ = playerObject->AddComponent<Player>();
        physics_->physicsValues.acceleration = 20.0f;
    }
    void TearDown() override {
        Player::I = nullptr;
        ContentTest::TearDown();
    }

    // A chest game of `chests` chests beside the player, its player point at `playerPoint`.
    MissileChest& Chest(const json& remote, int maxShots, int chests = 3,
                        engine::Vector3 playerPoint = engine::Vector3{0.0f}) {
        SetRemoteValues(remote);
        engine::SceneObject* root = Create("MissileChest");
        chest_ = root->AddComponent<MissileChest>();
        chest_->progression = root->AddComponent<MissileChestProgression>();
        chest_->maxShots = maxShots;
        engine::Transform* point = Create("PlayerPoint", root->transform())->transform();
        point->SetPosition(playerPoint);
        chest_->playerPoint = point;
        for (int i = 0; i < chests; ++i)
            Create("Chest" + std::to_string(i), root->transform())->AddComponent<MissileChestItem>();
        chest_->Setup();
        return *chest_;
    }
    // Starts the game and runs it to the end of the walk-in.
    void Start() {
        chest_->Activate();
        for (int i = 0; i < 500 && !chest_->CanOpen; ++i) Frames(1, STEP);
        ASSERT_TRUE(chest_->CanOpen);
    }
    void Shoot(int chestIndex) {
        HitParams hit;
        hit.hitterPawn = player_;
        chest_->chestItems[static_cast<std::size_t>(chestIndex)]->Hit(hit);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / STEP + 0.5f), STEP); }

    std::shared_ptr<engine::SceneObject> assetsRoot_;
    LevelManager* levels_ = nullptr;
    PawnPhysics* physics_ = nullptr;
    PawnInventory* inventory_ = nullptr;
    PlayerCombatSystem* combat_ = nullptr;
    Player* player_ = nullptr;
    MissileChest* chest_ = nullptr;
};

const json COINS_ONLY = {
    {"chestGameBestRewards", "Prize"}, {"chestGameCoinRewards", "7"}, {"chestRewardChanceFirstTry", -1.0f}};

TEST_F(MissileChestGame, ThreeRocketsOpenThreeChestsAndTheGameEnds) {
    Chest(COINS_ONLY, 3);
    auto* trigger = Create("Trigger")->AddComponent<MissileChestTrigger>();
    trigger->missileChest = chest_;
    trigger->Enter(player_);
    for (int i = 0; i < 500 && !chest_->CanOpen; ++i) Frames(1, STEP);
    ASSERT_TRUE(chest_->CanOpen);
    EXPECT_EQ(levels_->ActiveMissileChest.get(), chest_);

    // Hits by anything but the player are ignored.
    HitParams stray;
    chest_->chestItems[0]->Hit(stray);
    EXPECT_EQ(chest_->AmmoRemaining, 3);

    for (int i = 0; i < 3; ++i) Shoot(i);
    Shoot(0);  // an open chest takes no second rocket
    EXPECT_EQ(chest_->AmmoRemaining, 0);
    EXPECT_EQ(chest_->GetRemainingChests(), 0);
    EXPECT_EQ(levels_->moneyCollected, 21);
    EXPECT_FALSE(chest_->ContinueOffered);
    EXPECT_FALSE(chest_->IsActivated);
    Seconds(1.3f);
    EXPECT_EQ(levels_->ActiveMissileChest.get(), chest_);  // the end waits 1.5 s
    Seconds(0.5f);
    EXPECT_EQ(levels_->ActiveMissileChest.get(), nullptr);
    EXPECT_EQ(Save::gameData().completedChestGames, 0);
}

TEST_F(MissileChestGame, OutOfRocketsOffersAReloadOrADecline) {
    Chest(COINS_ONLY, 1);
    Start();
    Shoot(0);
    EXPECT_TRUE(chest_->ContinueOffered);
    EXPECT_FALSE(player_->isVisibleForPawnDetectors);

    chest_->ReloadAmmo();
    EXPECT_FALSE(chest_->ContinueOffered);
    EXPECT_EQ(chest_->AmmoRemaining, 1);
    EXPECT_EQ(chest_->tryRowIndex, 1);
    Shoot(1);
    EXPECT_TRUE(chest_->ContinueOffered);

    chest_->NoThanksDeactivate();
    EXPECT_FALSE(chest_->IsActivated);
    EXPECT_EQ(Save::gameData().completedChestGames, 1);
    Seconds(0.5f);
    EXPECT_EQ(levels_->ActiveMissileChest.get(), nullptr);
    EXPECT_TRUE(player_->isVisibleForPawnDetectors);
}

TEST_F(MissileChestGame, TheBestPrizeHoldsTheGameUntilTheRewardScreenClosesAndIsHandedOverAtTheEnd) {
    combat_->mode = CombatType::Ranged;
    Chest({{"chestGameBestRewards", "Prize"},
           {"chestGameCoinRewards", "7"},
           {"chestRewardChanceFirstTry", 1.0f}},
          3, 2);
    Start();
    Shoot(0);
    EXPECT_FALSE(chest_->CanOpen);
    EXPECT_TRUE(Save::itemData().IsGearUnlocked("Prize"));
    EXPECT_EQ(Save::gameData().completedChestGames, 1);
    Shoot(1);  // ignored while the prize is on show
    EXPECT_EQ(chest_->GetRemainingChests(), 1);

    GameScreen* reward = Create("Reward")->AddComponent<GameScreen>();
    reward->type = GameScreenType::Reward;
    EventManager::UI().OnGameScreenClosing.Invoke(reward);
    EXPECT_TRUE(chest_->CanOpen);

    // A second best-prize draw in the same game gives coins.
    Shoot(1);
    EXPECT_EQ(levels_->moneyCollected, 7);
    Seconds(2.0f);
    EXPECT_EQ(inventory_->storedRangedWeapon.get(), AssetManager::I->AllGear().Find("Prize"));
}

TEST_F(MissileChestGame, AChestWithoutAnEnemyOpensAndOneWithAnEnemyKillsIt) {
    Chest(COINS_ONLY, 3, 2);
    MissileChestItem& empty = Must(chest_->chestItems[0].get());
    MissileChestItem& occupied = Must(chest_->chestItems[1].get());
    engine::SceneObject* enemyObject = Create("Enemy", occupied.transform());
    PawnHealth& health = Must(enemyObject->AddComponent<PawnHealth>());
    Pawn* enemy = enemyObject->AddComponent<Pawn>();
    occupied.OnEnemySpawned();
    ASSERT_EQ(occupied.enemy.get(), enemy);
    Start();

    Shoot(0);
    Frames(2, STEP);
    EXPECT_TRUE(empty.IsOpen);
    EXPECT_GT(health.health, 0.0f);
    Shoot(1);
    Frames(2, STEP);
    EXPECT_EQ(health.health, 0.0f);
}

TEST_F(MissileChestGame, TheWalkInEndsAtAPointAboveOrBelowThePlayer) {
    struct Case {
        std::string name;
        engine::Vector3 point;
    };
    for (const Case& c :
         std::vector<Case>{{"raised", {0.0f, 3.0f, 4.0f}}, {"lowered", {2.0f, -3.0f, 0.0f}}}) {
        SCOPED_TRACE(c.name);
        player_->transform()->SetPosition(engine::Vector3{0.0f});
        physics_->rigidbody->SetVelocity(engine::Vector3{0.0f});
        Chest(COINS_ONLY, 3, 1, c.point);
        Start();  // the walk must end although the height never closes
        const engine::Vector3 at = player_->transform()->position();
        EXPECT_GT(at.x * c.point.x + at.z * c.point.z, 0.0f);  // it went towards the point
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        chest_->NoThanksDeactivate();
        Seconds(0.5f);
    }
}

}  // namespace
}  // namespace game

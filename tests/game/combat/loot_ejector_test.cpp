#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat_fixture.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/loot/loot_drop_preset_data.hpp"
#include "game/combat/loot/loot_ejector.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/pickups/money_pickup.hpp"
#include "game/pawns/pickups/pickup_data.hpp"
#include "game/pawns/player/player.hpp"

namespace combat_test {
namespace {

using ContentDropElement = game::LootDropPresetData::ContentDropElement;

// A killed enemy with an ejector and a preset of coins; the coins are money pickups.
class LootEjectorTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        engine::SceneObject* coin = Create("Coin", templates_->transform());
        coin->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        coin->AddComponent<game::MoneyPickup>()->body = coin->GetComponent<engine::Rigidbody>();
        coinData_->type = game::PickupData::PickupType::Coin;
        SetAsset(coinData_->prefab, coin);
    }

    game::LootEjector* MakeEnemy(int coins, float headshotMultiplier, bool headshot) {
        Target enemy = MakeTarget("Enemy", {0, 0, 5});
        enemy.health->diedFromHeadshot = headshot;
        ContentDropElement element;
        SetAsset(element.pickup, coinData_.get());
        element.amount = game::RangeI(coins, coins);
        element.headshotMultiplier = headshotMultiplier;
        preset_->manualDrops = {element};
        auto* ejector = enemy.pawn->gameObject()->AddComponent<game::LootEjector>();
        ejector->pawn = enemy.pawn;
        ejector->defaultLootDrops.resize(1);
        SetAsset(ejector->defaultLootDrops[0], preset_.get());
        return ejector;
    }

    std::size_t Coins() const { return engine_->FindObjectsOfType<game::MoneyPickup>().size(); }

    std::shared_ptr<game::PickupData> coinData_ = std::make_shared<game::PickupData>();
    std::shared_ptr<game::LootDropPresetData> preset_ = std::make_shared<game::LootDropPresetData>();
};

TEST_F(LootEjectorTest, LootComesOutOncePerDeathWithCoinsScaledByAHeadshot) {
    struct Case {
        int coins;
        float headshotMultiplier;
        bool headshot;
        std::size_t dropped;
    };
    const Case cases[] = {{3, 2.0f, false, 3}, {3, 2.0f, true, 6}, {3, 0.5f, true, 1}, {0, 2.0f, true, 0}};
    std::size_t before = 0;
    for (const Case& c : cases) {
        game::LootEjector* ejector = MakeEnemy(c.coins, c.headshotMultiplier, c.headshot);
        ejector->EjectLoot();
        ejector->EjectLoot();
        Frames(30);  // past the drop duration
        EXPECT_EQ(Coins() - before, c.dropped) << c.coins << " coins, headshot " << c.headshot;
        EXPECT_TRUE(ejector->lootEjected);
        before = Coins();
    }
}

TEST_F(LootEjectorTest, PickupsAppearOneAfterAnotherOverTheDropDuration) {
    game::LootEjector* ejector = MakeEnemy(6, 1.0f, false);
    Frames(1);  // inside play, where a frame has a length
    ejector->EjectLoot();
    EXPECT_EQ(Coins(), 1u) << "the first in the frame of the ejection";
    Frames(9);  // 0.15 s of 0.3
    EXPECT_GT(Coins(), 1u);
    EXPECT_LT(Coins(), 6u);
    Frames(12);
    EXPECT_EQ(Coins(), 6u);
    for (const game::MoneyPickup* coin : engine_->FindObjectsOfType<game::MoneyPickup>()) {
        EXPECT_GT(coin->Body()->velocity().y, 0.0f) << "thrown upward";
    }
}

// A drop limited to one per level is known by its record in the running level's spawned
// drops, which the ejectors fill through the level service.
TEST_F(LootEjectorTest, ADropLimitedToOnePerLevelComesOutOnceWhileALevelRuns) {
    struct Case {
        const char* what;
        bool levelRuns;
        bool limited;
        std::size_t dropped;  // by two enemies of three coins each
    };
    const Case cases[] = {
        {"limited, in a running level", true, true, 1},
        {"unlimited, in a running level", true, false, 6},
        {"limited, without a running level", false, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* levels = Create("Levels");
        auto* service = levels->AddComponent<game::LevelManager>();
        if (c.levelRuns) service->currentLevel = Create("Level")->AddComponent<game::Level>();
        const std::size_t before = Coins();
        for (int enemy = 0; enemy < 2; ++enemy) {
            game::LootEjector* ejector = MakeEnemy(3, 1.0f, false);
            preset_->manualDrops[0].limitOnePerLevel = c.limited;
            ejector->EjectLoot();
            Frames(30);  // past the drop duration
        }
        EXPECT_EQ(Coins() - before, c.dropped);
        if (c.levelRuns) {
            EXPECT_EQ(service->currentLevel->lootDropsSpawned.size(), c.dropped);
        }
        engine::Destroy(levels);
        Frames(1);
    }
}

// A crate's ejector set to focus: the player looks at it from its start until it ejects,
// unless it ejects at its start, which takes the focus after ejecting and keeps it.
TEST_F(LootEjectorTest, AFocusingEjectorHoldsThePlayersFocusUntilItEjects) {
    using EjectOn = game::LootEjector::EjectOnType;
    auto* player = static_cast<game::Player*>(MakeShooter(game::PawnType::Player));
    ASSERT_EQ(game::Player::I, player);
    struct Case {
        const char* name;
        EjectOn ejectOn;
        bool focusOnSpawn;
        bool focusedAfterStart;
        bool focusedAfterEjecting;
    };
    const Case cases[] = {
        {"manual", EjectOn::Manual, true, true, false},
        {"at start", EjectOn::Start, true, true, true},
        {"not focusing", EjectOn::Manual, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->ClearFocusPoint();
        engine::SceneObject* crate = Create("Crate");
        crate->SetActive(false);
        auto* ejector = crate->AddComponent<game::LootEjector>();
        ejector->ejectSource = game::LootEjector::EjectSourceType::Crate;
        ejector->ejectOn = c.ejectOn;
        ejector->FocusOnSpawn = c.focusOnSpawn;
        crate->SetActive(true);
        Frames(1);  // its start
        EXPECT_EQ(player->focusPoint.get() == crate->transform(), c.focusedAfterStart);
        ejector->EjectLoot();
        EXPECT_TRUE(ejector->lootEjected);
        EXPECT_EQ(player->focusPoint.get() == crate->transform(), c.focusedAfterEjecting);
    }
}

}  // namespace
}  // namespace combat_test

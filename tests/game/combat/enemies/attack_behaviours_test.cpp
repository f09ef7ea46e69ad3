// Soldiers in a fight: closing in and striking in melee only while the player faces them,
// and shooting with a telegraph before each shot, the first one a planned miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "enemy_fixture.hpp"
#include "game/combat/ai/behaviours/ai_ranged_attack_behaviour.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/projectiles/projectile.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "support/must.hpp"

namespace enemies_test {
namespace {

using testing_support::Must;

float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::math::Magnitude(engine::Vector3(a.x - b.x, 0.0f, a.z - b.z));
}

// How far the point lies from the ray.
float DistanceFromRay(engine::Vector3 origin, engine::Vector3 direction, engine::Vector3 point) {
    const engine::Vector3 offset = point - origin;
    return engine::math::Magnitude(offset - direction * glm::dot(offset, direction));
}

class MeleeSoldier : public EnemyTest {
  protected:
    std::shared_ptr<game::PawnAIData> MeleeData() {
        auto data = std::make_shared<game::PawnAIData>();
        data->melee.canTaunt = false;
        data->melee.attackDistance = 3.0f;
        data->melee.initialAttackTimeout = {1.0f, 1.0f};
        data->melee.attackTimeout = {2.0f, 2.0f};
        return data;
    }

    // Strikes begun within the time.
    int StrikesWithin(game::PawnCombatSystem& combat, float seconds) {
        int strikes = 0;
        float last = combat.timeWhenLastAttacked;
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            Frames(1);
            if (combat.timeWhenLastAttacked != last) ++strikes;
            last = combat.timeWhenLastAttacked;
        }
        return strikes;
    }
};

TEST_F(MeleeSoldier, ClosesInAndStrikesOnItsCountdownOnlyWhileFaced) {
    game::Enemy& enemy = Spawn("MeleeSoldier", {0, 0, 10}, MeleeData());
    game::EnemyAI& brain = Brain(enemy);
    game::PawnCombatSystem& combat = Must(enemy.combat.get());
    TurnPlayer(180.0f);
    brain.Alert(0.0f);
    Seconds(2.0f);
    EXPECT_GT(PlanarDistance(enemy.transform()->position(), {0, 0, 0}), 9.5f)
        << "closed in behind the player";
    EXPECT_EQ(brain.aiBehaviour, "Approaching");

    TurnPlayer(0.0f);
    for (int frame = 0; frame < 600 && brain.aiBehaviour != "Melee Attack"; ++frame) Frames(1);
    ASSERT_EQ(brain.aiBehaviour, "Melee Attack");
    EXPECT_LE(PlanarDistance(enemy.transform()->position(), {0, 0, 0}), 3.0f);
    // The first strike after 1 s, then one every 2 s.
    EXPECT_EQ(StrikesWithin(combat, 0.9f), 0);
    EXPECT_EQ(StrikesWithin(combat, 0.3f), 1);
    EXPECT_EQ(StrikesWithin(combat, 1.6f), 0);
    EXPECT_EQ(StrikesWithin(combat, 0.4f), 1);

    TurnPlayer(90.0f);  // beside the player: not faced squarely
    EXPECT_EQ(StrikesWithin(combat, 4.0f), 0);
    EXPECT_EQ(brain.aiBehaviour, "Melee Attack");
    TurnPlayer(0.0f);
    EXPECT_EQ(StrikesWithin(combat, 2.1f), 1);
}

class RangedSoldier : public EnemyTest {
  protected:
    struct Shot {
        float time = 0.0f;
        float damage = 0.0f;
        float missBy = 0.0f;  // from the aim point, across the line of fire
    };

    void SetUp() override {
        EnemyTest::SetUp();
        Create("Projectiles")->AddComponent<game::ProjectileManager>();
    }

    std::shared_ptr<game::PawnAIData> HoldGroundData() {
        auto data = std::make_shared<game::PawnAIData>();
        data->canLoseTarget = false;
        data->ranged.attackDistance = 0.0f;
        data->ranged.initialAttackTimeout = {2.0f, 2.0f};
        data->ranged.attackTimeout = {1.0f, 1.0f};
        data->ranged.attackTelegrapDelay = 1.0f;
        return data;
    }
};

TEST_F(RangedSoldier, TelegraphsEveryShotAndMissesTheFirstOnPurpose) {
    game::Enemy& enemy = Spawn("RangedSoldier", {0, 0, 8}, HoldGroundData());
    game::EnemyAI& brain = Brain(enemy);
    // Straight shots, so that each one shows where it was aimed.
    auto& gun = Must(Must(enemy.inventory.get()).HeldGear<game::EquippedRangedWeapon>());
    gun.fireDataValues.spreadYaw = 0.0f;
    gun.fireDataValues.spreadPitch = 0.0f;
    brain.Alert(0.0f);
    ASSERT_EQ(brain.aiBehaviour, "Ranged Attack");

    std::vector<float> telegraphs;
    std::vector<float> shotsTaken;
    std::vector<Shot> projectiles;
    std::vector<const game::Projectile*> seen;
    bool wasAttacking = false;
    for (int frame = 0; frame < static_cast<int>(7.0f / FRAME); ++frame) {
        Frames(1);
        auto* ranged = dynamic_cast<game::AIRangedAttackBehaviour*>(brain.currentBehaviour.get());
        ASSERT_TRUE(ranged);
        const float now = engine::Time::time();
        if (ranged->attacking && !wasAttacking) telegraphs.push_back(now);
        if (!ranged->attacking && wasAttacking) shotsTaken.push_back(now);
        wasAttacking = ranged->attacking;
        for (const auto& ref : game::ProjectileManager::I->projectiles) {
            const game::Projectile* projectile = ref.get();
            if (!projectile || std::find(seen.begin(), seen.end(), projectile) != seen.end()) continue;
            seen.push_back(projectile);
            projectiles.push_back(
                {now, projectile->damage,
                 DistanceFromRay(projectile->startPosition, projectile->transform()->forward(),
                                 Must(brain.aimPoint.get()).position())});
        }
    }
    ASSERT_GE(shotsTaken.size(), 3u);
    ASSERT_GE(telegraphs.size(), shotsTaken.size());
    for (size_t i = 0; i < shotsTaken.size(); ++i) {
        EXPECT_NEAR(shotsTaken[i] - telegraphs[i], 1.0f, 0.05f) << "shot " << i;
        if (i > 0) {
            EXPECT_NEAR(telegraphs[i] - shotsTaken[i - 1], 1.0f, 0.05f) << "shot " << i;
        }
    }
    ASSERT_FALSE(projectiles.empty());
    for (const Shot& p : projectiles) {
        const bool first = p.time < shotsTaken[0] + 0.5f;
        SCOPED_TRACE(first ? "the first burst" : "a later burst");
        if (first) {
            EXPECT_EQ(p.damage, 0.0f);
            EXPECT_GT(p.missBy, 0.9f);
            EXPECT_LT(p.missBy, 2.1f);
        } else {
            EXPECT_GT(p.damage, 0.0f);
            EXPECT_LT(p.missBy, 0.3f);
        }
    }
}

TEST_F(RangedSoldier, DamageDuringTheTelegraphCancelsTheShot) {
    game::Enemy& enemy = Spawn("RangedSoldier", {0, 0, 8}, HoldGroundData());
    game::EnemyAI& brain = Brain(enemy);
    brain.Alert(0.0f);
    auto& ranged = Must(dynamic_cast<game::AIRangedAttackBehaviour*>(brain.currentBehaviour.get()));
    for (int frame = 0; frame < 120 && !ranged.attacking; ++frame) Frames(1);
    ASSERT_TRUE(ranged.attacking);
    brain.DamageTaken();
    EXPECT_FALSE(ranged.attacking);
    EXPECT_TRUE(ranged.isFirstShot);
    EXPECT_FLOAT_EQ(ranged.attackTime, 2.0f);  // the timeout and a whole telegraph
}

}  // namespace
}  // namespace enemies_test

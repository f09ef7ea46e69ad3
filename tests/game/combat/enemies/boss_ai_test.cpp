// The boss: its stuns and attacks in turn, which attacks are on offer without attack areas or
// an area-attacking combat part, and the order of the area attacks' warnings and strikes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "game/combat/ai/behaviours/ai_boss_aoe_attack_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_boss_sequential_attack_behaviour.hpp"
#include "game/combat/ai/boss_ai.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/pawns/fighting/boss_area_attacks.hpp"
#include "game/pawns/fighting/boss_combat_system.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "support/must.hpp"

namespace enemies_test {
namespace {

using testing_support::Must;
using Kind = game::BossAI::AttackKind;

engine::Sequence Lasting(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
}

// A combat part that notes each area attack it is asked for; a straight strike lasts its
// duration.
class RecordingAreaAttacks : public game::PawnCombatSystem, public game::BossAreaAttacks {
  public:
    std::vector<std::string> calls;

    engine::SequenceHandle AreaDangerChecker(game::PatternAttackArea& area, float) override {
        calls.push_back("warn " + area.gameObject()->name());
        return {};
    }
    engine::SequenceHandle RadiusDangerChecker(float, float) override {
        calls.push_back("warn around");
        return {};
    }
    engine::SequenceHandle SideAoEAttack(game::PatternAttackArea& area, float) override {
        calls.push_back("strike " + area.gameObject()->name());
        return {};
    }
    engine::SequenceHandle AllAroundAoEAttack(float, float) override {
        calls.push_back("strike around");
        return {};
    }
    engine::SequenceHandle StraightAoEAttack(game::PatternAttackArea& area, float duration) override {
        calls.push_back("strike " + area.gameObject()->name());
        return StartSequence(Lasting(duration));
    }
};

class Boss : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Create("Projectiles")->AddComponent<game::ProjectileManager>();
    }

    game::BossAI& SpawnBoss() {
        game::Enemy& enemy = Spawn("Boss", {0, 0, 14});
        return Must(dynamic_cast<game::BossAI*>(enemy.ai.get()));
    }

    void AddAreas(game::BossAI& boss, int count) {
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* object = Create("Area" + std::to_string(i));
            auto* area = object->AddComponent<game::PatternAttackArea>();
            engine::SceneObject* start = Create("Start", object->transform());
            start->transform()->SetPosition({i * 4.0f - 2.0f, 0, 4});
            engine::SceneObject* end = Create("End", object->transform());
            end->transform()->SetPosition({i * 4.0f - 2.0f, 0, -4});
            area->startPoint = start->transform();
            area->endPoint = end->transform();
            boss.PatternAttackAreas.emplace_back(area);
        }
    }

    RecordingAreaAttacks& GiveAreaAttacks(game::BossAI& boss) {
        auto* attacks = boss.gameObject()->AddComponent<RecordingAreaAttacks>();
        boss.combat = attacks;
        return *attacks;
    }
};

TEST_F(Boss, WithoutAttackAreasCyclesItsStunsAndAimedBursts) {
    game::BossAI& boss = SpawnBoss();
    boss.Alert(0.0f);
    std::vector<std::string> phases;
    std::vector<float> starts;
    for (int frame = 0; frame < static_cast<int>(26.0f / FRAME); ++frame) {
        if (phases.empty() || phases.back() != boss.aiBehaviour) {
            phases.push_back(boss.aiBehaviour);
            starts.push_back(engine::Time::time());
        }
        Frames(1);
    }
    ASSERT_GE(phases.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(phases.begin(), phases.begin() + 4),
              (std::vector<std::string>{"Stunned", "Ranged Attack", "Stunned", "Ranged Attack"}));
    // The first stun is the short one; the slide, the recovery and the raised gun come with it.
    EXPECT_NEAR(starts[1] - starts[0], 3.0f + 0.2f + 0.1f + 2.0f, 0.1f);
    EXPECT_NEAR(starts[3] - starts[2], 6.0f + 0.2f + 0.1f + 2.0f, 0.1f);
}

// The gun's idle look plays while the boss fights, its broken look while it is stunned.
TEST_F(Boss, TheGunLooksBrokenOnlyWhileTheBossIsStunned) {
    game::BossAI& boss = SpawnBoss();
    game::EquippedRangedWeapon& gun = Must(boss.RangedWeapon());
    auto* idle = Create("Idle")->AddComponent<engine::ParticleSystem>();
    auto* broken = Create("Broken")->AddComponent<engine::ParticleSystem>();
    gun.idleParticles.emplace_back(idle);
    gun.brokenParticles.emplace_back(broken);
    idle->Play();
    boss.Alert(0.0f);
    ASSERT_EQ(boss.aiBehaviour, "Stunned");
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_TRUE(broken->isPlaying());
    for (int frame = 0; frame < static_cast<int>(8.0f / FRAME) && boss.aiBehaviour == "Stunned"; ++frame)
        Frames(1);
    ASSERT_EQ(boss.aiBehaviour, "Ranged Attack");
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_FALSE(broken->isPlaying());
}

TEST_F(Boss, AnAlertDuringTheStunIsIgnored) {
    game::BossAI& boss = SpawnBoss();
    boss.Alert(0.0f);
    ASSERT_EQ(boss.aiBehaviour, "Stunned");
    auto stun = boss.currentBehaviour;
    boss.isAlert = false;
    boss.Alert(0.0f);
    EXPECT_EQ(boss.currentBehaviour, stun);
}

TEST_F(Boss, TheBossCombatPartMakesTheBrainsAreaAttacksAlongTheBrainsAreas) {
    game::BossAI& boss = SpawnBoss();
    AddAreas(boss, 2);
    auto* combat = boss.gameObject()->AddComponent<game::BossCombatSystem>();
    boss.combat = combat;
    combat->Setup(boss.pawn.get());
    EXPECT_EQ(boss.AreaAttacks(), combat);
    EXPECT_EQ(boss.AvailableAttacks(),
              (std::vector<Kind>{Kind::Sequential, Kind::AimPlayer, Kind::AreaOfEffect}));
    const game::IBossAttackSource& brain = Must(combat->BossAI());
    EXPECT_EQ(brain.BossAttackAreas().size(), 2u);
}

struct OfferCase {
    const char* what;
    int areas;
    bool areaAttacker;
    std::vector<Kind> offered;
};

class BossOffers : public Boss, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BossOffers, TheAreaAttacksNeedAreasAndACombatPartThatMakesThem) {
    const OfferCase& c = GetParam();
    game::BossAI& boss = SpawnBoss();
    AddAreas(boss, c.areas);
    if (c.areaAttacker) GiveAreaAttacks(boss);
    EXPECT_EQ(boss.AvailableAttacks(), c.offered) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BossOffers,
    ::testing::Values(OfferCase{"neither", 0, false, {Kind::AimPlayer}},
                      OfferCase{"areas only", 2, false, {Kind::AimPlayer}},
                      OfferCase{"an area attacker only", 0, true, {Kind::AimPlayer}},
                      OfferCase{"both", 2, true, {Kind::Sequential, Kind::AimPlayer, Kind::AreaOfEffect}}));

struct AreaAttackCase {
    const char* what;
    bool sequential;
    float duration;
    std::vector<std::string> calls;
};

class BossAreaAttack : public Boss, public ::testing::WithParamInterface<AreaAttackCase> {};

TEST_P(BossAreaAttack, WarnsAndStrikesInOrderThenIsStunned) {
    const AreaAttackCase& c = GetParam();
    game::BossAI& boss = SpawnBoss();
    AddAreas(boss, 2);
    RecordingAreaAttacks& attacks = GiveAreaAttacks(boss);
    if (c.sequential) {
        boss.SetCurrentBehaviour(std::make_shared<game::AIBossSequentialAttackBehaviour>());
    } else {
        boss.SetCurrentBehaviour(std::make_shared<game::AIBossAoeAttackBehaviour>());
    }
    Seconds(c.duration);
    EXPECT_EQ(attacks.calls, c.calls) << c.what;
    EXPECT_EQ(boss.aiBehaviour, "Stunned") << c.what;
    EXPECT_FALSE(Must(boss.rotator.get()).locker.locked()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BossAreaAttack,
                         ::testing::Values(AreaAttackCase{"all at once",
                                                          false,
                                                          7.0f,
                                                          {"warn Area0", "warn Area1", "warn around",
                                                           "strike Area0", "strike Area1", "strike around"}},
                                           AreaAttackCase{"one after the other",
                                                          true,
                                                          3.5f,
                                                          {"warn Area0", "strike Area0", "warn Area1",
                                                           "strike Area1", "warn Area0", "strike Area0",
                                                           "warn Area1", "strike Area1"}}));

}  // namespace
}  // namespace enemies_test

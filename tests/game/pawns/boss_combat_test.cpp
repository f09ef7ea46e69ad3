#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/fighting/boss_combat_system.hpp"
#include "game/pawns/fighting/i_boss_attack_source.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/hud/danger_label.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

constexpr float SHOT_DAMAGE = 10.0f;
constexpr float PLAYER_HEALTH = 10000.0f;

// The brain's side of the boss: its attack areas and the gun's effects, none unless given.
class AttackAreas : public engine::Component, public game::IBossAttackSource {
  public:
    std::vector<engine::Ref<game::PatternAttackArea>> areas;
    std::vector<engine::Ref<engine::ParticleSystem>> shoot;
    std::vector<engine::Ref<engine::ParticleSystem>> idle;
    std::vector<engine::Ref<engine::ParticleSystem>> broken;

    const std::vector<engine::Ref<game::PatternAttackArea>>& BossAttackAreas() const override {
        return areas;
    }
    engine::ParticleSystem* BossAoEParticle() const override { return nullptr; }
    const std::vector<engine::Ref<engine::ParticleSystem>>& BossShootParticles() const override {
        return shoot;
    }
    const std::vector<engine::Ref<engine::ParticleSystem>>& BossWeaponIdleParticles() const override {
        return idle;
    }
    const std::vector<engine::Ref<engine::ParticleSystem>>& BossBrokenWeaponIdleParticles() const override {
        return broken;
    }
};

// The boss at the origin facing +z, the player somewhere around it, the HUD's danger label.
class BossCombatTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        playerParts_ = true;
        healthData_.health = PLAYER_HEALTH;
        player_ = MakeHumanoid("Player", {0, 0, 3}, true, true);
        boss_ = MakeHumanoid("Boss", {0, 0, 0}, false);
        engine::SceneObject* root = boss_.pawn->gameObject();
        combat_ = root->AddComponent<game::BossCombatSystem>();
        areas_ = root->AddComponent<AttackAreas>();
        root->SetActive(true);
        boss_.health->SetupData(&healthData_);
        label_ = Create("DangerLabel")->AddComponent<game::DangerLabel>();

        shot_->enemyValues.damage = game::RangeF(SHOT_DAMAGE, SHOT_DAMAGE);
        SetAsset(gun_->projectileData, shot_.get());
    }

    void Arm() {
        engine::SceneObject* object = Create("Gun", boss_.pawn->transform());
        auto* weapon = object->AddComponent<game::EquippedRangedWeapon>();
        weapon->Setup(boss_.pawn, gun_.get());
        game::PawnInventory::EquippedGearData& hand = boss_.inventory->rightHandGear;
        hand.isEquipped = true;
        hand.equippedInstance = weapon;
        hand.data = gun_.get();
    }

    game::PatternAttackArea* Area(engine::Vector3 start, engine::Vector3 end) {
        engine::SceneObject* object = Create("Area");
        engine::SceneObject* startPoint = Create("Start", object->transform());
        startPoint->transform()->SetPosition(start);
        engine::SceneObject* endPoint = Create("End", object->transform());
        endPoint->transform()->SetPosition(end);
        auto* area = object->AddComponent<game::PatternAttackArea>();
        area->startPoint = startPoint->transform();
        area->endPoint = endPoint->transform();
        areas_->areas.emplace_back(area);
        return area;
    }

    // A playing effect in the list.
    engine::ParticleSystem* Effect(const char* name, std::vector<engine::Ref<engine::ParticleSystem>>& list) {
        auto* effect = Create(name)->AddComponent<engine::ParticleSystem>();
        effect->Play();
        list.emplace_back(effect);
        return effect;
    }

    void PlacePlayer(engine::Vector3 position) {
        player_.rigidbody->SetPosition(position);
        player_.pawn->transform()->SetPosition(position);
    }
    int HitsTaken() const {
        return static_cast<int>((PLAYER_HEALTH - player_.health->health) / SHOT_DAMAGE + 0.5f);
    }

    Humanoid player_;
    Humanoid boss_;
    game::BossCombatSystem* combat_ = nullptr;
    AttackAreas* areas_ = nullptr;
    game::DangerLabel* label_ = nullptr;
    std::shared_ptr<game::ProjectileData> shot_ = std::make_shared<game::ProjectileData>();
    std::shared_ptr<game::RangedWeaponData> gun_ = std::make_shared<game::RangedWeaponData>();
};

// Every other frame is tested, and a hit lands at most every 0.1 s: at 50 frames a second a
// player inside is hit on frames 0, 6, 12, 18 and 24 of 30. Without a gun nothing happens.
TEST_F(BossCombatTest, TheAllAroundAttackHitsInsideItsRadiusAtMostEveryTenthOfASecond) {
    struct Case {
        bool armed;
        engine::Vector3 player;
        int hits;
    };
    const Case cases[] = {
        {true, {0, 0, 3}, 5},
        {true, {3, 5, 3}, 5},  // heights do not count
        {true, {0, 0, 6}, 0},
        {false, {0, 0, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "armed " << c.armed << " z " << c.player.z);
        if (c.armed && !combat_->RangedWeapon()) Arm();
        if (!c.armed && combat_->RangedWeapon()) boss_.inventory->rightHandGear.Clear();
        player_.health->SetHealth(PLAYER_HEALTH);
        PlacePlayer(c.player);
        const engine::SequenceHandle attack = combat_->AllAroundAoEAttack(5.0f, 0.59f);
        Frames(29, 0.02f);
        EXPECT_EQ(HitsTaken(), c.hits);
        Frames(2, 0.02f);
        EXPECT_FALSE(attack.IsRunning());
        EXPECT_EQ(combat_->GetHitParams().has_value(), c.armed);
    }
}

// The cone from the boss toward the area's centre opens as far as its start point: a start
// 90 degrees off covers the whole half-plane toward the area, one on the centre line only
// that line.
TEST_F(BossCombatTest, TheDangerCheckMarksThePlayerInsideTheAreasConeAndShowsTheLabel) {
    struct Case {
        engine::Vector3 start;
        engine::Vector3 end;
        engine::Vector3 player;
        bool inside;
    };
    const Case cases[] = {
        {{-5, 0, 0}, {5, 0, 10}, {3, 0, 0.5f}, true},
        {{-5, 0, 0}, {5, 0, 10}, {3, 0, -0.5f}, false},
        {{0, 0, 2}, {0, 0, 8}, {0, 0, 4}, true},
        {{0, 0, 2}, {0, 0, 8}, {0.5f, 0, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player.x << "," << c.player.z);
        areas_->areas.clear();
        game::PatternAttackArea* area = Area(c.start, c.end);
        PlacePlayer(c.player);
        combat_->AreaDangerChecker(area, 0.1f);
        EXPECT_EQ(area->PlayerInside, c.inside);
        EXPECT_EQ(label_->shown, c.inside);
        Frames(8, 0.02f);
        EXPECT_FALSE(area->PlayerInside);
        EXPECT_FALSE(label_->shown);
    }
}

TEST_F(BossCombatTest, SideAndStraightAttacksStrikeInTheConeOnlyWithAGun) {
    game::PatternAttackArea* area = Area({0, 0, 2}, {0, 0, 8});
    PlacePlayer({0, 0, 4});
    const engine::SequenceHandle unarmed = combat_->SideAoEAttack(area, 0.5f);
    EXPECT_FALSE(unarmed.IsRunning());
    EXPECT_FALSE(combat_->StraightAoEAttack(area, 0.5f).IsRunning());
    Frames(40, 0.02f);
    EXPECT_EQ(HitsTaken(), 0);

    Arm();
    const engine::SequenceHandle side = combat_->SideAoEAttack(area, 0.5f);
    Frames(10, 0.02f);  // its opening pause
    EXPECT_EQ(HitsTaken(), 0);
    Frames(5, 0.02f);
    EXPECT_TRUE(area->AttackCoroutine.IsRunning());
    EXPECT_EQ(HitsTaken(), 1);
    Frames(40, 0.02f);
    EXPECT_FALSE(side.IsRunning());
    const int afterSide = HitsTaken();
    EXPECT_GE(afterSide, 4);

    const engine::SequenceHandle straight = combat_->StraightAoEAttack(area, 0.5f);
    Frames(40, 0.02f);
    EXPECT_FALSE(straight.IsRunning());
    EXPECT_GT(HitsTaken(), afterSide);
}

// The gun's shot effects show while the straight strike strikes, not in its pauses; the boss's
// death stops every effect of the gun.
TEST_F(BossCombatTest, TheStraightStrikeShowsTheShotEffectsAndTheDeathStopsEveryEffect) {
    Arm();
    game::PatternAttackArea* area = Area({0, 0, 2}, {0, 0, 8});
    engine::ParticleSystem* shot = Effect("Shot", areas_->shoot);
    shot->Stop();
    combat_->StraightAoEAttack(area, 0.5f);
    Frames(2, 0.02f);  // the opening pause
    EXPECT_FALSE(shot->isPlaying());
    Frames(8, 0.02f);
    EXPECT_TRUE(shot->isPlaying());
    Frames(25, 0.02f);  // past the strike
    EXPECT_FALSE(shot->isPlaying());

    engine::ParticleSystem* idle = Effect("Idle", areas_->idle);
    engine::ParticleSystem* broken = Effect("Broken", areas_->broken);
    combat_->StraightAoEAttack(area, 5.0f);
    Frames(10, 0.02f);
    ASSERT_TRUE(shot->isPlaying());
    boss_.health->InstaKill();
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_FALSE(broken->isPlaying());
}

TEST_F(BossCombatTest, TheBossDyingEndsItsSideConesAllAroundAttackAndRadiusCheck) {
    Arm();
    game::PatternAttackArea* area = Area({0, 0, 2}, {0, 0, 8});
    const engine::SequenceHandle side = combat_->SideAoEAttack(area, 5.0f);
    const engine::SequenceHandle around = combat_->AllAroundAoEAttack(5.0f, 5.0f);
    const engine::SequenceHandle radius = combat_->RadiusDangerChecker(5.0f, 5.0f);
    const engine::SequenceHandle check = combat_->AreaDangerChecker(area, 1.0f);
    Frames(20, 0.02f);
    ASSERT_TRUE(area->AttackCoroutine.IsRunning());
    ASSERT_TRUE(combat_->playerInDangerRadius);
    boss_.health->InstaKill();
    EXPECT_FALSE(area->AttackCoroutine.IsRunning());
    EXPECT_FALSE(around.IsRunning());
    EXPECT_FALSE(radius.IsRunning());
    EXPECT_FALSE(combat_->playerInDangerRadius);
    EXPECT_TRUE(check.IsRunning()) << "the cone checks run to their end";
    EXPECT_TRUE(side.IsRunning()) << "past its cone, into its closing pause";
}

}  // namespace
}  // namespace pawns_test

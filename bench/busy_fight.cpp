#include "busy_fight.hpp"

#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/player/player.hpp"
#include "shipped_record.hpp"

namespace bench_support {

namespace {

// The first level whose enemy groups hold both the melee soldiers and the gunmen.
constexpr const char* SAVE = R"({"version": "1.0.1", "currentLevel": 4})";
constexpr int FIGHT_FRAMES = 60;  // the enemies into the fight
constexpr int COLUMNS = 5;
constexpr float COLUMN_SPACING = 1.5f;  // the group fits the level's path, about 8 m wide
constexpr float ROW_SPACING = 2.5f;
constexpr float GROUP_DISTANCE = 6.0f;  // from the player to the group's first row
constexpr float BULLET_SPEED = 20.0f;   // m/s: across the group in about 40 steps

}  // namespace

BusyFight::BusyFight(ShippedGame& shipped) {
    error_ = shipped.StartPlay(SAVE);
    if (!error_.empty()) return;
    engine::Engine& engine = shipped.engine();
    game::Player& player = *game::Player::I;
    player.GetComponent<game::PawnHealth>()->ToggleGodMode(true);
    // The crowd closing in would shove the player off the back of the level's first floor:
    // it holds its ground, moved by nothing but its transform.
    if (game::PawnBody* body = player.body.get(); body && body->rigidbody)
        body->rigidbody->SetKinematic(true);

    auto melee = LoadRecord<game::PawnDataBase>(catalogue_, store_, "MeleeSoldier");
    auto ranged = LoadRecord<game::PawnDataBase>(catalogue_, store_, "HoldGroundSoldier");
    auto bulletRecord = LoadRecord<game::ProjectileData>(catalogue_, store_, "PistolBullet");
    if (!melee || !ranged || !bulletRecord || !bulletRecord->projectilePrefab) {
        error_ = "the MeleeSoldier, HoldGroundSoldier or PistolBullet record did not load";
        return;
    }

    // The group in rows ahead of the player, facing it, spawned by the current pattern.
    engine::Scene& scene = *engine.activeScene();
    game::Pattern* pattern = game::LevelManager::I ? game::LevelManager::I->currentPattern.get() : nullptr;
    if (!pattern) {
        error_ = "the level has no current pattern";
        return;
    }
    origin_ = player.transform()->position();
    ahead_ = player.transform()->forward();
    side_ = player.transform()->right();
    const engine::Quaternion facing = engine::math::LookRotation(-ahead_);
    for (int i = 0; i < ENEMIES; ++i) {
        const engine::Vector3 at = origin_ + side_ * ((i % COLUMNS - COLUMNS / 2) * COLUMN_SPACING) +
                                   ahead_ * (GROUP_DISTANCE + (i / COLUMNS) * ROW_SPACING);
        engine::SceneObject* object = scene.CreateObject("Spawner", pattern->transform());
        object->transform()->SetPositionAndRotation(at, facing);
        game::Pawn* pawn = SpawnAlertEnemy(*object, i % 2 ? ranged : melee);
        if (!pawn) {
            error_ = "a spawned enemy has no brain";
            return;
        }
        // The gunmen shoot at the player through the rows before them: their hits land but
        // kill no one, so the group stays whole.
        pawn->GetComponent<game::PawnHealth>()->ToggleGodMode(true);
        enemies_.emplace_back(pawn);
    }

    // A gun of no damage beside the player, its piercing bullets in lanes through the group.
    bulletRecord->penetrateThroughPawns = true;
    bulletRecord->enemyValues.travelSpeed = BULLET_SPEED;
    bulletRecord->enemyValues.damage = game::RangeF{0.0f, 0.0f};
    gun_.emplace(scene, bulletRecord);
    projectiles_ = game::ProjectileManager::I;
    if (!projectiles_) {
        error_ = "the game scene has no projectile manager";
        return;
    }
    const float step = engine::Time::fixedDeltaTime();
    for (int i = 0; i < FIGHT_FRAMES; ++i) engine.Step(step);
}

void BusyFight::Fire() {
    const engine::Vector3 from = origin_ + engine::Vector3(0.0f, 1.2f, 0.0f) +
                                 side_ * (static_cast<float>(next_ % 13) * 0.5f - 3.0f) +
                                 ahead_ * (1.0f + static_cast<float>(next_ % 7));
    ++next_;
    gun_->Fire(from, from + ahead_ * 10.0f);
}

int BusyFight::enemiesAlive() const {
    int alive = 0;
    for (const auto& enemy : enemies_) {
        const auto* health = enemy ? enemy->GetComponent<game::PawnHealth>() : nullptr;
        if (health && health->isAlive) ++alive;
    }
    return alive;
}

bool BusyFight::playerAlive() const {
    const game::PawnHealth* health =
        game::Player::I ? game::Player::I->GetComponent<game::PawnHealth>() : nullptr;
    return health && health->isAlive;
}

}  // namespace bench_support

// A busy frame of a shipped level: the game booted as the app boots it, play started
// on the saved level with its patterns streaming and the gameplay screen open, thirty alert
// enemies from the shipped records (half melee soldiers closing in, half gunmen holding
// ground) that cannot die fighting a player that cannot die, and a hundred live bullets flying
// through them: one physics step and one frame. The bullets pierce and deal no damage, so the
// fight stays as it is; spent ones are replaced outside the timing. The counters tell that the
// fight held.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_fight.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "shipped_game.hpp"
#include "shipped_record.hpp"

namespace {

constexpr int ENEMIES = 30;
constexpr int BULLETS = 100;
// The first level whose enemy groups hold both the melee soldiers and the gunmen.
constexpr const char* SAVE = R"({"version": "1.0.1", "currentLevel": 3})";
constexpr float FRAME = 1.0f / 60.0f;
constexpr int MAX_LOAD_FRAMES = 1200;  // the boot's SDK wait, the game scene and its level
constexpr int FADE_FRAMES = 120;       // the loading screen's fade into the main menu
constexpr int START_FRAMES = 90;       // past the start delay: controls on, gameplay screen open
constexpr int FIGHT_FRAMES = 60;       // the enemies into the fight
constexpr int COLUMNS = 5;
constexpr float COLUMN_SPACING = 1.5f;  // the group fits the level's path, about 8 m wide
constexpr float ROW_SPACING = 2.5f;
constexpr float GROUP_DISTANCE = 6.0f;  // from the player to the group's first row
constexpr float BULLET_SPEED = 20.0f;   // m/s: across the group in about 40 steps

bool InGameplayWithItsScreen() {
    const game::GameManager* manager = game::GameManager::I;
    const game::GameUI* ui = game::GameUI::I;
    const game::GameScreen* screen = ui ? ui->CurrentGameScreen() : nullptr;
    return manager && manager->gameState == game::GameState::Gameplay && screen &&
           screen == ui->GetScreen(game::GameScreenType::Gameplay);
}

void BM_BusyFrame(benchmark::State& state) {
    bench_support::ShippedGame shipped("busy_frame_bench");
    shipped.WriteDataFile("SaveData.json", SAVE);
    engine::Engine& engine = shipped.engine();
    engine.GetSystem<engine::AssetLoader>().LoadScene("Boot");
    for (int i = 0; i < MAX_LOAD_FRAMES && !game::Player::I; ++i) engine.Step(FRAME);
    for (int i = 0; i < FADE_FRAMES; ++i) engine.Step(FRAME);
    if (!game::GameManager::I || !game::Player::I) {
        state.SkipWithError("the game scene did not come up to its main menu");
        return;
    }
    game::GameManager::I->StartGame();
    for (int i = 0; i < START_FRAMES; ++i) engine.Step(FRAME);
    if (!InGameplayWithItsScreen()) {
        state.SkipWithError("play did not start with the gameplay screen open");
        return;
    }
    game::Player& player = *game::Player::I;
    player.GetComponent<game::PawnHealth>()->ToggleGodMode(true);
    // The crowd closing in would shove the player off the back of the level's first floor:
    // it holds its ground, moved by nothing but its transform.
    if (game::PawnBody* body = player.body.get(); body && body->rigidbody)
        body->rigidbody->SetKinematic(true);

    engine::ContentCatalogue catalogue;
    engine::AssetStore store(catalogue);
    using bench_support::BenchGun;
    using bench_support::LoadRecord;
    using bench_support::SpawnAlertEnemy;
    using bench_support::StepWithProjectiles;
    auto melee = LoadRecord<game::PawnDataBase>(catalogue, store, "MeleeSoldier");
    auto ranged = LoadRecord<game::PawnDataBase>(catalogue, store, "HoldGroundSoldier");
    auto bulletRecord = LoadRecord<game::ProjectileData>(catalogue, store, "PistolBullet");
    if (!melee || !ranged || !bulletRecord || !bulletRecord->projectilePrefab) {
        state.SkipWithError("the MeleeSoldier, HoldGroundSoldier or PistolBullet record did not load");
        return;
    }

    // The group in rows ahead of the player, facing it, spawned by the current pattern.
    engine::Scene& scene = *engine.activeScene();
    game::Pattern* pattern = game::LevelManager::I ? game::LevelManager::I->currentPattern.get() : nullptr;
    if (!pattern) {
        state.SkipWithError("the level has no current pattern");
        return;
    }
    const engine::Vector3 origin = player.transform()->position();
    const engine::Vector3 ahead = player.transform()->forward();
    const engine::Vector3 side = player.transform()->right();
    const engine::Quaternion facing = engine::math::LookRotation(-ahead);
    std::vector<engine::Ref<game::Pawn>> enemies;
    for (int i = 0; i < ENEMIES; ++i) {
        const engine::Vector3 at = origin + side * ((i % COLUMNS - COLUMNS / 2) * COLUMN_SPACING) +
                                   ahead * (GROUP_DISTANCE + (i / COLUMNS) * ROW_SPACING);
        engine::SceneObject* object = scene.CreateObject("Spawner", pattern->transform());
        object->transform()->SetPositionAndRotation(at, facing);
        game::Pawn* pawn = SpawnAlertEnemy(*object, i % 2 ? ranged : melee);
        if (!pawn) {
            state.SkipWithError("a spawned enemy has no brain");
            return;
        }
        // The gunmen shoot at the player through the rows before them: their hits land but
        // kill no one, so the group stays whole.
        pawn->GetComponent<game::PawnHealth>()->ToggleGodMode(true);
        enemies.emplace_back(pawn);
    }

    // A gun of no damage beside the player, its piercing bullets in lanes through the group.
    bulletRecord->penetrateThroughPawns = true;
    bulletRecord->enemyValues.travelSpeed = BULLET_SPEED;
    bulletRecord->enemyValues.damage = game::RangeF{0.0f, 0.0f};
    BenchGun gun(scene, bulletRecord);
    int next = 0;
    auto fire = [&] {
        const engine::Vector3 from = origin + engine::Vector3(0.0f, 1.2f, 0.0f) +
                                     side * (static_cast<float>(next % 13) * 0.5f - 3.0f) +
                                     ahead * (1.0f + static_cast<float>(next % 7));
        ++next;
        gun.Fire(from, from + ahead * 10.0f);
    };
    auto* projectiles = game::ProjectileManager::I;
    if (!projectiles) {
        state.SkipWithError("the game scene has no projectile manager");
        return;
    }

    const float step = engine::Time::fixedDeltaTime();
    for (int i = 0; i < FIGHT_FRAMES; ++i) engine.Step(step);
    StepWithProjectiles(state, engine, *projectiles, BULLETS, fire);

    // What the frames held at the end: the fight must not have thinned out.
    int alive = 0;
    for (const auto& enemy : enemies) {
        const auto* health = enemy ? enemy->GetComponent<game::PawnHealth>() : nullptr;
        if (health && health->isAlive) ++alive;
    }
    state.counters["enemies_alive"] = alive;
    state.counters["player_alive"] = player.GetComponent<game::PawnHealth>()->isAlive;
}
// A fixed ten seconds of the fight, so every run times the same frames: several rounds of
// bullets and the melee soldiers' approach.
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

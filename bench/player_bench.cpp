// The player of the shipped template running along the shipped 7-pattern level with 30
// enemies of the shipped template standing along the path: one physics step of the player
// (its parts' step, the path tracking with the pattern streaming, the fall-out test), with
// the player moved on by a running speed's distance before each.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/generation/level_generator.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "shipped_record.hpp"

namespace {

constexpr int SEVEN_PATTERN_LEVEL = 8;  // the rooftop run, the longest shipped manual level
constexpr int ENEMIES = 30;
// The first enemy stands at level time 4, not 0, because the placing loop uses i + 1; the
// thirtieth stands at 30 * 4 = 120. The player's start at 0 stays free.
constexpr float ENEMY_SPACING = 4.0f;  // level time between enemies
constexpr float RUN_SPEED = 6.0f;
// Drives the loading loop alone; settling and the timed loop go by the engine's fixed step.
constexpr float FRAME = 1.0f / 60.0f;
constexpr int MAX_FRAMES = 1000;
// A layer index, not a mask: it is shifted into 1 << 8 = 256 where the pawn mask is set.
constexpr int PAWN_LAYER = 8;

// Builds the whole game state untimed, then times only the loop over state, which calls the
// player's FixedUpdate directly instead of stepping the engine.
void BM_PlayerPhysicsStepAlongSevenPatterns(benchmark::State& state) {
    engine::Log::SetEcho(false);
    game::AssetManager::ResetStatics();
    game::LevelManager::ResetStatics();
    {
        engine::Engine engine;
        auto& sdk = engine.GetSystem<engine::QuorvKit>();
        engine::SdkScript script;
        script.initializationDelay = 0.0;
        sdk.SetScript(script);
        sdk.LoadRemoteConfig(engine::ContentDirectory() / game::SHIPPED_TUNING_FILE);
        auto* assets = engine.activeScene()->CreateObject("Assets")->AddComponent<game::AssetManager>();
        assets->layers.ground = engine::LayerMask(1);
        assets->layers.viewBlockers = engine::LayerMask(1);
        assets->layers.pawns = engine::LayerMask(1 << PAWN_LAYER);
        engine.activeScene()->CreateObject("Game")->AddComponent<game::GameManager>()->gameState =
            game::GameState::Gameplay;
        auto* manager =
            engine.activeScene()->CreateObject("LevelManager")->AddComponent<game::LevelManager>();
        // The callback holds its own copy of the outer pointer, so it writes into the slot read
        // below, and the slot stays alive however late the sequence calls back.
        auto delivered = std::make_shared<std::shared_ptr<game::LevelData>>();
        engine::SequenceHandle loading = manager->StartSequence(
            manager->LoadLevel(
                SEVEN_PATTERN_LEVEL,
                [delivered](std::shared_ptr<game::LevelData> data) { *delivered = std::move(data); }, false),
            manager);
        // The sequence advances only as the engine steps. The cap of 1000 frames, about 16.7 s of
        // game time, keeps a stalled load from hanging the run.
        for (int i = 0; i < MAX_FRAMES && loading.IsRunning(); ++i) engine.Step(FRAME);
        // An empty slot covers both a load that ended without data and one that hit the frame cap.
        if (!*delivered) {
            state.SkipWithError("the seven-pattern level did not load");
            return;
        }
        engine.activeScene()
            ->CreateObject("LevelGenerator")
            ->AddComponent<game::LevelGenerator>()
            ->SpawnLevel(*delivered);
        const game::Level* level = manager->currentLevel.get();
        // With another pattern count the figures would no longer match the benchmark's name, so
        // the run is skipped.
        if (!level || (*delivered)->patternCount != 7) {
            state.SkipWithError("the level did not spawn its seven patterns");
            return;
        }

        engine::ContentCatalogue catalogue;
        engine::AssetStore store(catalogue);
        auto enemyRecord = bench_support::LoadRecord<game::PawnData>(catalogue, store, "RangedSoldier");
        auto playerRecord = bench_support::LoadRecord<game::PawnData>(catalogue, store, "PlayerPawn");
        if (!enemyRecord || !enemyRecord->prefab || !playerRecord || !playerRecord->prefab) {
            state.SkipWithError("the pawn records or their templates did not load");
            return;
        }
        for (int i = 0; i < ENEMIES; ++i) {
            // The offset added below is 2 units along world x, whichever way the path heads at
            // that point.
            const engine::Vector3 at = manager->GetPathPositionAtLevelTime((i + 1) * ENEMY_SPACING);
            engine::SceneObject* copy = engine.Instantiate(
                enemyRecord->prefab.get(), at + engine::Vector3(2, 0, 0), engine::math::Identity);
            if (auto* pawn = copy ? copy->GetComponent<game::Pawn>() : nullptr)
                pawn->ApplyData(enemyRecord.get());
        }
        engine::SceneObject* copy = engine.Instantiate(
            playerRecord->prefab.get(), manager->GetPathPositionAtLevelTime(0), engine::math::Identity);
        auto* player = copy ? copy->GetComponent<game::Player>() : nullptr;
        if (!player) {
            state.SkipWithError("the player template has no Player");
            return;
        }
        player->ApplyData(playerRecord.get());
        for (int i = 0; i < 10; ++i) engine.Step(engine::Time::fixedDeltaTime());  // start and settle

        const float length = level->length;
        // Level time gained per iteration: with a fixed step of 0.02 s it is 6 * 0.02 = 0.12, so
        // the player passes an enemy about every 33 iterations.
        const float advance = RUN_SPEED * engine::Time::fixedDeltaTime();
        float time = 0.0f;
        for (auto _ : state) {
            time += advance;
            // The library chooses the iteration count, so the run starts over at the path's
            // beginning once it passes the end.
            if (time > length) time = 0.0f;
            // The path lookup and this move are inside the timing, along with the step itself.
            player->transform()->SetPosition(manager->GetPathPositionAtLevelTime(time));
            player->FixedUpdate();
        }
        benchmark::DoNotOptimize(player->currentLevelTime);
    }
    game::AssetManager::ResetStatics();
    game::LevelManager::ResetStatics();
    // The engine and its objects ended with the block above, so the static pointer must not keep
    // pointing at the destroyed player.
    game::Player::I = nullptr;
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_PlayerPhysicsStepAlongSevenPatterns)->Unit(benchmark::kMicrosecond);

}  // namespace

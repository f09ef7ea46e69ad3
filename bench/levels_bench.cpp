// A 7-pattern level of the shipped content: loading its records and templates, placing
// the patterns and setting them up, in a fresh engine with an empty asset cache; and one
// streaming step over that level (current pattern and visibility).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/generation/level_generator.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace {

// The rooftop run, the longest of the shipped manual levels: seven patterns.
constexpr int SEVEN_PATTERN_LEVEL = 8;
constexpr float FRAME = 1.0f / 60.0f;
// A cap of about 16.7 s of game time, so that a load that doesn't finish ends in an error instead
// of a hang.
constexpr int MAX_FRAMES = 1000;

// One engine with its level manager and, after LoadAndSpawn, the loaded level. Members are
// destroyed in reverse order, so the level's reference is dropped before the engine goes; the
// manager is a plain pointer to a component of the engine's scene and must not be used beyond it.
struct LevelWorld {
    engine::Engine engine;
    game::LevelManager* manager = nullptr;
    std::shared_ptr<game::LevelData> level;

    LevelWorld() {
        game::AssetManager::ResetStatics();
        game::LevelManager::ResetStatics();
        auto& sdk = engine.GetSystem<engine::QuorvKit>();
        engine::SdkScript script;
        script.initializationDelay = 0.0;
        sdk.SetScript(script);
        // The delay and the tuning values are in place before the manager is created, so it can't
        // start with other settings.
        sdk.LoadRemoteConfig(engine::ContentDirectory() / game::SHIPPED_TUNING_FILE);
        manager = engine.activeScene()->CreateObject("LevelManager")->AddComponent<game::LevelManager>();
    }
    ~LevelWorld() {
        // A destructor's body runs before the members are destroyed, so the statics are cleared
        // while the engine still exists.
        game::AssetManager::ResetStatics();
        game::LevelManager::ResetStatics();
    }

    bool LoadAndSpawn() {
        // The callback shares ownership of this slot, so it can still write to it if the sequence
        // outlives this call, as it may when the frame cap is reached. The slot stays null until
        // the level is delivered.
        auto delivered = std::make_shared<std::shared_ptr<game::LevelData>>();
        engine::SequenceHandle loading = manager->StartSequence(
            manager->LoadLevel(
                SEVEN_PATTERN_LEVEL,
                [delivered](std::shared_ptr<game::LevelData> data) { *delivered = std::move(data); }, false),
            manager);
        // Loading is a sequence that moves on as the engine steps, so the frames are run here by
        // hand until it ends or the cap is met.
        for (int i = 0; i < MAX_FRAMES && loading.IsRunning(); ++i) engine.Step(FRAME);
        level = *delivered;
        if (!level) return false;
        auto* generator =
            engine.activeScene()->CreateObject("LevelGenerator")->AddComponent<game::LevelGenerator>();
        generator->SpawnLevel(level);
        // A level of another size also counts as a failure, so the figures can't silently come to
        // describe different content.
        return level->patternCount == 7;
    }
};

void BM_LoadAndSpawnSevenPatternLevel(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        // A new world in each iteration keeps one load from reusing another's assets. Its
        // construction and destruction lie inside the loop, so their time is measured too.
        LevelWorld world;
        if (!world.LoadAndSpawn()) {
            state.SkipWithError("the seven-pattern level did not load");
            // Leaving only the loop still lets the log's echo be switched back on below.
            break;
        }
        benchmark::DoNotOptimize(world.level->patterns.data());
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_LoadAndSpawnSevenPatternLevel)->Unit(benchmark::kMillisecond);

void BM_StreamingStepOverSevenPatterns(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // Built once before the loop, so neither loading nor spawning is part of the measured step.
    LevelWorld world;
    if (!world.LoadAndSpawn()) {
        state.SkipWithError("the seven-pattern level did not load");
        return;
    }
    const game::Level* level = world.manager->currentLevel.get();
    if (!level) return;
    float length = level->length;
    float time = 0.0f;
    for (auto _ : state) {
        time += 0.5f;
        // Level time moves by half a unit and starts over once past the end. With a length of 10
        // it reaches 10.0, then 10.5 becomes 0, so 21 positions repeat.
        if (time > length) time = 0.0f;
        world.manager->UpdateCurrentPattern(world.manager->GetPathPositionAtLevelTime(time));
        world.manager->RefreshPatternVisibility(time);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_StreamingStepOverSevenPatterns);

}  // namespace

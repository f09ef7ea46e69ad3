// Thirty humanoid enemies from the shipped template (every part, the full rig) standing on
// a floor during play, scanning for the player as enemies do, and the same thirty scanning
// for each other with the overlap query as the player's detector does: one physics step
// and one frame, timed per pawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/reflect/content_problems.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"

namespace {

constexpr int PAWNS = 30;
constexpr int PAWN_LAYER = 8;
// Six columns and five rows centred on the origin: x runs from -7.5 to 7.5 and z from -6 to 6.
constexpr float SPACING = 3.0f;

void BM_HumanoidEnemiesStep(benchmark::State& state) {
    // With 0 the detectors keep the target type they have after the record is applied; with 1 they
    // are switched to look for enemies, which makes the thirty pawns each other's targets.
    const bool scanOverlaps = state.range(0) != 0;
    engine::Log::SetEcho(false);
    game::AssetManager::ResetStatics();
    {
        engine::Engine engine;
        engine::ContentCatalogue catalogue;
        engine::AssetStore store(catalogue);
        engine::ContentProblems problems;
        auto location = catalogue.Locate("RangedSoldier");
        std::shared_ptr<engine::Object> loaded = location ? store.Load(*location, problems) : nullptr;
        // The cast gives null for a record that wasn't found, didn't load or is of another type,
        // so the one check below covers all three. The raw pointer borrows from the shared one
        // above, which keeps the record alive through the whole run.
        auto* record = dynamic_cast<game::PawnData*>(loaded.get());
        if (!record || !record->prefab) {
            state.SkipWithError("the RangedSoldier record or its template did not load");
            return;
        }
        auto* assets = engine.activeScene()->CreateObject("Assets")->AddComponent<game::AssetManager>();
        assets->layers.ground = engine::LayerMask(1);
        assets->layers.viewBlockers = engine::LayerMask(1);
        // Bit 8, a value of 256, keeps the pawns apart from the ground and the view blockers,
        // which share bit 0.
        assets->layers.pawns = engine::LayerMask(1 << PAWN_LAYER);
        engine.activeScene()->CreateObject("Game")->AddComponent<game::GameManager>()->gameState =
            game::GameState::Gameplay;
        engine.activeScene()->CreateObject("Player")->AddComponent<game::Player>();
        engine::SceneObject* floor = engine.activeScene()->CreateObject("Floor");
        // The box is 1 high and centred half a unit down, so its top lies at y = 0, where the
        // pawns are placed.
        floor->transform()->SetPosition(engine::Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(60, 1, 60));
        for (int i = 0; i < PAWNS; ++i) {
            // The column is the remainder and the row the whole quotient of i by 6: pawn 29 is in
            // column 5 and row 4, at x = 7.5 and z = 6.
            const engine::Vector3 at((i % 6) * SPACING - 7.5f, 0.0f, (i / 6) * SPACING - 6.0f);
            engine::SceneObject* copy = engine.Instantiate(record->prefab.get(), at, engine::math::Identity);
            game::Pawn* pawn = copy ? copy->GetComponent<game::Pawn>() : nullptr;
            // Each lookup passes a null on to the next, so a failed copy, a missing pawn and a
            // missing detector all end in the check below.
            game::PawnDetector* detector = pawn ? pawn->detector.get() : nullptr;
            if (!detector) {
                state.SkipWithError("the pawn template has no detector");
                return;
            }
            pawn->ApplyData(record);
            // Set after the record is applied, so that nothing in its data can replace this
            // choice.
            if (scanOverlaps) detector->targetType = game::PawnDetector::DetectorType::Enemies;
        }
        const float step = engine::Time::fixedDeltaTime();
        // Ten untimed steps keep the landing and the first contacts out of the figures.
        for (int i = 0; i < 10; ++i) engine.Step(step);  // settle on the floor
        for (auto _ : state) engine.Step(step);
        // Seconds for one pawn in one step, by inverting the rate: a step of 600 microseconds
        // shows as 20 microseconds, since it is shared among 30 pawns.
        state.counters["per_pawn_step"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * PAWNS,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    game::AssetManager::ResetStatics();
    // The player went with the engine at the end of the block above, so the pointer to it mustn't
    // reach the next run, which builds its own.
    game::Player::I = nullptr;
    engine::Log::SetEcho(true);
}
// Registers two runs, labelled overlapScans:0 and overlapScans:1; the difference between them
// shows what the overlap scans cost.
BENCHMARK(BM_HumanoidEnemiesStep)->ArgName("overlapScans")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

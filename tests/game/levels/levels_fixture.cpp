#include "levels_fixture.hpp"

#include "engine/sdk/quorv_kit.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/device_info.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/loading_progress.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_generator.hpp"

namespace testing_support {

using nlohmann::json;

void LevelsTest::SetUp() {
    EngineTest::SetUp();
    ResetStatics();
}

void LevelsTest::TearDown() {
    ResetStatics();
    EngineTest::TearDown();
}

void LevelsTest::ResetStatics() {
    game::Save::ResetStatics();
    game::EventManager::ResetStatics();
    game::DeviceInfo::ResetStatics();
    game::AssetManager::ResetStatics();
    game::LevelManager::ResetStatics();
    game::EnvironmentManager::ResetStatics();
    game::LoadingProgress::ResetStatics();
}

void LevelsTest::SetRemoteValues(const json& values) {
    engine::QuorvKit& sdk = engine_->GetSystem<engine::QuorvKit>();
    engine::SdkScript script;
    script.initializationDelay = 0.0;
    sdk.SetScript(script);
    engine::RemoteConfig config;
    ASSERT_TRUE(config.LoadText(values.dump()));
    sdk.SetRemoteConfig(std::move(config));
}

void LevelsTest::AddRecord(const std::string& address, const std::string& type, const json& fields) {
    loader().catalogue().AddMemory(address, "Record", json{{"type", type}, {"fields", fields}}.dump());
}

void LevelsTest::AddTemplate(const std::string& address, const json& object) {
    loader().catalogue().AddMemory(address, "Template", object.dump());
}

void LevelsTest::AddPattern(const std::string& name, game::PatternType type, const PatternShape& shape) {
    AddRecord(name, "PatternData", {{"type", static_cast<int>(type)}});
    AddTemplate(name + "Pattern", PatternTemplate(shape));
}

json LevelsTest::PatternTemplate(const PatternShape& shape) {
    json anchors = json::array();
    for (const engine::Vector3& anchor : shape.anchors) anchors.push_back({anchor.x, anchor.y, anchor.z});
    json fields = {{"path", "Path"}, {"content", "Content"}};
    json children = json::array({
        {{"name", "Path"},
         {"components",
          {{{"type", "SplinePath"},
            {"fields", {{"bezierPath", {{"controlMode", 3}, {"anchors", anchors}}}}}}}}},
        {{"name", "Content"}},
    });
    if (shape.hasCheckpoint) {
        fields["checkpoint"] = "Checkpoint";
        fields["spawnPoint"] = "SpawnPoint";
        engine::Vector3 half = shape.end * 0.5f;
        children.push_back({{"name", "Checkpoint"}, {"components", {{{"type", "Checkpoint"}}}}});
        children.push_back({{"name", "SpawnPoint"}, {"transform", {{"position", {half.x, half.y, half.z}}}}});
    }
    if (shape.hasEndPoint) {
        fields["endPoint"] = "EndPoint";
        children.push_back({{"name", "EndPoint"},
                            {"transform",
                             {{"position", {shape.end.x, shape.end.y, shape.end.z}},
                              {"rotation", {shape.endEuler.x, shape.endEuler.y, shape.endEuler.z}}}}});
    }
    return {{"components", {{{"type", "Pattern"}, {"fields", fields}}}}, {"children", children}};
}

game::LevelManager& LevelsTest::CreateLevelManager() {
    return *Create("LevelManager")->AddComponent<game::LevelManager>();
}

game::LevelManager& LevelsTest::RecreateLevelManager() {
    if (game::LevelManager* manager = game::LevelManager::I) {
        // The reload takes the spawned level too: a level left in the scene rolls its loose props
        // into the next one's, which lies in the same place.
        if (game::Level* level = manager->currentLevel.get()) engine::DestroyImmediate(level->gameObject());
        engine::DestroyImmediate(manager->gameObject());
    }
    return CreateLevelManager();
}

void LevelsTest::RunToEnd(engine::Component& host, engine::Sequence sequence, int limit) {
    engine::SequenceHandle handle = host.StartSequence(std::move(sequence), &host);
    for (int i = 0; i < limit && handle.IsRunning(); ++i) Frames(1);
    ASSERT_FALSE(handle.IsRunning()) << "the sequence did not end";
}

std::shared_ptr<game::LevelData> LevelsTest::LoadLevel(int levelIndex, bool updateProgressBar) {
    game::LevelManager* manager = game::LevelManager::I ? game::LevelManager::I : &CreateLevelManager();
    auto delivered = std::make_shared<std::shared_ptr<game::LevelData>>();
    RunToEnd(*manager,
             manager->LoadLevel(
                 levelIndex,
                 [delivered](std::shared_ptr<game::LevelData> level) { *delivered = std::move(level); },
                 updateProgressBar));
    return *delivered;
}

std::shared_ptr<game::LevelData> LevelsTest::LoadAndSpawn(int levelIndex) {
    std::shared_ptr<game::LevelData> level = LoadLevel(levelIndex);
    if (!level) return nullptr;
    game::LevelGenerator* generator = game::LevelGenerator::I
                                          ? game::LevelGenerator::I
                                          : Create("LevelGenerator")->AddComponent<game::LevelGenerator>();
    generator->SpawnLevel(level);
    return level;
}

std::shared_ptr<game::LevelData> LevelsTest::SpawnManual(const std::string& patterns) {
    SetRemoteValues(
        {{"progressionManualLevels", json{{"manualLevels", {{{"i", "m"}, {"p", patterns}}}}}.dump()},
         {"progressionManualProgression", R"({"manualLevelProgression": [{"n": 1, "i": "m"}]})"}});
    RecreateLevelManager();
    return LoadAndSpawn(0);
}

}  // namespace testing_support

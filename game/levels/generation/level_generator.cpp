#include "game/levels/generation/level_generator.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEVEL_GENERATOR_REGISTERED =
    engine::ComponentTypes::Register<LevelGenerator>("LevelGenerator");
}  // namespace

void LevelGenerator::SpawnLevel(std::shared_ptr<LevelData> levelData) {
    if (!levelData) {
        engine::Log::Error("Level Data you are trying to spawn is null!", this);
        return;
    }
    if (levelData->patternCount <= 0) {
        engine::Log::Error("Level Data you are trying to spawn has no patterns!", this);
        return;
    }
    LevelManager::previousLevelData = LevelManager::currentLevelData;

    engine::SceneObject* root = engine::Engine::Current().activeScene()->CreateObject(levelData->name);
    Level* level = root->AddComponent<Level>();
    if (LevelManager::I) LevelManager::I->currentLevel = level;
    LevelManager::currentLevelData = levelData;
    level->data = levelData;

    engine::Vector3 position(0.0f);
    engine::Quaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
    levelData->patterns.clear();
    int count = std::min(levelData->patternCount, static_cast<int>(levelData->patternsToSpawn.size()));
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<Pattern>& source = levelData->patternsToSpawn[static_cast<std::size_t>(i)];
        if (!source) continue;
        if (Pattern* pattern = SpawnPattern(*source, position, rotation, *level))
            levelData->patterns.emplace_back(pattern);
    }
    levelData->patternCount = static_cast<int>(levelData->patterns.size());
    SetupLevel(*level);

    Save::GameSaveData& progress = Save::gameData();
    const int checkpoints = static_cast<int>(level->checkpoints.size());
    if (checkpoints < progress.currentCheckpoint) {
        engine::Log::Warning(
            engine::Log::Format("The saved checkpoint {0} is beyond the {1} checkpoints of {2}; the level "
                                "starts from its beginning",
                                progress.currentCheckpoint, checkpoints, levelData->name));
        progress.DropCurrentCheckpoint();
    }
}

Pattern* LevelGenerator::SpawnPattern(const Pattern& patternTemplate, engine::Vector3& position,
                                      engine::Quaternion& rotation, Level& level) {
    engine::SceneObject* instance =
        engine::Instantiate(patternTemplate.gameObject(), position, rotation, level.transform());
    Pattern* pattern = instance ? instance->GetComponent<Pattern>() : nullptr;
    if (!pattern) return nullptr;
    if (!pattern->endPoint) {
        engine::Log::Error("Pattern " + instance->name() + " contains no EndPoint", this);
        engine::DestroyImmediate(instance);
        return nullptr;
    }
    position = pattern->endPoint->position();
    rotation = pattern->endPoint->rotation();
    return pattern;
}

void LevelGenerator::SetupLevel(Level& level) {
    if (!level.data) return;
    Pattern* previous = nullptr;
    int index = 0;
    for (const engine::Ref<Pattern>& pattern : level.data->patterns) {
        if (!pattern) continue;
        pattern->Setup(level, index++, previous);
        previous = pattern.get();
    }
    level.SetupLootCrateSpawners();
}

}  // namespace game

// The running part of LevelManager: the current pattern, which patterns are shown, positions
// along the level path, the release of the previous level and the collected money.
#include <algorithm>

#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

const std::vector<engine::Ref<Pattern>>* LevelManager::Patterns() const {
    if (!currentLevel || !currentLevel->data) return nullptr;
    return &currentLevel->data->patterns;
}

namespace {
// The player of a level resumed at a checkpoint passes the patterns before it while the level
// loads: those chunks are not played, and the level's start reports the one it starts in.
// A level without a game manager (built on its own) reports every move.
bool ReportsChunks() {
    const GameManager* manager = GameManager::I;
    return !manager ||
           (manager->gameState != GameState::MainMenu && manager->gameState != GameState::MainMenuIntro);
}
}  // namespace

void LevelManager::SetCurrentPattern(Pattern& pattern) {
    if (currentPattern.get() == &pattern) return;
    currentPattern = &pattern;
    currentPatternChanged(pattern);
}

void LevelManager::UpdateCurrentPattern(const engine::Vector3& playerPosition) {
    Pattern* current = currentPattern.get();
    if (!current || !current->endPoint) return;
    const engine::Transform& end = *current->endPoint;
    if (glm::dot(end.forward(), playerPosition - end.position()) > 0.0f) {
        Pattern* next = current->nextPattern.get();
        if (!next) return;
        SetCurrentPattern(*next);
        if (!ReportsChunks()) return;
        auto& sdk = engine::Engine::Current().GetSystem<engine::QuorvKit>();
        sdk.trackChunkCompleted();
        sdk.trackChunkStarted(next->data ? next->data->name() : std::string(), next->patternIndex + 1);
        return;
    }
    const engine::Transform& start = *current->transform();
    if (glm::dot(start.forward(), playerPosition - start.position()) < 0.0f && current->previousPattern)
        SetCurrentPattern(*current->previousPattern);
}

const IPatternPath* LevelManager::CurrentPatternPath() const {
    return currentPattern.get();
}

void LevelManager::RefreshPatternVisibility(float playerLevelTime) {
    const std::vector<engine::Ref<Pattern>>* patterns = Patterns();
    if (!patterns || !currentPattern) return;
    int current = currentPattern->patternIndex;
    int count = std::min(currentLevel->data->patternCount, static_cast<int>(patterns->size()));
    for (int i = current + 1; i < count; ++i) {
        if (Pattern* pattern = (*patterns)[static_cast<std::size_t>(i)].get())
            pattern->Toggle(pattern->pathStartTime <= playerLevelTime + visibilityInFront);
    }
    for (int i = std::min(current, count) - 1; i >= 0; --i) {
        if (Pattern* pattern = (*patterns)[static_cast<std::size_t>(i)].get())
            pattern->Toggle(pattern->pathEndTime > playerLevelTime - visibilityBehind);
    }
}

void LevelManager::ResumeAtPattern(Pattern& pattern) {
    currentPattern = &pattern;
    // The refreshes leave the current pattern as it is, and those before may have hidden it.
    pattern.Toggle(true);
}

engine::Vector3 LevelManager::GetPathPositionAtLevelTime(float levelTime) const {
    const std::vector<engine::Ref<Pattern>>* patterns = Patterns();
    if (!patterns || patterns->empty()) return engine::Vector3(0.0f);
    if (levelTime <= 0.0f) {
        const Pattern* first = patterns->front().get();
        return first ? first->transform()->position() : engine::Vector3(0.0f);
    }
    if (levelTime >= currentLevel->length) {
        const Pattern* last = patterns->back().get();
        return last && last->endPoint ? last->endPoint->position() : engine::Vector3(0.0f);
    }
    for (const engine::Ref<Pattern>& pattern : *patterns) {
        if (pattern && pattern->pathStartTime <= levelTime && levelTime < pattern->pathEndTime)
            return pattern->GetPathPoint(pattern->GetPatternTime(levelTime));
    }
    return engine::Vector3(0.0f);
}

engine::Vector3 LevelManager::GetClosestPathPosition(const engine::Vector3& worldPosition) const {
    const std::vector<engine::Ref<Pattern>>* patterns = Patterns();
    if (!patterns || patterns->empty() || !patterns->front()) return engine::Vector3(0.0f);
    const Pattern* pattern = patterns->front().get();
    float time = pattern->GetClosestPatternTime(worldPosition);
    while (time >= 1.0f && pattern->nextPattern) {
        pattern = pattern->nextPattern.get();
        time = pattern->GetClosestPatternTime(worldPosition);
    }
    return pattern->GetClosestPathPoint(worldPosition);
}

void LevelManager::UnloadPreviousLevel() {
    if (!previousLevelData || previousLevelData == currentLevelData) return;
    const std::vector<std::shared_ptr<PatternData>> none;
    const auto& current = currentLevelData ? currentLevelData->patternDatas : none;
    bool currentIsRandom = currentLevelData && currentLevelData->levelType == LevelType::Random;
    for (const std::shared_ptr<PatternData>& record : previousLevelData->patternDatas) {
        if (!record || std::find(current.begin(), current.end(), record) != current.end()) continue;
        AssetManager::UnloadAsset(record->name() + "Pattern", false);
        if (!currentIsRandom) AssetManager::UnloadAsset(record->name(), false);
    }
    // The previous level is never spawned again; its hold on the templates goes too.
    previousLevelData->patternsToSpawn.clear();
}

void LevelManager::AddCollectedMoney(int amount) {
    moneyCollected += amount;
    EventManager::refreshCurrencyEvent().Invoke();
}

int LevelManager::GetLevelMoney() const {
    return Save::gameData().levelMoney + moneyCollected;
}

}  // namespace game

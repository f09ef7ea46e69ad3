#include "game/levels/generation/level_manager.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/levels/encounters/level_complete_helicopter.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/presentation/camera/camera_sources.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEVEL_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<LevelManager>("LevelManager");

bool Resolves(std::string_view address, bool logError) {
    return AssetManager::AssetAddressToLocation(address, logError) != nullptr;
}
}  // namespace

void LevelManager::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("fallbackPatternAddress", fallbackPatternAddress);
    f("fallbackRandomLevelSequence", fallbackRandomLevelSequence);
    f("visibilityInFront", visibilityInFront);
    f("visibilityBehind", visibilityBehind);
}

void LevelManager::Awake() {
    if (!TakeInstance()) return;
    CameraSources::SetLevelView(this);
    ILevelService::SetCurrent(this);
    ParseLevelsData();
}

void LevelManager::OnDestroy() {
    CameraSources::ClearLevelView(this);
    ILevelService::ClearCurrent(this);
    SceneService::OnDestroy();
}

void LevelManager::ResetStatics() {
    CameraSources::ClearLevelView(I);
    ILevelService::ClearCurrent(I);
    I = nullptr;
    currentLevelData.reset();
    previousLevelData.reset();
    previousRandomLevel.reset();
    previousRandomLevelGeneration_ = -1;
    previousRandomLevelIndex_ = 0;
}

void LevelManager::ParseLevelsData() {
    const QuorvKitGameConfig& config = GameConfig();
    manualLevels = ManualLevels::Parse(
        GameDebugger::OverrideText(&GameDebugger::manualLevelsJSON, config.progressionManualLevels));
    manualLevelProgression = ManualLevelProgression::Parse(GameDebugger::OverrideText(
        &GameDebugger::manualLevelProgressionJSON, config.progressionManualProgression));
    randomLevels = RandomLevels::Parse(
        GameDebugger::OverrideText(&GameDebugger::randomLevelsJSON, config.progressionRandomLevels));
    patternWeights = PatternWeights::Parse(
        GameDebugger::OverrideText(&GameDebugger::patternWeightsJSON, config.progressionPatternWeights));
    randomLevelSequences = GameDebugger::OverrideText(&GameDebugger::randomLevelSequences,
                                                      config.progressionRandomLevelSequences);
    randomLevelUniquePatterns = GameDebugger::OverrideWholeNumber(
        &GameDebugger::randomLevelUniquePatterns, config.progressionRandomLevelUniquePatterns);
    tablesGeneration_ = ++lastTablesGeneration_;
}

const LevelManager::ManualLevel* LevelManager::GetManualLevel(
    int levelIndex, const std::optional<std::vector<ManualLevel>>& manualLevels,
    const std::optional<std::vector<ManualLevelProgressionData>>& progression) {
    if (!manualLevels) {
        engine::Log::Error("Manual Levels data is null");
        return nullptr;
    }
    if (!progression) {
        engine::Log::Error("Manual Level Progression data is null");
        return nullptr;
    }
    long long levelNumber = static_cast<long long>(levelIndex) + 1;
    auto entry = std::find_if(progression->begin(), progression->end(),
                              [&](const ManualLevelProgressionData& data) { return data.n == levelNumber; });
    if (entry == progression->end() || entry->i.empty()) return nullptr;
    auto level = std::find_if(manualLevels->begin(), manualLevels->end(),
                              [&](const ManualLevel& manual) { return manual.i == entry->i; });
    return level == manualLevels->end() ? nullptr : &*level;
}

const LevelManager::RandomLevel* LevelManager::GetRandomLevel(
    int levelIndex, const std::optional<std::vector<RandomLevel>>& randomLevels) {
    if (!randomLevels) {
        engine::Log::Error("Random Levels data is null");
        return nullptr;
    }
    if (randomLevels->empty()) return nullptr;
    long long sum = 0;
    for (const RandomLevel& level : *randomLevels) sum += level.r;
    long long k = levelIndex;
    if (sum != 0) k = ((k % sum) + sum) % sum;
    long long total = 0;
    for (const RandomLevel& level : *randomLevels) {
        total += level.r;
        if (k < total) return &level;
    }
    return nullptr;
}

std::vector<std::string> LevelManager::ParseManualLevel(const ManualLevel& manualLevel) {
    std::vector<std::string> addresses;
    for (std::string_view piece : StringExt::Split(manualLevel.p, ';')) {
        if (!piece.empty() && Resolves(piece, true)) {
            addresses.emplace_back(piece);
        } else if (I) {
            engine::Log::Error("Using fallback pattern data (" + I->fallbackPatternAddress +
                               ") as pattern data (" + std::string(piece) + ") was not found");
            addresses.push_back(I->fallbackPatternAddress);
        } else {
            engine::Log::Error("Pattern data (" + std::string(piece) + ") was not found");
        }
    }
    return addresses;
}

std::vector<std::string> LevelManager::ParseRandomLevel(const RandomLevel& randomLevel) {
    std::vector<std::string> addresses;
    for (std::string_view piece : StringExt::Split(randomLevel.p, ';')) {
        if (piece.empty()) continue;
        if (Resolves(piece, true)) {
            addresses.emplace_back(piece);
        } else {
            engine::Log::Error("Pattern data (" + std::string(piece) + ") was not found");
        }
    }
    if (addresses.empty()) {
        std::string fallback = I ? I->fallbackPatternAddress : std::string();
        engine::Log::Error("Using fallback pattern data (" + fallback +
                           ") as no other pattern data was not found");
        addresses.push_back(fallback);
    }
    return addresses;
}

std::vector<std::string> LevelManager::ParseLevelString(std::string_view levelString) {
    std::vector<std::string> addresses;
    for (std::string_view piece : StringExt::Split(levelString, ';')) {
        if (!piece.empty() && Resolves(piece, true)) {
            addresses.emplace_back(piece);
        } else {
            engine::Log::Error("Pattern data (" + std::string(piece) + ") was not found");
        }
    }
    return addresses;
}

float LevelManager::GetPatternWeight(std::string_view patternName,
                                     const std::optional<std::vector<PatternWeightData>>& patternWeights) {
    if (!patternWeights) return 1.0f;
    for (const PatternWeightData& entry : *patternWeights) {
        if (entry.p.find(patternName) != std::string::npos) return std::max(1.0f, entry.w);
    }
    return 1.0f;
}

std::string LevelManager::GetRandomLevelSequence(int levelIndex, std::string_view randomLevelSequences) {
    std::vector<std::string_view> pieces;
    if (!randomLevelSequences.empty()) pieces = StringExt::Split(randomLevelSequences, ';');
    if (pieces.empty()) return I ? I->fallbackRandomLevelSequence : std::string();
    long long count = static_cast<long long>(pieces.size());
    long long at = ((static_cast<long long>(levelIndex) % count) + count) % count;
    return std::string(pieces[static_cast<std::size_t>(at)]);
}

std::vector<std::string> LevelManager::ValidatePatterns(const std::vector<std::string>& patternNames) {
    std::vector<std::string> unresolved;
    for (const std::string& name : patternNames) {
        if (name.empty() || Resolves(name, false)) continue;
        if (std::find(unresolved.begin(), unresolved.end(), name) == unresolved.end())
            unresolved.push_back(name);
    }
    return unresolved;
}

std::span<const engine::Ref<VirtualCamera>> LevelManager::LevelCompleteCameras() const {
    const std::vector<engine::Ref<Pattern>>* patterns = Patterns();
    const Pattern* last = patterns && !patterns->empty() ? patterns->back().get() : nullptr;
    if (!last) return {};
    return last->levelCompleteCameras;
}

std::optional<engine::Vector3> LevelManager::HelicopterPivotPoint() const {
    const Level* level = currentLevel.get();
    const LevelCompleteHelicopter* helicopter = level ? level->levelCompleteHelicopter.get() : nullptr;
    const engine::Transform* pivot = helicopter ? helicopter->HeliPivotTransform() : nullptr;
    if (!pivot) return std::nullopt;
    return pivot->position();
}

}  // namespace game

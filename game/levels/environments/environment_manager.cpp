#include "game/levels/environments/environment_manager.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/prop_skin_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/loading_progress.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/levels/environments/prop.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/generation/remote_table.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ENVIRONMENT_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<EnvironmentManager>("EnvironmentManager");
[[maybe_unused]] const bool APPLY_STEP = [] {
    EnvironmentData::applyToLevel = &EnvironmentManager::ApplyToLevel;
    return true;
}();

constexpr float PROP_SKINS_PROGRESS = 0.2f;

const std::vector<engine::Ref<Pattern>>* CurrentPatterns() {
    if (!LevelManager::I || !LevelManager::I->currentLevel || !LevelManager::I->currentLevel->data)
        return nullptr;
    return &LevelManager::I->currentLevel->data->patterns;
}
}  // namespace

void EnvironmentManager::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("logMissingPropSkins", logMissingPropSkins);
}

void EnvironmentManager::Awake() {
    if (TakeInstance()) ParseEnvironmentData();
}

PawnGang EnvironmentManager::CurrentGang() {
    const EnvironmentData* environment = I ? I->levelCurrentEnvironmentData : nullptr;
    return environment ? environment->gang : PawnGang::Default;
}

void EnvironmentManager::ResetStatics() {
    I = nullptr;
    currentEnvironmentData.Reset();
    previousEnvironmentData.Reset();
    currentLevelPropSkinKeys.clear();
    previousLevelPropSkinKeys.clear();
}

EnvironmentData* EnvironmentManager::EnvironmentOf(std::string_view key, bool allowDesigner) const {
    if (allowDesigner && GameDebugger::I && GameDebugger::I->environment)
        return GameDebugger::I->environment.get();
    return AssetManager::I ? AssetManager::I->GetEnvironment(key) : nullptr;
}

void EnvironmentManager::ParseEnvironmentData() {
    const std::string& text =
        GameDebugger::OverrideText(&GameDebugger::environmentSequenceJSON, GameConfig().environmentSequence);
    environmentSequence = RemoteTable::ParseArray<EnvironmentSequenceData>(
        text, "environmentSequence", "the environment sequence",
        [](const nlohmann::json& entry, EnvironmentSequenceData& data) {
            RemoteTable::Read(entry, "l", data.l);
            RemoteTable::Read(entry, "k", data.k);
        });
    auto fallBack = [this] {
        levelCurrentEnvironmentData = EnvironmentOf(DEFAULT_ENVIRONMENT, true);
        levelNextEnvironmentData = levelCurrentEnvironmentData;
        levelCurrentEnvironmentStart = 0;
        levelCurrentEnvironmentLength = 0;
    };
    if (!environmentSequence || environmentSequence->empty()) {
        fallBack();
        return;
    }

    const std::vector<EnvironmentSequenceData>& entries = *environmentSequence;
    long long levelNumber = static_cast<long long>(Save::gameData().currentLevel) + 1;
    long long sum = 0;
    long long start = 0;
    long long passStart = 0;
    std::size_t count = entries.size();
    for (std::size_t k = 0;; ++k) {
        // A whole pass that does not raise the sum never reaches the level: the walk ends.
        if (k > 0 && k % count == 0) {
            if (sum <= passStart) {
                engine::Log::Error(engine::Log::Format(
                    "The environment sequence never reaches level {0}; the default environment is used",
                    levelNumber));
                fallBack();
                return;
            }
            passStart = sum;
        }
        const EnvironmentSequenceData& entry = entries[k % count];
        sum += entry.l;
        if (sum >= levelNumber) {
            levelCurrentEnvironmentData = EnvironmentOf(entry.k, true);
            levelCurrentEnvironmentLength = entry.l;
            levelCurrentEnvironmentStart = static_cast<int>(start);
            levelNextEnvironmentData = EnvironmentOf(entries[(k + 1) % count].k, false);
            return;
        }
        start = sum;
    }
}

engine::Sequence EnvironmentManager::LoadCurrentLevelPropSkins(EnvironmentData* environmentData,
                                                               bool updateProgressBar) {
    const std::vector<engine::Ref<Pattern>>* patterns = CurrentPatterns();
    if (!patterns) {
        engine::Log::Error("Current level has to be loaded before loading its prop skins", this);
        co_return;
    }
    previousLevelPropSkinKeys = std::move(currentLevelPropSkinKeys);
    currentLevelPropSkinKeys.clear();
    for (const engine::Ref<Pattern>& patternRef : *patterns) {
        Pattern* pattern = patternRef.get();
        if (!pattern) continue;
        bool missing = false;
        for (const engine::Ref<Prop>& prop : pattern->props) {
            if (!prop) {
                missing = true;
                continue;
            }
            if (std::find(currentLevelPropSkinKeys.begin(), currentLevelPropSkinKeys.end(), prop->key) ==
                currentLevelPropSkinKeys.end())
                currentLevelPropSkinKeys.push_back(prop->key);
        }
        if (missing) {
            const PatternData* record = pattern->data.get();
            engine::Log::Error("Null prop reference encountered, make sure to Force Setup pattern " +
                                   (record ? record->name() : pattern->name()),
                               pattern);
        }
    }

    std::vector<std::string> keys = currentLevelPropSkinKeys;
    std::string environmentKey = environmentData ? environmentData->key : std::string();
    float step = keys.empty() ? 0.0f : PROP_SKINS_PROGRESS / static_cast<float>(keys.size());
    for (const std::string& key : keys) {
        AssetManager::Location location = AssetManager::AssetAddressToLocation(environmentKey + key, false);
        if (!location)
            location = AssetManager::AssetAddressToLocation(std::string(DEFAULT_SKIN_PREFIX) + key, false);
        if (location) {
            // Made apart from the co_yield, whose temporaries this compiler does not destroy safely.
            engine::Sequence load = AssetManager::LoadAssetAsync<PropSkinData>(location, {});
            co_yield std::move(load);
        }
        if (updateProgressBar) LoadingProgress::Add(step);
    }
}

void EnvironmentManager::UnloadPreviousLevelPropSkins() {
    const EnvironmentData* previous = previousEnvironmentData.get();
    if (!LevelManager::currentLevelData || !LevelManager::previousLevelData || !previous) return;
    for (const std::string& key : previousLevelPropSkinKeys) {
        if (std::find(currentLevelPropSkinKeys.begin(), currentLevelPropSkinKeys.end(), key) !=
            currentLevelPropSkinKeys.end())
            continue;
        AssetManager::UnloadAsset(previous->key + key, false);
    }
}

void EnvironmentManager::ApplyToLevel(const EnvironmentData& environment) {
    previousEnvironmentData = currentEnvironmentData;
    currentEnvironmentData = &environment;
    const std::vector<engine::Ref<Pattern>>* patterns = CurrentPatterns();
    if (!patterns) return;
    for (const engine::Ref<Pattern>& pattern : *patterns) {
        if (pattern) pattern->SetPropSkins(environment);
    }
    for (const engine::Ref<Pattern>& pattern : *patterns) {
        if (pattern) pattern->Batch();
    }
}

}  // namespace game

// The loading part of LevelManager: which records make up the level, their loads and the
// generation of random levels.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/loading_progress.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/random_ext.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

namespace {
constexpr int DEBUG_PATTERN_REPEATS = 5;
constexpr float RECORDS_PROGRESS = 0.2f;
constexpr float TEMPLATES_PROGRESS = 0.6f;
constexpr std::string_view TEMPLATE_SUFFIX = "Pattern";

// The pattern types a letter of a sequence stands for; none for a letter outside the table.
std::vector<PatternType> TypesOfLetter(char letter) {
    switch (letter) {
        case 'Q':
            return {PatternType::ForwardStart};
        case 'E':
            return {PatternType::Forward};
        case 'W':
            return {PatternType::ForwardEnd};
        case 'T':
            return {PatternType::Transition};
        case 'N':
            return {PatternType::Intro};
        case 'b':
            return {PatternType::MiniBoss};
        case 'C':
            return {PatternType::Checkpoint};
        case 'B':
            return {PatternType::Boss};
        case 'H':
            return {PatternType::HoldGround};
        case 'M':
            return {PatternType::MissileChest};
        case 'w':
            return {PatternType::ForwardEndCorgi};
        default:
            return {};
    }
}

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

using Records = std::vector<std::shared_ptr<PatternData>>;

// A record of the list by weight; null when none can be picked.
std::shared_ptr<PatternData> PickByWeight(const Records& records) {
    int index =
        CollectionExt::GetRandomWeightedIndex(records, [](const auto& record) { return record->weight; });
    return index < 0 ? nullptr : records[static_cast<std::size_t>(index)];
}

// The pool grouped by type: the types in order of first appearance, each with its records
// in pool order, each record once.
std::vector<std::pair<PatternType, Records>> GroupByType(const Records& pool) {
    std::vector<std::pair<PatternType, Records>> groups;
    for (const auto& record : pool) {
        if (!record) continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == record->type; });
        if (group == groups.end()) group = groups.insert(groups.end(), {record->type, {}});
        CollectionExt::AddIfNotContains(group->second, record);
    }
    return groups;
}

// At most `count` records drawn by weight without replacement, in draw order.
Records DrawDistinct(Records candidates, int count) {
    Records drawn;
    while (static_cast<int>(drawn.size()) < count && !candidates.empty()) {
        int index = CollectionExt::GetRandomWeightedIndex(candidates,
                                                          [](const auto& record) { return record->weight; });
        if (index < 0) break;
        drawn.push_back(candidates[static_cast<std::size_t>(index)]);
        candidates.erase(candidates.begin() + index);
    }
    return drawn;
}

void Advance(bool updateProgressBar, float amount) {
    if (updateProgressBar) LoadingProgress::Add(amount);
}

// The records that keep the level's heading within the limit after their turn.
Records KeepingHeading(const Records& records, float heading, const LevelManager::PatternTurns& turns) {
    constexpr float TOLERANCE = 1.0f;  // degrees: the end points' authored angles are not exact
    Records kept;
    for (const auto& record : records) {
        auto turn = turns.find(record.get());
        float after = heading + (turn == turns.end() ? 0.0f : turn->second);
        if (std::abs(after) <= LevelManager::MAX_HEADING + TOLERANCE) kept.push_back(record);
    }
    return kept;
}

// The pool's templates, loaded to measure their turns, that the level does not use.
void ReleaseUnusedTemplates(const Records& pool, const LevelData* level) {
    for (const auto& record : pool) {
        if (!record) continue;
        if (level && std::find(level->patternDatas.begin(), level->patternDatas.end(), record) !=
                         level->patternDatas.end())
            continue;
        AssetManager::UnloadAsset(record->name() + std::string(TEMPLATE_SUFFIX), false);
    }
}
}  // namespace

// Nested sequences are made apart from their co_yield: temporaries of a co_yield expression
// are not destroyed safely by this compiler.
engine::Sequence LevelManager::LoadLevel(int levelIndex, LevelLoaded onLevelLoaded, bool updateProgressBar) {
    auto level = std::make_shared<LevelData>();
    level->levelIndex = levelIndex;
    int levelNumber = levelIndex + 1;
    std::vector<std::string> addresses;
    bool debugPattern = false;

    if (GameDebugger::I && GameDebugger::I->patternData) {
        const std::shared_ptr<PatternData>& record = GameDebugger::I->patternData.shared();
        for (int i = 0; i < DEBUG_PATTERN_REPEATS; ++i) level->patternDatas.push_back(record);
        level->name = engine::Log::Format("DebugLevel_{0} ({1})", record->name(), levelNumber);
        level->levelType = LevelType::Debug;
        debugPattern = true;
    } else if (GameDebugger::I && !GameDebugger::I->levelString.empty()) {
        addresses = ParseLevelString(GameDebugger::I->levelString);
        level->name = engine::Log::Format("DebugLevel_String ({0})", levelNumber);
        level->levelType = LevelType::Debug;
    } else if (const ManualLevel* manual = GetManualLevel(levelIndex, manualLevels, manualLevelProgression)) {
        addresses = ParseManualLevel(*manual);
        level->name = engine::Log::Format("ManualLevel_{0} ({1})", manual->i, levelNumber);
        level->levelType = LevelType::Manual;
    } else if (const RandomLevel* pool = GetRandomLevel(levelIndex, randomLevels)) {
        addresses = ParseRandomLevel(*pool);
        level->levelType = LevelType::Random;
        auto index = static_cast<std::size_t>(pool - randomLevels->data());
        bool samePool = previousRandomLevel && previousRandomLevelGeneration_ == tablesGeneration_ &&
                        previousRandomLevelIndex_ == index;
        if (previousRandomLevel && !samePool) {
            std::vector<std::string_view> kept = StringExt::Split(pool->p, ';');
            for (std::string_view address : StringExt::Split(previousRandomLevel->p, ';')) {
                if (std::find(kept.begin(), kept.end(), address) == kept.end())
                    AssetManager::UnloadAsset(address, false);
            }
        }
        previousRandomLevel = *pool;
        previousRandomLevelGeneration_ = tablesGeneration_;
        previousRandomLevelIndex_ = index;
    }

    if (!debugPattern) {
        if (addresses.empty()) co_return;
        engine::Sequence records = LoadRecords(level, std::move(addresses), updateProgressBar);
        co_yield std::move(records);
        if (level->levelType == LevelType::Random) {
            const Records pool = level->patternDatas;
            auto turns = std::make_shared<PatternTurns>();
            engine::Sequence measure = MeasureTurns(pool, turns);
            co_yield std::move(measure);
            level = GenerateRandomLevel(level, randomLevelSequences, randomLevelUniquePatterns, *turns);
            ReleaseUnusedTemplates(pool, level.get());
            if (!level) co_return;
        }
    }

    CollectionExt::RemoveNulls(level->patternDatas);
    level->patternCount = static_cast<int>(level->patternDatas.size());
    engine::Sequence templates = LoadTemplates(level, updateProgressBar);
    co_yield std::move(templates);
    if (onLevelLoaded) onLevelLoaded(level);
}

engine::Sequence LevelManager::LoadRecords(std::shared_ptr<LevelData> level,
                                           std::vector<std::string> addresses, bool updateProgressBar) {
    float step = RECORDS_PROGRESS / static_cast<float>(addresses.size());
    for (const std::string& address : addresses) {
        // Held apart from the sequence, which may be stopped before the load calls back.
        auto loaded = std::make_shared<std::shared_ptr<PatternData>>();
        engine::Sequence load = AssetManager::LoadAssetAsync<PatternData>(
            address, [loaded](std::shared_ptr<PatternData> record) { *loaded = std::move(record); });
        co_yield std::move(load);
        if (*loaded) {
            (*loaded)->weight = GetPatternWeight(address, patternWeights);
            level->patternDatas.push_back(std::move(*loaded));
        }
        Advance(updateProgressBar, step);
    }
}

engine::Sequence LevelManager::LoadTemplates(std::shared_ptr<LevelData> level, bool updateProgressBar) {
    float step =
        level->patternCount > 0 ? TEMPLATES_PROGRESS / static_cast<float>(level->patternCount) : 0.0f;
    Records kept;
    Records dropped;
    for (const std::shared_ptr<PatternData>& record : level->patternDatas) {
        auto loaded = std::make_shared<std::shared_ptr<engine::SceneObject>>();
        engine::Sequence load = AssetManager::LoadAssetAsync<engine::SceneObject>(
            record->name() + std::string(TEMPLATE_SUFFIX),
            [loaded](std::shared_ptr<engine::SceneObject> root) { *loaded = std::move(root); });
        co_yield std::move(load);
        std::shared_ptr<engine::SceneObject> root = std::move(*loaded);
        Pattern* pattern = root ? root->GetComponent<Pattern>() : nullptr;
        if (pattern) {
            pattern->data = record;
            level->patternsToSpawn.push_back(std::shared_ptr<Pattern>(root, pattern));
            kept.push_back(record);
        } else {
            CollectionExt::AddIfNotContains(dropped, record);
        }
        Advance(updateProgressBar, step);
    }
    // A record without a template is left out, so that every counted pattern is spawned; its
    // loads are released here, since the release of this level walks only what it holds.
    for (const std::shared_ptr<PatternData>& record : dropped) {
        AssetManager::UnloadAsset(record->name() + std::string(TEMPLATE_SUFFIX), false);
        AssetManager::UnloadAsset(record->name(), false);
    }
    level->patternDatas = std::move(kept);
    level->patternCount = static_cast<int>(level->patternDatas.size());
    for (const std::shared_ptr<PatternData>& record : dropped) {
        engine::Log::Error(engine::Log::Format(
            "Pattern data ({0}) has no pattern template and was left out of {1}, which now has {2} patterns",
            record->name(), level->name, level->patternCount));
    }
}

engine::Sequence LevelManager::MeasureTurns(Records pool, std::shared_ptr<PatternTurns> turns) {
    // All at once, unlike the level's loads: the pool's order does not matter here.
    auto waiting = std::make_shared<int>(0);
    for (const std::shared_ptr<PatternData>& record : pool) {
        if (!record || turns->contains(record.get())) continue;
        const PatternData* key = record.get();
        (*turns)[key] = 0.0f;
        // A missing template is reported by the template loads if the record is drawn.
        AssetManager::Location location =
            AssetManager::AssetAddressToLocation(record->name() + std::string(TEMPLATE_SUFFIX), false);
        bool started = AssetManager::LoadAssetByLocation<engine::SceneObject>(
            location, [turns, waiting, key](std::shared_ptr<engine::SceneObject> root) {
                const Pattern* pattern = root ? root->GetComponent<Pattern>() : nullptr;
                if (pattern) (*turns)[key] = pattern->Turn();
                --*waiting;
            });
        if (started) ++*waiting;
    }
    while (*waiting > 0) co_yield nullptr;
}

std::shared_ptr<LevelData> LevelManager::GenerateRandomLevel(std::shared_ptr<LevelData> randomLevelData,
                                                             std::string_view randomLevelSequences,
                                                             int uniquePatterns, const PatternTurns& turns) {
    const RandomExt::SeededScope seeded(randomLevelData->levelIndex);
    std::vector<std::pair<PatternType, Records>> groups = GroupByType(randomLevelData->patternDatas);
    if (uniquePatterns > 0) {
        for (auto& group : groups) group.second = DrawDistinct(std::move(group.second), uniquePatterns);
    }
    auto recordsOf = [&](PatternType type) -> const Records* {
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == type; });
        return group == groups.end() || group->second.empty() ? nullptr : &group->second;
    };

    std::string untrimmed = GetRandomLevelSequence(randomLevelData->levelIndex, randomLevelSequences);
    std::string sequence(Trim(untrimmed));
    if (sequence.empty()) {
        engine::Log::Error("Cannot spawn random level with empty level sequence (" +
                           std::string(randomLevelSequences) + ")");
        return nullptr;
    }

    Records patterns;
    float heading = 0.0f;  // degrees from the level's first heading, to the right positive
    for (char letter : sequence) {
        std::vector<PatternType> types = TypesOfLetter(letter);
        if (types.empty()) {
            engine::Log::Warning(engine::Log::Format(
                "Pattern letter ({0}) stands for no pattern type and was skipped", std::string(1, letter)));
            continue;
        }
        PatternType type =
            types[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(types.size())))];
        const Records* candidates = recordsOf(type);
        if (!candidates) {
            engine::Log::Error(engine::Log::Format(
                "Pattern with such type not found ({0}), using fallback pattern type ({1})",
                PatternTypeName(type), PatternTypeName(PatternType::Forward)));
            candidates = recordsOf(PatternType::Forward);
        }
        if (!candidates) {
            engine::Log::Warning(engine::Log::Format(
                "Pattern letter ({0}) found no pattern of its type nor of the fallback type and was skipped",
                std::string(1, letter)));
            continue;
        }
        std::shared_ptr<PatternData> pick = PickByWeight(KeepingHeading(*candidates, heading, turns));
        if (!pick) {
            engine::Log::Warning(engine::Log::Format(
                "Pattern letter ({0}) found no pattern that keeps the path from turning back on itself and "
                "was skipped",
                std::string(1, letter)));
            continue;
        }
        if (auto turn = turns.find(pick.get()); turn != turns.end()) heading += turn->second;
        patterns.push_back(std::move(pick));
    }

    randomLevelData->name =
        engine::Log::Format("RandomLevel_{0} ({1})", sequence, randomLevelData->levelIndex + 1);
    randomLevelData->patternDatas = std::move(patterns);
    return randomLevelData;
}

std::vector<float> LevelManager::GetPatternWeights(
    const std::vector<std::shared_ptr<PatternData>>& patternDatas) {
    std::vector<float> weights;
    weights.reserve(patternDatas.size());
    for (const auto& record : patternDatas) weights.push_back(record ? record->weight : 0.0f);
    return weights;
}

}  // namespace game

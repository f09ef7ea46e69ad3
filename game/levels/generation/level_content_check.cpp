#include "game/levels/generation/level_content_check.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <vector>

#include "game/core/records/environment_data.hpp"
#include "game/core/records/pattern_data.hpp"
#include "game/core/services/content_check_loader.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/level_text_validation.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/generation/pattern_weights.hpp"
#include "game/levels/generation/remote_table.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

namespace {
constexpr std::string_view TEMPLATE_SUFFIX = "Pattern";

std::optional<PatternType> TypeOfLetter(char letter) {
    switch (letter) {
        case 'Q':
            return PatternType::ForwardStart;
        case 'E':
            return PatternType::Forward;
        case 'W':
            return PatternType::ForwardEnd;
        case 'T':
            return PatternType::Transition;
        case 'N':
            return PatternType::Intro;
        case 'b':
            return PatternType::MiniBoss;
        case 'C':
            return PatternType::Checkpoint;
        case 'B':
            return PatternType::Boss;
        case 'H':
            return PatternType::HoldGround;
        case 'M':
            return PatternType::MissileChest;
        case 'w':
            return PatternType::ForwardEndCorgi;
        default:
            return std::nullopt;
    }
}

std::vector<std::string> EnemyNames(std::string_view groupText) {
    std::vector<std::string> names;
    std::string name;
    for (char c : std::string(groupText) + ";") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            name += c;
        } else if (!name.empty()) {
            names.push_back(std::move(name));
            name.clear();
        }
    }
    return names;
}
}  // namespace

void CheckPatternTemplates(engine::ContentCatalogue& catalogue, engine::ContentProblems& problems) {
    ContentCheckLoader loader(catalogue);
    for (const auto& location : catalogue.All()) {
        if (location->kind == "Template") {
            if (const Pattern* pattern = loader.Load<Pattern>(location->address);
                pattern && !pattern->endPoint)
                problems.Add(location->id, "endPoint",
                             "a pattern template needs an end point where the next one begins");
        } else if (location->kind == "Record" && loader.Load<PatternData>(location->address)) {
            std::string templateAddress = location->address + std::string(TEMPLATE_SUFFIX);
            if (!loader.Load<Pattern>(templateAddress))
                problems.Add(location->id, "",
                             "the pattern record has no pattern template at " + templateAddress);
        }
    }
}

void CheckLevelTuning(engine::ContentCatalogue& catalogue, const engine::RemoteConfig& tuning,
                      const std::string& file, engine::ContentProblems& problems) {
    QuorvKitGameConfig config;
    config.Apply(tuning);
    ContentCheckLoader loader(catalogue);

    GameDebugger texts;
    texts.manualLevelsJSON = config.progressionManualLevels;
    texts.manualLevelProgressionJSON = config.progressionManualProgression;
    texts.randomLevelsJSON = config.progressionRandomLevels;
    auto unresolved = [&](const std::vector<std::string>& addresses) {
        std::vector<std::string> missing;
        for (const std::string& address : addresses) {
            if (address.empty() || loader.Load<PatternData>(address)) continue;
            if (std::find(missing.begin(), missing.end(), address) == missing.end())
                missing.push_back(address);
        }
        return missing;
    };
    if (!ValidateLevelTexts(texts, true, unresolved))
        problems.Add(file, "progression",
                     "the level texts fail the designer's level checks (the log lists why)");

    if (auto weights = PatternWeights::Parse(config.progressionPatternWeights)) {
        for (const PatternWeights::PatternWeightData& entry : *weights) {
            for (std::string_view name : StringExt::Split(entry.p, ';')) {
                if (!name.empty() && !loader.Load<PatternData>(name))
                    problems.Add(file, "progressionPatternWeights",
                                 "the pattern " + std::string(name) + " has a weight but no record");
            }
        }
    }

    LevelManager defaults;
    if (!loader.Load<PatternData>(defaults.fallbackPatternAddress))
        problems.Add(file, "", "the fallback pattern " + defaults.fallbackPatternAddress + " does not exist");

    std::vector<std::string> sequences;
    for (std::string_view sequence : StringExt::Split(config.progressionRandomLevelSequences, ';'))
        sequences.emplace_back(sequence);
    if (sequences.empty()) sequences.push_back(defaults.fallbackRandomLevelSequence);
    auto pools = RandomLevels::Parse(config.progressionRandomLevels);
    for (std::size_t i = 0; pools && i < pools->size(); ++i) {
        std::set<PatternType> types;
        for (std::string_view address : StringExt::Split((*pools)[i].p, ';')) {
            if (const PatternData* record = loader.Load<PatternData>(address)) types.insert(record->type);
        }
        for (const std::string& sequence : sequences) {
            for (char letter : sequence) {
                if (std::isspace(static_cast<unsigned char>(letter))) continue;
                std::optional<PatternType> type = TypeOfLetter(letter);
                std::string where = "randomLevels[" + std::to_string(i) + "]";
                if (!type) {
                    problems.Add(file, "progressionRandomLevelSequences",
                                 "the sequence " + sequence + " uses the letter " + std::string(1, letter) +
                                     ", which stands for no pattern type");
                } else if (!types.contains(*type)) {
                    problems.Add(file, where,
                                 "the pool has no " + PatternTypeName(*type) + " pattern for the letter " +
                                     std::string(1, letter) + " of the sequence " + sequence);
                }
            }
        }
    }

    std::set<std::string> names;
    std::optional<nlohmann::json> groups = RemoteTable::ParseText(config.enemyGroups, "the enemy groups");
    if (groups && groups->is_object() && groups->contains("enemyGroups")) {
        for (const char* key : {"firstEnemyGroups", "repeatingEnemyGroups"}) {
            const nlohmann::json& all = groups->at("enemyGroups");
            if (!all.is_object() || !all.contains(key) || !all.at(key).is_array()) continue;
            for (const nlohmann::json& group : all.at(key)) {
                std::string text;
                RemoteTable::Read(group, "e", text);
                for (std::string& name : EnemyNames(text)) names.insert(std::move(name));
            }
        }
    }
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            if (a != b && b.find(a) != std::string::npos)
                problems.Add(file, "enemyGroups",
                             "the enemy name " + a + " is part of " + b + ", so it matches both");
        }
    }

    std::set<std::string> environmentKeys;
    for (const auto& location : catalogue.All()) {
        if (location->kind != "Record") continue;
        if (const EnvironmentData* environment = loader.Load<EnvironmentData>(location->address))
            environmentKeys.insert(environment->key);
    }
    auto sequence = RemoteTable::ParseArrayText(config.environmentSequence, "environmentSequence",
                                                "the environment sequence");
    for (std::size_t i = 0; sequence && i < sequence->size(); ++i) {
        std::string key;
        RemoteTable::Read(sequence->at(i), "k", key);
        if (!environmentKeys.contains(key))
            problems.Add(file, "environmentSequence", "no environment has the key " + key);
    }
}

}  // namespace game

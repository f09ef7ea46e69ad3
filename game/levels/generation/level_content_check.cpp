#include "game/levels/generation/level_content_check.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/records/pattern_data.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/content_check_loader.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/level_text_validation.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/core/utilities/transform_edge.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/generation/pattern_weights.hpp"
#include "game/levels/generation/remote_table.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/levels/spawners/vehicle_spawner.hpp"
#include "game/levels/triggers/jump_zone.hpp"
#include "game/pawns/traversal/zipline.hpp"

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

// The path is walked in steps this long; a gap shorter than a stride is stepped over.
constexpr float GAP_STEP = 0.25f;
constexpr float GAP_STRIDE = 0.5f;
// What stands under a path point: a solid box whose footprint holds it, at most this far
// below it (a wall to climb holds it inside) and not wholly above it (a barrier to slide under).
constexpr float SUPPORT_DEPTH = 3.0f;
constexpr float SUPPORT_SLACK = 0.5f;
constexpr float FOOTPRINT_SLACK = 0.05f;
// A move crosses a gap when it starts no later than this after the gap's start and ends no
// earlier than this before its end.
constexpr float CROSSING_SLACK = 0.5f;

bool Supported(const std::vector<const engine::BoxCollider*>& solids, const engine::Vector3& point) {
    for (const engine::BoxCollider* box : solids) {
        const engine::Transform* at = box->transform();
        if (!at) continue;
        const engine::Vector3 local = at->InverseTransformPoint(point) - box->center();
        const engine::Vector3 half = box->size() * 0.5f;
        if (std::abs(local.x) <= half.x + FOOTPRINT_SLACK && std::abs(local.z) <= half.z + FOOTPRINT_SLACK &&
            local.y >= -half.y - SUPPORT_SLACK && local.y <= half.y + SUPPORT_DEPTH)
            return true;
    }
    return false;
}

// The stretches along the path, in metres from its start, with nothing under them.
std::vector<std::pair<float, float>> PathGaps(const engine::spline::VertexPath& path,
                                              const std::vector<const engine::BoxCollider*>& solids) {
    std::vector<std::pair<float, float>> gaps;
    float gapStart = -1.0f;  // none while negative
    for (float d = 0.0f;; d = std::min(d + GAP_STEP, path.length())) {
        const bool held = Supported(solids, path.GetPointAtDistance(d, engine::spline::EndOfPath::Stop));
        if (!held && gapStart < 0.0f) gapStart = d;
        if ((held || d >= path.length()) && gapStart >= 0.0f) {
            if (d - gapStart >= GAP_STRIDE) gaps.emplace_back(gapStart, d);
            gapStart = -1.0f;
        }
        if (d >= path.length()) break;
    }
    return gaps;
}

// The stretches, in metres along the path, that the pattern's jump zones and ziplines carry
// the runner over.
std::vector<std::pair<float, float>> Crossings(const engine::SceneObject& root,
                                               const engine::spline::VertexPath& path) {
    std::vector<std::pair<float, float>> crossings;
    auto along = [&](const engine::Vector3& point) { return path.GetClosestDistanceAlongPath(point); };
    auto middle = [](const TransformEdge& edge) -> std::optional<engine::Vector3> {
        const engine::Transform* left = edge.leftPoint.get();
        const engine::Transform* right = edge.rightPoint.get();
        if (!left || !right) return std::nullopt;
        return (left->position() + right->position()) * 0.5f;
    };
    for (const JumpZone* zone : root.GetComponentsInChildren<JumpZone>(true)) {
        const TransformEdge* startEdge = zone->startEdge.get();
        const TransformEdge* endEdge = zone->endEdge.get();
        if (!startEdge || !endEdge) continue;
        const auto from = middle(*startEdge);
        const auto to = middle(*endEdge);
        if (from && to) crossings.emplace_back(along(*from), along(*to));
    }
    for (const Zipline* zipline : root.GetComponentsInChildren<Zipline>(true)) {
        const engine::spline::SplinePath* rope = zipline->path.get();
        if (!rope || rope->path().NumPoints() < 2) continue;
        const engine::spline::VertexPath& course = rope->path();
        crossings.emplace_back(along(course.GetVertex(0)), along(course.GetVertex(course.NumPoints() - 1)));
    }
    return crossings;
}

void CheckPathGaps(const Pattern& pattern, const std::string& file, engine::ContentProblems& problems) {
    const engine::spline::SplinePath* spline = pattern.path.get();
    if (!spline) return;
    const engine::SceneObject* owner = pattern.gameObject();
    if (!owner) return;
    const engine::spline::VertexPath& path = spline->path();
    const engine::SceneObject& root = *owner;
    std::vector<const engine::BoxCollider*> solids;
    for (const engine::BoxCollider* box : root.GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (!box->isTrigger()) solids.push_back(box);
    }
    // A pattern of no solid pieces at all is a bare path whose ground lies elsewhere.
    if (solids.empty()) return;
    const auto crossings = Crossings(root, path);
    for (const auto& gap : PathGaps(path, solids)) {
        const float start = gap.first;
        const float end = gap.second;
        const bool crossed = std::any_of(crossings.begin(), crossings.end(), [&](const auto& crossing) {
            return crossing.first <= start + CROSSING_SLACK && crossing.second >= end - CROSSING_SLACK;
        });
        if (!crossed)
            problems.Add(
                file, "path",
                engine::Log::Format("the path has a gap from {0} m to {1} m along it that no jump zone "
                                    "or zipline crosses",
                                    std::lround(start), std::lround(end)));
    }
}

// Whether some enemy group names the record (a pool: one of its members, or it ignores them).
bool SomeGroupAllows(const std::vector<std::string>& groups, const PawnDataBase* record) {
    auto named = [&](const std::string& name) {
        return std::any_of(groups.begin(), groups.end(),
                           [&](const std::string& group) { return NamesRecord(group, name); });
    };
    if (const auto* pool = dynamic_cast<const PawnDataCollection*>(record)) {
        if (pool->ignoreAnyAvailability) return true;
        return std::any_of(pool->datas.begin(), pool->datas.end(),
                           [&](const auto& member) { return member && named(member->name()); });
    }
    return record && named(record->name());
}

void CheckSpawnersAllowed(ContentCheckLoader& loader, engine::ContentCatalogue& catalogue,
                          const std::vector<std::string>& groups, const std::string& file,
                          engine::ContentProblems& problems) {
    auto report = [&](const std::string& pattern, const engine::Component& spawner,
                      const PawnDataBase* record) {
        problems.Add(file, "enemyGroups",
                     "the spawner " + spawner.gameObject()->name() + " of the pattern " + pattern +
                         " spawns " + (record ? record->name() : std::string("nothing")) +
                         ", which no enemy group allows");
    };
    for (const auto& location : catalogue.All()) {
        if (location->kind != "Template") continue;
        const Pattern* pattern = loader.Load<Pattern>(location->address);
        if (!pattern) continue;
        const engine::SceneObject& root = *pattern->gameObject();
        for (const PawnSpawner* spawner : root.GetComponentsInChildren<PawnSpawner>(true)) {
            if (!SomeGroupAllows(groups, spawner->pawnData.get()))
                report(location->address, *spawner, spawner->pawnData.get());
        }
        for (const VehicleSpawner* spawner : root.GetComponentsInChildren<VehicleSpawner>(true)) {
            for (const VehicleSpawner::PawnSpawnData& rider : spawner->pawnSpawns) {
                if (!SomeGroupAllows(groups, rider.data.get()))
                    report(location->address, *spawner, rider.data.get());
            }
        }
    }
}
}  // namespace

void CheckPatternTemplates(engine::ContentCatalogue& catalogue, engine::ContentProblems& problems) {
    ContentCheckLoader loader(catalogue);
    for (const auto& location : catalogue.All()) {
        if (location->kind == "Template") {
            const Pattern* pattern = loader.Load<Pattern>(location->address);
            if (!pattern) continue;
            if (!pattern->endPoint)
                problems.Add(location->id, "endPoint",
                             "a pattern template needs an end point where the next one begins");
            CheckPathGaps(*pattern, location->id, problems);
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
    std::vector<std::string> groupTexts;
    std::optional<nlohmann::json> groups = RemoteTable::ParseText(config.enemyGroups, "the enemy groups");
    if (groups && groups->is_object() && groups->contains("enemyGroups")) {
        for (const char* key : {"firstEnemyGroups", "repeatingEnemyGroups"}) {
            const nlohmann::json& all = groups->at("enemyGroups");
            if (!all.is_object() || !all.contains(key) || !all.at(key).is_array()) continue;
            for (const nlohmann::json& group : all.at(key)) {
                std::string text;
                RemoteTable::Read(group, "e", text);
                for (std::string& name : EnemyNames(text)) names.insert(std::move(name));
                groupTexts.push_back(std::move(text));
            }
        }
    }
    // Without groups every level allows every enemy.
    if (!groupTexts.empty()) CheckSpawnersAllowed(loader, catalogue, groupTexts, file, problems);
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

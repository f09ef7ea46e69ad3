#pragma once
// The level service of the game scene: it reads the remote level tables once at creation,
// decides which pattern records make up a level and loads them with their templates, and,
// while the level runs, tracks the pattern the player is in, shows only the patterns near
// the player and answers positions along the level path. The cameras read the running level
// through it (ILevelView), set in CameraSources while it holds I, and the subsystems below the
// levels ask it as the ILevelService.
//
// Sources of a level, in order: the designer's test pattern, the designer's level string,
// the manual level for the level number, a generated level from a pool and a letter
// sequence. The level data of the current and the previous spawned level outlive the game
// scene, so that the next load can release what it no longer uses.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/level_data.hpp"
#include "game/core/services/i_level_service.hpp"
#include "game/core/services/scene_service.hpp"
#include "game/levels/generation/manual_level_progression.hpp"
#include "game/levels/generation/manual_levels.hpp"
#include "game/levels/generation/pattern_weights.hpp"
#include "game/levels/generation/random_levels.hpp"
#include "game/presentation/camera/i_level_view.hpp"

namespace game {

class Level;
class MissileChest;
class Pattern;
class PickupData;

class LevelManager final : public SceneService<LevelManager>, public ILevelView, public ILevelService {
  public:
    using ManualLevel = ManualLevels::ManualLevel;
    using ManualLevelProgressionData = ManualLevelProgression::ManualLevelProgressionData;
    using RandomLevel = RandomLevels::RandomLevel;
    using PatternWeightData = PatternWeights::PatternWeightData;
    using LevelLoaded = std::function<void(std::shared_ptr<LevelData>)>;

    // Authored.
    std::string fallbackPatternAddress = "ForwardBasic";  // stands in for a missing address
    std::string fallbackRandomLevelSequence = "QWWWWWR";  // when the sequences text has none
    float visibilityInFront = 50.0f;  // how far ahead, in level time, a pattern's start may lie and show
    float visibilityBehind = 20.0f;   // how far behind a pattern's end may lie and show

    // The remote tables, parsed at creation (absent when their text gives no record).
    std::optional<std::vector<ManualLevel>> manualLevels;
    std::optional<std::vector<ManualLevelProgressionData>> manualLevelProgression;
    std::optional<std::vector<RandomLevel>> randomLevels;
    std::optional<std::vector<PatternWeightData>> patternWeights;
    std::string randomLevelSequences;
    int randomLevelUniquePatterns = 0;

    // The running level.
    engine::Ref<Level> currentLevel;
    engine::Ref<Pattern> currentPattern;
    int moneyCollected = 0;                        // picked up since the last checkpoint banked it
    engine::Ref<MissileChest> ActiveMissileChest;  // the chest whose game runs
    // Raised with the new current pattern whenever it changes (the debug panel's
    // information line).
    engine::Event<const Pattern&> currentPatternChanged;

    // Outlive the game scene.
    static inline std::shared_ptr<LevelData> currentLevelData;
    static inline std::shared_ptr<LevelData> previousLevelData;
    // The pool of the last random load of this process.
    static inline std::optional<RandomLevel> previousRandomLevel;

    void Describe(engine::Fields& f) override;
    // Takes I, the cameras' level view and the level service, then parses the tables.
    void Awake() override;
    void OnDestroy() override;

    // ---- tables

    // Fills the tables from the designer's overrides, else the remote keys.
    void ParseLevelsData();

    // Null when the level number has no manual level (logged when a table is missing).
    static const ManualLevel* GetManualLevel(
        int levelIndex, const std::optional<std::vector<ManualLevel>>& manualLevels,
        const std::optional<std::vector<ManualLevelProgressionData>>& progression);
    // The pool of the level index in the cycle of the pools' shares; null for none.
    static const RandomLevel* GetRandomLevel(int levelIndex,
                                             const std::optional<std::vector<RandomLevel>>& randomLevels);
    // Each piece of the level in order; a missing or empty one becomes the fallback address.
    static std::vector<std::string> ParseManualLevel(const ManualLevel& manualLevel);
    // The pool's addresses that exist, else the fallback address alone.
    static std::vector<std::string> ParseRandomLevel(const RandomLevel& randomLevel);
    // The addresses of a designer's level string that exist.
    static std::vector<std::string> ParseLevelString(std::string_view levelString);
    // At least 1: the first entry whose `p` contains the address gives max(1, w).
    static float GetPatternWeight(std::string_view patternName,
                                  const std::optional<std::vector<PatternWeightData>>& patternWeights);
    // The sequence at the level index, untrimmed; the fallback sequence when there is none.
    static std::string GetRandomLevelSequence(int levelIndex, std::string_view randomLevelSequences);
    // The addresses of the list that resolve to nothing, each once.
    static std::vector<std::string> ValidatePatterns(const std::vector<std::string>& patternNames);

    // ---- loading

    // Assembles the level of the index from the first source that gives one and loads its
    // records and templates, one after the other; ends by handing the level to the callback,
    // or without calling it when no source gives a level. With updateProgressBar the loading
    // bar moves on by 0.2 over the records and 0.6 over the templates.
    engine::Sequence LoadLevel(int levelIndex, LevelLoaded onLevelLoaded, bool updateProgressBar);
    // How far each pattern of a pool turns the path (Pattern::Turn), by its record; a record
    // not listed runs straight on.
    using PatternTurns = std::map<const PatternData*, float>;
    // The level's heading may stray this far from its first one: further (two turns to the
    // same side in a row) the path would come back over the floors laid before.
    static constexpr float MAX_HEADING = 90.0f;

    // Replaces the loaded pool of a random level by the patterns of its letter sequence,
    // drawn with the generator seeded by the level index; null when the sequence is empty.
    // Only records that keep the heading within MAX_HEADING are drawn for a letter; a letter
    // without one is skipped.
    static std::shared_ptr<LevelData> GenerateRandomLevel(std::shared_ptr<LevelData> randomLevelData,
                                                          std::string_view randomLevelSequences,
                                                          int uniquePatterns, const PatternTurns& turns);
    static std::vector<float> GetPatternWeights(
        const std::vector<std::shared_ptr<PatternData>>& patternDatas);

    // ---- streaming, called by the player each physics step

    // Makes the pattern the current one; the change is announced.
    void SetCurrentPattern(Pattern& pattern);

    // Moves the current pattern by at most one, forward past its end plane or back behind
    // its start plane; a move forward after the level's start is reported to the analytics.
    void UpdateCurrentPattern(const engine::Vector3& playerPosition) override;
    const IPatternPath* CurrentPatternPath() const override;
    // Shows the patterns from visibilityInFront ahead to visibilityBehind behind the level
    // time and hides the others; only patterns whose state changes are touched.
    void RefreshPatternVisibility(float playerLevelTime) override;
    // The player starts again in the pattern (at a saved checkpoint): it becomes the current
    // pattern and shows. The moves by the end planes need not ever reach it: a path that turned
    // back may hold it behind the first pattern's end plane.
    void ResumeAtPattern(Pattern& pattern);
    engine::Vector3 GetPathPositionAtLevelTime(float levelTime) const override;
    engine::Vector3 GetClosestPathPosition(const engine::Vector3& worldPosition) const;

    // ---- what the cameras read

    std::span<const engine::Ref<VirtualCamera>> LevelCompleteCameras() const override;
    std::optional<engine::Vector3> HelicopterPivotPoint() const override;

    // ---- what the subsystems below ask

    std::optional<SpawnPoint> CurrentSpawnPoint() const override;
    void PlayerSpawned() override;
    GearData* LootBoxGear() const override;
    // Raises the currency refresh.
    void AddCollectedMoney(int amount) override;
    // The game of ActiveMissileChest.
    std::optional<ChestGame> RunningChestGame() const override;
    // Of the environment service's current level environment.
    PawnGang EnvironmentGang() const override;
    std::vector<const PickupData*>* LootDropsSpawned() override;

    // Releases the previous level's records and templates that the current level does not use.
    void UnloadPreviousLevel();
    // The banked level money and what was collected since.
    int GetLevelMoney() const;

    // Forgets the instance and what outlives the scene (test fixtures).
    static void ResetStatics();

  private:
    engine::Sequence LoadRecords(std::shared_ptr<LevelData> level, std::vector<std::string> addresses,
                                 bool updateProgressBar);
    engine::Sequence LoadTemplates(std::shared_ptr<LevelData> level, bool updateProgressBar);
    // Loads the templates of the pool's records, all at once, to learn how far each turns the
    // path.
    static engine::Sequence MeasureTurns(std::vector<std::shared_ptr<PatternData>> pool,
                                         std::shared_ptr<PatternTurns> turns);
    // The patterns of the level, in path order.
    const std::vector<engine::Ref<Pattern>>* Patterns() const;

    // Which parse made the tables, so that a pool of the previous scene's tables is never
    // taken for this one's.
    int tablesGeneration_ = 0;
    static inline int previousRandomLevelGeneration_ = -1;
    static inline std::size_t previousRandomLevelIndex_ = 0;
    static inline int lastTablesGeneration_ = 0;
};

}  // namespace game

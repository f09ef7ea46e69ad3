#pragma once
// The environment service of the game scene: decides at creation which environment the
// current level has and which comes next, from a remote sequence of (level count,
// environment key) entries that repeats for ever; loads the prop skins of the level before
// the environment is applied, and releases those only the previous level used.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class EnvironmentManager final : public SceneService<EnvironmentManager> {
  public:
    struct EnvironmentSequenceData {
        int l = 0;      // number of levels
        std::string k;  // environment key
    };

    // Prop skins of no environment in particular are addressed by this followed by the prop key.
    static constexpr std::string_view DEFAULT_SKIN_PREFIX = "Default";
    static constexpr std::string_view DEFAULT_ENVIRONMENT = "Default";

    // Set by EnvironmentData::Apply; they outlive the game scene.
    static inline engine::Ref<const EnvironmentData> currentEnvironmentData;
    static inline engine::Ref<const EnvironmentData> previousEnvironmentData;
    // The distinct prop keys of the current level in first-seen order, and of the level
    // before it; they outlive the game scene, as the previous level's patterns do not.
    static inline std::vector<std::string> currentLevelPropSkinKeys;
    static inline std::vector<std::string> previousLevelPropSkinKeys;

    bool logMissingPropSkins = false;  // authored

    EnvironmentData* levelCurrentEnvironmentData = nullptr;
    EnvironmentData* levelNextEnvironmentData = nullptr;
    int levelCurrentEnvironmentStart = 0;   // level numbers before the current environment's run
    int levelCurrentEnvironmentLength = 0;  // level numbers of the current run
    std::optional<std::vector<EnvironmentSequenceData>> environmentSequence;

    void Describe(engine::Fields& f) override;
    // Takes I, then parses the environment sequence.
    void Awake() override;

    void ParseEnvironmentData();
    // Loads the skins of every prop of the current level, one key after the other; with
    // updateProgressBar the loading bar moves on by 0.2 in all.
    engine::Sequence LoadCurrentLevelPropSkins(EnvironmentData* environmentData, bool updateProgressBar);
    // Releases the skins that only the previous level used.
    void UnloadPreviousLevelPropSkins();

    // The level's share of EnvironmentData::Apply: the environment becomes the current one,
    // and the current level's patterns take its prop skins and are batched.
    static void ApplyToLevel(const EnvironmentData& environment);

    // The gang of the current level's environment; Default without the service or an
    // environment.
    static PawnGang CurrentGang();

    // Forgets the instance and what outlives the scene (test fixtures).
    static void ResetStatics();

  private:
    // The designer's environment when set, else the catalogue's environment of the key.
    EnvironmentData* EnvironmentOf(std::string_view key, bool allowDesigner) const;
};

}  // namespace game

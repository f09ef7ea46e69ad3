#pragma once
// The mission service of the game scene. It holds one progress record per progress key,
// counted in memory by the game's events (kills, headshots, ziplines, coins, levels) and
// written to the save at every checkpoint and completed level; the remote mission texts;
// and the three active missions, one per difficulty tier, drawn in turn from each tier's
// pool. A completed mission pays its tier's tokens once and, after the remote cooldown,
// makes way for the next mission of its pool.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/save/mission_difficulty_tier.hpp"
#include "game/core/services/scene_service.hpp"
#include "game/levels/missions/mission.hpp"
#include "game/levels/missions/mission_reward.hpp"
#include "game/levels/missions/mission_tier.hpp"

namespace engine {
class Sprite;
}

namespace game {

struct PawnKilledFact;
struct ZiplineGrabbedFact;

class MissionManager : public SceneService<MissionManager> {
  public:
    struct MissionIcon {
        std::string key;  // "mystery" names the icon of a mission in its cooldown
        engine::AssetRef<engine::Sprite> icon;

        void Describe(engine::Fields& f);
    };

    // Authored.
    std::vector<engine::AssetRef<MissionData>> missionDatas;  // one per progress key
    std::vector<MissionIcon> missionIcons;                    // the first is the fallback

    bool missionsEnabled = false;  // missions are offered in this scene load
    // From the remote texts; absent when a text is missing or holds no list.
    std::optional<std::vector<Mission>> missions;
    std::optional<std::vector<MissionTier>> missionTiers;  // by the tier's value
    std::optional<std::vector<MissionReward>> missionRewards;
    // The progress records by key.
    std::map<std::string, std::shared_ptr<MissionData>> allMissionDatas;

    void Describe(engine::Fields& f) override;
    // Takes I and, holding it, counts the kills told by the fight's facts.
    void Awake() override;

    // Once per scene load: whether missions are enabled at the saved level, then the three
    // steps below, enabled or not.
    void Initialize();
    // Registers the authored records, loads their progress from the save and has them
    // written back at every checkpoint and completed level.
    void SetupMissions();
    // The three texts, the designer's override winning; a missing or unreadable text is
    // logged and leaves its list absent.
    void ParseMissions();
    // Draws a mission for every tier without an active one: the next key of the tier's pool
    // after the saved position that has a mission, never the one at the position itself.
    // The chosen mission starts from no progress (its total stays). Saved.
    void LoadActiveMissions();

    // Registers the record under its key; a later record with the same key takes it over.
    void RegisterMission(std::shared_ptr<MissionData> mission);
    // Advances the registered record with that key, in memory; without one logs
    // "Mission not found (key)".
    void AdvanceMission(const std::string& key, int amount);

    // The first mission with the key; null, logged, without one or without a list.
    const Mission* GetMission(const std::string& key) const;
    // Pays the tier's tokens when the saved progress reached the mission's goal and it was
    // not paid before; then records the shown progress and the completion time. A mission
    // whose goal list has no entry for the tier is never completed (logged).
    void ConfirmMission(const std::string& key, MissionDifficultyTier tier);
    // The tier's tokens; 1, logged, when the tier lists lack it.
    int GetTierReward(MissionDifficultyTier tier) const;
    // The first reward whose skin is still locked; null, logged, when none is left.
    const MissionReward* GetCurretMissionReward() const;
    // The icon with the key, else the first one; null without icons. Each kind of miss is
    // logged once a run.
    engine::Sprite* GetMissionIcon(const std::string& iconKey) const;
    // Some active mission reached its goal and is not paid yet.
    bool MissionGotCompleted() const;

    // Seconds until the completed mission with the key may be replaced (0 or less once its
    // cooldown is over); none while it is not completed. An unreadable completion time
    // counts as long past (logged), so the mission does not stay forever.
    std::optional<double> CooldownSecondsLeft(const std::string& key) const;
    // Drops every active mission with the key and draws the replacements. Saved.
    void ReplaceMission(const std::string& key);

  private:
    // A humanoid enemy's death advances "shielded", "ranged" or "melee" by the gear in its
    // hands, then "headshots" when a headshot killed it.
    void OnPawnKilled(const PawnKilledFact& fact);
    // Any pawn's zipline grab advances "ziplines".
    void OnZiplineGrabbed(const ZiplineGrabbedFact& fact);
    // The goal of the mission in the tier, logged when its list has none.
    static std::optional<int> GoalOf(const Mission& mission, MissionDifficultyTier tier);
};

}  // namespace game

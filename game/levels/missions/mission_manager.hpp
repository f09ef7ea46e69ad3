#pragma once
// The mission service of the game scene: the mission records by key, advanced by the game's
// events (kills, headshots, ziplines, coins, levels).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/records/mission_data.hpp"

namespace game {

class MissionManager : public engine::Component {
  public:
    static MissionManager* I;

    // Takes I; a later instance destroys its own object.
    void Awake() override;
    void OnDestroy() override;

    // Registers the record under its key; a later record with the same key takes it over.
    void RegisterMission(std::shared_ptr<MissionData> mission);
    // Advances the registered record with that key; without one logs "Mission not found (key)".
    void AdvanceMission(const std::string& key, int amount);

  private:
    std::vector<std::shared_ptr<MissionData>> missions_;
};

}  // namespace game

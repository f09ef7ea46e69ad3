#pragma once
// The mission service of the game scene: the mission records by key, advanced by the game's
// events (kills, headshots, ziplines, coins, levels).
#include <memory>
#include <string>
#include <vector>

#include "game/core/records/mission_data.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class MissionManager : public SceneService<MissionManager> {
  public:
    // Registers the record under its key; a later record with the same key takes it over.
    void RegisterMission(std::shared_ptr<MissionData> mission);
    // Advances the registered record with that key; without one logs "Mission not found (key)".
    void AdvanceMission(const std::string& key, int amount);

  private:
    std::vector<std::shared_ptr<MissionData>> missions_;
};

}  // namespace game

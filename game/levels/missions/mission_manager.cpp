#include "game/levels/missions/mission_manager.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSION_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<MissionManager>("MissionManager");
}

void MissionManager::RegisterMission(std::shared_ptr<MissionData> mission) {
    if (!mission) return;
    std::erase_if(missions_, [&](const auto& m) { return m->key == mission->key; });
    missions_.push_back(std::move(mission));
}

void MissionManager::AdvanceMission(const std::string& key, int amount) {
    auto it = std::find_if(missions_.begin(), missions_.end(), [&](const auto& m) { return m->key == key; });
    if (it == missions_.end()) {
        engine::Log::Info("Mission not found (" + key + ")");
        return;
    }
    (*it)->AdvanceProgress(amount);
}

}  // namespace game

#include "game/core/records/mission_data.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSION_DATA_REGISTERED =
    engine::RecordTypes::Register<MissionData>("MissionData");

// In 64 bits, so that a large amount can't wrap the count around.
int AddNotBelowZero(int value, std::int64_t amount) {
    return static_cast<int>(std::clamp<std::int64_t>(value + amount, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void MissionData::Describe(engine::Fields& f) {
    f("key", key);
    f("progress", progress);
    f("totalProgress", totalProgress);
    f("reset", reset);
}

void MissionData::AdvanceProgress() {
    AdvanceProgress(1);
}

void MissionData::AdvanceProgress(int amount) {
    if (amount == 0) return;
    std::int64_t delta = amount;
    if (progress + delta < 0) delta = -static_cast<std::int64_t>(progress);
    progress = AddNotBelowZero(progress, delta);
    totalProgress = AddNotBelowZero(totalProgress, delta);
}

void MissionData::LoadProgress() {
    Save::GameSaveData& game = Save::gameData();
    if (const MissionSaveData* saved = game.GetMissionSaveData(key)) {
        progress = saved->progress;
        totalProgress = saved->totalProgress;
        return;
    }
    progress = 0;
    totalProgress = 0;
    game.AddMission(key);
    game.Save();
}

void MissionData::SaveProgress() {
    Save::gameData().AdvanceMission(key, progress, totalProgress);
}

void MissionData::ResetProgress() {
    progress = 0;
    totalProgress = 0;
}

}  // namespace game

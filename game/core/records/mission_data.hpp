#pragma once
// One mission. Its progress is a working value in memory, loaded from and saved to the
// game save's mission entry with the same key; the mission service decides when.
#include <string>

#include "engine/content/record.hpp"

namespace game {

class MissionData final : public engine::Record {
  public:
    std::string key;
    int progress = 0;       // towards the current target
    int totalProgress = 0;  // over all time
    bool reset = false;     // authored; nothing reads it

    void Describe(engine::Fields& f) override;

    // One step.
    void AdvanceProgress();
    // By the amount; an amount of 0 changes nothing. Progress never goes below 0, and a
    // loss taken from the progress is taken from the total as well.
    void AdvanceProgress(int amount);
    // From the save's entry; without one both become 0 and an entry is added and saved.
    void LoadProgress();
    // Into the save's entry with the key, saved.
    void SaveProgress();
    // Both to 0, not saved.
    void ResetProgress();
};

}  // namespace game

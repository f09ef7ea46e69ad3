#pragma once
// What the subsystems below the levels ask of the running level. The level service
// (LevelManager) sets itself here while it holds its instance; without one no level runs.
// The cameras read theirs through ILevelView.
#include <vector>

namespace game {

class PickupData;

class ILevelService {
  public:
    virtual ~ILevelService() = default;

    // The service that is set; null without one or once it is destroyed.
    static ILevelService* Current();
    static void SetCurrent(ILevelService* service);
    // Only the service that is set is cleared.
    static void ClearCurrent(const ILevelService* service);

    // ---- what a fight's loot asks

    // The pickup records of the loot drops spawned in the running level, each once per drop,
    // by which a drop limited to one per level is refused; null while no level runs.
    virtual std::vector<const PickupData*>* LootDropsSpawned() = 0;
};

}  // namespace game

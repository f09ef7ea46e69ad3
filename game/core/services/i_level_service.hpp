#pragma once
// What the subsystems below the levels ask of the running level. The level service
// (LevelManager) sets itself here while it holds its instance; without one no level runs.
// The cameras read theirs through ILevelView.
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "game/core/records/pawn_gang.hpp"

namespace game {

class GearData;
class IPatternPath;
class PickupData;

class ILevelService {
  public:
    // Where the player starts.
    struct SpawnPoint {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // The running missile-chest game, as the player's view and chest controls read it.
    struct ChestGame {
        bool activated = false;  // from its activation to its deactivation
        bool canOpen = false;
        int ammoRemaining = 0;
    };

    virtual ~ILevelService() = default;

    // The service that is set; null without one or once it is destroyed.
    static ILevelService* Current();
    static void SetCurrent(ILevelService* service);
    // Only the service that is set is cleared.
    static void ClearCurrent(const ILevelService* service);

    // ---- the player's place on the level path and the streaming of the patterns by it

    // Moves the current pattern by at most one, past its end plane or behind its start plane.
    virtual void UpdateCurrentPattern(const engine::Vector3& playerPosition) = 0;
    // The path of the pattern the player is in; none before there is one.
    virtual const IPatternPath* CurrentPatternPath() const = 0;
    // Shows the patterns near the player's level time and hides the others.
    virtual void RefreshPatternVisibility(float playerLevelTime) = 0;

    // ---- where the player starts, what the level holds, the environment's gang

    // The spawn point of the saved checkpoint's pattern, else the first pattern's; none
    // without a spawned level.
    virtual std::optional<SpawnPoint> CurrentSpawnPoint() const = 0;
    // The player stands at the current spawn point: the checkpoint there, if any, is told.
    virtual void PlayerSpawned() = 0;

    // The level's loot-box gear; none without one or without a spawned level.
    virtual GearData* LootBoxGear() const = 0;
    virtual void AddCollectedMoney(int amount) = 0;
    // None while no chest game runs.
    virtual std::optional<ChestGame> RunningChestGame() const = 0;
    // The gang of the current level's environment; Default without one.
    virtual PawnGang EnvironmentGang() const = 0;

    // ---- what a fight's loot asks

    // The pickup records of the loot drops spawned in the running level, each once per drop,
    // by which a drop limited to one per level is refused; null while no level runs.
    virtual std::vector<const PickupData*>* LootDropsSpawned() = 0;
};

}  // namespace game

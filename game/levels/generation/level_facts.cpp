// What LevelManager answers and hears of the subsystems below (ILevelService) besides the
// streaming: where the player starts, the loot-box gear, the running chest game and the
// environment's gang.
#include "game/core/records/environment_data.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

std::optional<ILevelService::SpawnPoint> LevelManager::CurrentSpawnPoint() const {
    const Level* level = currentLevel.get();
    if (!level) return std::nullopt;
    const PatternSpawnPoint spawn = level->GetCurrentSpawnPoint();
    return SpawnPoint{spawn.position, spawn.rotation};
}

void LevelManager::PlayerSpawned() {
    const Level* level = currentLevel.get();
    if (!level) return;
    if (Checkpoint* checkpoint = level->GetCurrentSpawnPoint().checkpoint) checkpoint->PlayerSpawned();
}

GearData* LevelManager::LootBoxGear() const {
    const Level* level = currentLevel.get();
    return level ? level->currentLevelLootBoxGearData : nullptr;
}

std::optional<ILevelService::ChestGame> LevelManager::RunningChestGame() const {
    const MissileChest* chest = ActiveMissileChest.get();
    if (!chest) return std::nullopt;
    return ChestGame{chest->IsActivated, chest->CanOpen, chest->AmmoRemaining};
}

PawnGang LevelManager::EnvironmentGang() const {
    return EnvironmentManager::CurrentGang();
}

}  // namespace game

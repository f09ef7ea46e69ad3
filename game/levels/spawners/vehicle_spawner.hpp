#pragma once
// A spawner of enemy vehicles: one vehicle per wave, like the pawn spawner, each made to raise
// the spawner's own damaged and destroyed events, so reactions wired to the spawner hear every
// one of its vehicles. It prepares the pawn spawners that ride each vehicle: bound to it, told
// when to spawn, and given the records and modifiers of the matching entries. A vehicle leaves
// the list when it is destroyed, only that one, so the waves wait for the vehicles still
// flying. Each call of its events that reaches a multiple-condition event is one condition.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/vehicles/vehicle.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/levels/spawners/pawn_spawn_modifier_data.hpp"
#include "game/levels/spawners/spawn_modifier_data.hpp"
#include "game/levels/spawners/spawn_wave_data.hpp"
#include "game/levels/spawners/spawner.hpp"
#include "game/pawns/conditions/i_multiple_condition_event_object.hpp"

namespace game {

class VehicleSpawner : public Spawner, public IMultipleConditionEventObject {
  public:
    // What the onboard pawn spawner of the same index is given.
    struct PawnSpawnData {
        engine::AssetRef<PawnDataBase> data;
        Optional<SpawnModifierData> spawnModifiers;
        Optional<PawnSpawnModifierData> pawnModifiers;

        void Describe(engine::Fields& f);
    };

    engine::AssetRef<engine::SceneObject> vehiclePrefab;  // a template with a Vehicle
    SpawnWaveData waveData;
    SpawnModifierData spawnModifiers;
    Vehicle::VehicleEvents events;
    std::vector<PawnSpawnData> pawnSpawns;
    ExecuteOnType spawnPawnsOn = ExecuteOnType::Manual;  // when the onboard spawners spawn

    std::vector<engine::Ref<Vehicle>> spawnedVehicles;  // those not yet destroyed
    int currentWave = 0;                                // never reset

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Starts the waves on the routine scheduler.
    void Spawn() override;
    // One vehicle at once, or null (logged) without a vehicle template.
    Vehicle* SpawnVehicle();
    void RegisterMultipleConditionEventObject() override;

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence WaveSequence();
    void ShowSpawnedVehicles(bool show);
    bool AllSpawnedGone();
    void PrepareOnboardSpawners(Vehicle& vehicle) const;
};

}  // namespace game

#include "game/levels/spawners/vehicle_spawner.hpp"

#include <algorithm>
#include <utility>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "game/pawns/props/destructible_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool VEHICLE_SPAWNER_REGISTERED =
    engine::ComponentTypes::Register<VehicleSpawner>("VehicleSpawner");
// Triggers and level events wired by the level's author start the waves.
[[maybe_unused]] const bool VEHICLE_SPAWNER_OPERATIONS_REGISTERED =
    engine::Operations::Register<VehicleSpawner>("VehicleSpawner", {{"Spawn", &VehicleSpawner::Spawn}});
}  // namespace

void VehicleSpawner::PawnSpawnData::Describe(engine::Fields& f) {
    f("data", data);
    f("spawnModifiers", spawnModifiers);
    f("pawnModifiers", pawnModifiers);
}

void VehicleSpawner::Awake() {
    RegisterMultipleConditionEventObject();
    waveData.waves = std::max(waveData.waves, 1);
    Spawner::Awake();
}

void VehicleSpawner::OnEnable() {
    Spawner::OnEnable();
    ShowSpawnedVehicles(true);
}

void VehicleSpawner::OnDisable() {
    Spawner::OnDisable();
    ShowSpawnedVehicles(false);
}

void VehicleSpawner::ShowSpawnedVehicles(bool show) {
    for (const auto& vehicle : spawnedVehicles) {
        if (vehicle) vehicle->gameObject()->SetActive(show);
    }
}

void VehicleSpawner::Spawn() {
    StartRoutine(WaveSequence());
}

bool VehicleSpawner::AllSpawnedGone() {
    std::erase_if(spawnedVehicles, [](const engine::Ref<Vehicle>& vehicle) { return !vehicle; });
    return spawnedVehicles.empty();
}

engine::Sequence VehicleSpawner::WaveSequence() {
    engine::Sequence waves = Spawner::WaveSequence(
        waveData, spawnModifiers.spawnDelay, currentWave, [this] { SpawnVehicle(); },
        [this] { return AllSpawnedGone(); });
    co_yield std::move(waves);
    events.finished->Invoke();
}

Vehicle* VehicleSpawner::SpawnVehicle() {
    events.spawned->Invoke();
    engine::SceneObject* copy =
        vehiclePrefab ? engine::Engine::Current().Instantiate(
                            vehiclePrefab.get(), transform()->position() + spawnModifiers.RandomOffset(),
                            transform()->rotation(), GetSpawnParent())
                      : nullptr;
    Vehicle* vehicle = copy ? copy->GetComponent<Vehicle>() : nullptr;
    if (!vehicle) {
        engine::Log::Error("Can't spawn " + gameObject()->name() + ", because it has no vehicle template",
                           this);
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    spawnedVehicles.emplace_back(vehicle);
    vehicle->events.destroyed = events.destroyed;
    vehicle->events.damaged = events.damaged;
    // The shared destroyed event is raised for any of the vehicles: the list hears this
    // vehicle's own break, so only the vehicle destroyed leaves it.
    if (DestructibleObject* breaker = vehicle->destructibleObject.get()) {
        engine::Ref<VehicleSpawner> self = this;
        engine::Ref<Vehicle> spawned = vehicle;
        breaker->destroyedEvent.Add([self, spawned] {
            if (VehicleSpawner* spawner = self.get()) std::erase(spawner->spawnedVehicles, spawned);
        });
    }
    PrepareOnboardSpawners(*vehicle);
    return vehicle;
}

void VehicleSpawner::PrepareOnboardSpawners(Vehicle& vehicle) const {
    for (std::size_t i = 0; i < vehicle.pawnSpawners.size(); ++i) {
        IOnboardSpawner* onboard = vehicle.pawnSpawners[i].get();
        if (!onboard) continue;
        onboard->SetVehicle(&vehicle);
        auto* spawner = dynamic_cast<PawnSpawner*>(onboard);
        if (!spawner) continue;
        spawner->spawnOn = spawnPawnsOn;
        if (i >= pawnSpawns.size()) continue;
        const PawnSpawnData& entry = pawnSpawns[i];
        spawner->pawnData = entry.data;
        if (entry.spawnModifiers.enabled) spawner->spawnModifiers = entry.spawnModifiers.value;
        if (entry.pawnModifiers.enabled) spawner->pawnModifiers = entry.pawnModifiers.value;
    }
}

void VehicleSpawner::RegisterMultipleConditionEventObject() {
    for (const auto* event :
         {events.damaged.get(), events.destroyed.get(), events.finished.get(), events.spawned.get()})
        MultipleConditionEvent::RegisterSource(*this, event->calls);
}

void VehicleSpawner::Describe(engine::Fields& f) {
    Spawner::Describe(f);
    f("vehiclePrefab", vehiclePrefab);
    f("waveData", waveData);
    f("spawnModifiers", spawnModifiers);
    f("events", events);
    f("pawnSpawns", pawnSpawns);
    f("spawnPawnsOn", spawnPawnsOn);
}

}  // namespace game

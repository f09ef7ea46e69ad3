#pragma once
// A spawner whose pawns ride a vehicle: the vehicle binds it, and when the vehicle is
// destroyed its pawns die with it.
#include <vector>

#include "engine/core/object.hpp"

namespace game {

class Pawn;
class Vehicle;

class IOnboardSpawner {
  public:
    virtual ~IOnboardSpawner() = default;

    // Every pawn spawned from now on rides the vehicle.
    virtual void SetVehicle(Vehicle* vehicle) = 0;
    // The living pawns it spawned.
    virtual const std::vector<engine::Ref<Pawn>>& SpawnedPawns() const = 0;
};

}  // namespace game

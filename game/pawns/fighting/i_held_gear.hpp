#pragma once
// A piece of gear in a pawn's hand, as the pawn's own parts use it: the inventory sets it up
// when a hand takes it, a dying humanoid drops it, the skin dissolves its model and a pickup
// centres that model on its holder. The gear's own classes implement it. The kinds' interfaces
// extend it as a virtual base, so a weapon's class, which is gear and a weapon, holds it once.
#include "engine/core/math.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class GearData;
class Pawn;

class IHeldGear {
  public:
    virtual ~IHeldGear() = default;

    // Takes the owner and the record the gear was made from.
    virtual void Setup(Pawn* owner, GearData* data) = 0;
    // The record it was set up with, or null.
    virtual GearData* GearRecord() const = 0;
    // The scene object the gear's model lies under.
    virtual engine::SceneObject* gameObject() const = 0;
    // The offset that centres the model on its holder.
    virtual engine::Vector3 GetCenterOffset() const = 0;
    // The use sound of a strike or a shot.
    virtual void UseSound() = 0;
    // Raises a loop-firing gear's loop to its firing level, or lowers it to idle.
    virtual void UseParticleSound(bool startShoot) = 0;
    // Leaves the hand for the owner's surroundings and falls.
    virtual void Detatch() = 0;
};

}  // namespace game

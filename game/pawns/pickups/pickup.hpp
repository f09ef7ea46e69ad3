#pragma once
// A collectible of a level. When the player's trigger detector enters it, it waits a short
// random delay, loses its physics, arcs up and flies into its target on the player within a
// fifth of a second, then takes effect and switches its object off. Collected at most once.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/detection/i_triggerable.hpp"

namespace game {

class PawnRig;
class GearData;

class Pickup : public engine::Component, public ITriggerable {
  public:
    static constexpr float FLIGHT_DURATION = 0.2f;
    static constexpr float FLIGHT_LIFT = 4.0f;  // upward speed added at the start of the flight

    PawnTypeFlags compatiblePawns = PawnTypeFlags::Player;
    std::vector<engine::Ref<engine::SceneObject>> compatibleObjects;
    float minCollectDelay = 0.5f;
    float maxCollectDelay = 0.75f;
    bool lootEjectorAddForce = true;
    std::vector<engine::Ref<engine::Collider>> colls;
    engine::Ref<engine::Rigidbody> body;
    bool collected = false;

    PawnTypeFlags CompatiblePawns() const override { return compatiblePawns; }
    const std::vector<engine::Ref<engine::SceneObject>>& CompatibleObjects() const override {
        return compatibleObjects;
    }
    // Collects unless collection has begun.
    void Enter(Pawn* pawn) override;
    void Exit(Pawn*) override {}
    virtual void CollectPickup();
    // Ready to be collected again, its colliders on; for authored bindings.
    virtual void ResetPickup();
    virtual bool IsAvailable() const { return true; }

    bool LootEjectorAddForce() const { return lootEjectorAddForce; }
    engine::Rigidbody* Body() const { return body.get(); }

    void Describe(engine::Fields& f) override;

  protected:
    virtual void OnCollected() = 0;
    // Where the flight ends, followed while it flies.
    virtual engine::Transform* GetTargetAnimationTransform() = 0;
    // The rig of the player's current skin, or null.
    static PawnRig* PlayerRig();
    // That rig's chest, or null.
    static engine::Transform* PlayerChest();
    // That rig's socket of the hand the gear is held in (left for left-handed gear), or null.
    static engine::Transform* PlayerHandSocket(const GearData* gear);
    // A copy of the gear's in-hand template under the holder, centred on it.
    static void ShowGearModel(engine::Transform* holder, GearData* gear);

  private:
    engine::Sequence CollectSequence();

    engine::SequenceHandle collect_;
};

}  // namespace game

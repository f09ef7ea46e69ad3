#pragma once
// The pet-rescue ending of a level: the pet hangs from a drone above the path. Once the drone
// is activated the rescue crosshair is shown over it after 5 s unless it was hit before, and
// the view turns to it once the player comes near. Shot down, the drone drops the pet, which
// falls to its landing point; only then is the level-end volume switched on. When the level
// completes the hero runs to a marked spot and turns round to face the camera. The drone's
// activation, hit and destruction are wired in the pattern.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class Pet;

class CorgiRescueSequence final : public engine::Component {
  public:
    static constexpr float PET_FALL_SPEED = 4.0f;       // units per second
    static constexpr float CROSSHAIR_SHOW_TIME = 5.0f;  // seconds after the activation

    engine::Ref<Pet> pet;
    float droneFocusDistance = 10.0f;
    engine::Ref<engine::Transform> catchedFollowPoint;
    engine::Ref<engine::Transform> droneParentTransform;
    engine::Ref<engine::Transform> droneTransform;
    engine::Ref<engine::Transform> levelCompleteTrigger;
    engine::Ref<engine::Transform> playerGoToPoint;
    engine::Ref<engine::Transform> corgiFallPoint;

    // Run time; each only goes from false to true.
    bool droneAttacked = false;
    bool crosshairVisible = false;
    bool droneActivated = false;
    bool initialized = false;
    bool falling = false;
    bool droneFocusToggled = false;
    float crosshairTimer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Wired entries.
    void ActivateDrone();
    void DroneAttacked();
    void DroneDestroyed();

    void TriggerCorgiFall();
    void EnableCrosshair();
    void DisableCrosshair();
    void ToggleFocusOnDrone();
    void ToggleFocusOnCorgi();
    // The level-completed event: the hero's run to its spot.
    void LevelCompleted();

    void Describe(engine::Fields& f) override;

  private:
    void CrosshairAppearTimer();
    void DroneDistanceFocus();
    engine::Sequence FallSequence();
    engine::Sequence FinaleSequence();
};

}  // namespace game

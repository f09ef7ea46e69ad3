#pragma once
// The base of the first-person camera's look behaviours: a plain object, one per activation
// of a behaviour, owned by the camera and replaced on every change. A behaviour only sets
// the camera's target angles (and may change its easing speeds); the camera eases toward
// them. What it reads of the player is the camera target record.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/presentation/camera/camera_target.hpp"

namespace game {

class FirstPersonCamera;

class FPCameraBehaviour {
  public:
    static constexpr float CAMERA_DEFAULT_HEIGHT = 1.59f;  // eye height above the player's feet
    static constexpr float STRAFE_ROLL_FACTOR = -0.75f;    // degrees per unit of sideways speed
    static constexpr float MAX_STRAFE_ROLL = 15.0f;

    engine::Ref<FirstPersonCamera> firstPersonCamera;
    engine::Ref<engine::Transform> transform;  // the camera's

    virtual ~FPCameraBehaviour() = default;
    // Caches the camera.
    virtual void Setup(FirstPersonCamera* camera);
    virtual void Tick(float deltaTime) = 0;
    // Before the camera drops this behaviour.
    virtual void Destroy() {}
    // The player's combat mode changed.
    virtual void OnCombatModeSet(CombatType) {}

    // A lean into sideways motion.
    float GetStrafeRoll() const;

  protected:
    // The record as last written.
    static const CameraTarget& Target();
    // The camera's yaw target (0..360) and pitch target (-180..180) toward the look point, as
    // seen from `from`.
    void LookAt(engine::Vector3 from, engine::Vector3 lookPoint) const;
    // As seen from the camera.
    void LookAt(engine::Vector3 lookPoint) const;
};

}  // namespace game

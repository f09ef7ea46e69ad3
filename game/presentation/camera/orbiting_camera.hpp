#pragma once
// A virtual camera that keeps a point in view from a distance and angle, easing the point and
// the angles toward their targets, and moving in when geometry is in the way.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/transform.hpp"
#include "game/presentation/camera/virtual_camera.hpp"

namespace game {

class OrbitingCamera : public VirtualCamera {
  public:
    static constexpr float MIN_PITCH = -80.0f;
    static constexpr float MAX_PITCH = 80.0f;

    struct Eulers {
        bool localRotation = false;  // add the player's rotation while following the player
        float pitch = 0.0f;
        float yaw = 0.0f;
        float roll = 0.0f;
        float pitchSpeed = 10.0f;
        float yawSpeed = 10.0f;
        float rollSpeed = 10.0f;
        // The eased angles in use.
        float transformPitch = 0.0f;
        float transformYaw = 0.0f;
        float transformRoll = 0.0f;

        void Snap();
        void SnapYaw(float newYaw);
        void SnapPitch(float newPitch);
        void SnapRotation(float newYaw, float newPitch);
        void Describe(engine::Fields& f);
    };

    enum class FollowTargetType { Player = 0, Transform = 1, Point = 2 };

    struct Follow {
        FollowTargetType followTargetType = FollowTargetType::Player;
        engine::Vector3 followTargetPoint{0.0f};
        engine::Ref<engine::Transform> followTargetTransform;
        engine::Vector3 offset{0.0f};       // in world space
        engine::Vector3 localOffset{0.0f};  // turned by the wanted angles
        float followSpeedX = 20.0f;
        float followSpeedY = 5.0f;
        float followSpeedZ = 20.0f;
        engine::Vector3 transformFollowPoint{0.0f};  // the eased point in use
        engine::Vector3 followPoint{0.0f};           // the wanted point

        void Snap() { transformFollowPoint = followPoint; }
        void Describe(engine::Fields& f);
    };

    float distance = 10.0f;
    Eulers eulers;
    Follow follow;
    bool collision = false;
    engine::LayerMask collisionLayers;
    float collisionRadius = 0.3f;
    float minPitch = MIN_PITCH;
    float maxPitch = MAX_PITCH;
    float finalDistance = 0.0f;  // the distance in use this frame

    void Describe(engine::Fields& f) override;
    void Activate() override;
    void OnLateUpdate() override;
    virtual engine::Vector3 GetTargetPoint() const;

  protected:
    void ApplyTransforms() override;

  private:
    void SetFollowPoint();
    float CollisionCheck(const engine::Quaternion& rotation);
};

}  // namespace game

#pragma once
// Joints tie the rigid body on their object to a connected body, or to a fixed point in the
// world when none is set. The pose the bodies have when the joint is made (enabled, or its
// connection or anchors changed) is the pose it holds. Anchors are in each object's space
// (position and rotation, no scale). Joined bodies don't collide with each other. Once a
// connected body is destroyed the joint holds nothing.
#include <limits>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Rigidbody;
namespace physics_internal {
struct JointProxy;
class WorldImpl;
}  // namespace physics_internal

class Joint : public Component {
  public:
    Joint() = default;
    // A copy would share the physics proxy; clones are made fresh.
    Joint(const Joint&) = delete;
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& local);
    // With automatic configuration on (the default) the connected anchor is placed where the
    // anchor is when the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& local);
    // The joint breaks (and its component is destroyed) when holding needs more force than
    // this along any of its axes.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);

    void OnEnable() override;
    void OnDisable() override;
    void Describe(Fields& fields) override;

  protected:
    // Rebuilds the joint from the current poses.
    void Remake();
    void LimitsChanged();

  private:
    friend class physics_internal::WorldImpl;

    Ref<Rigidbody> connectedBody_;
    bool connected_ = false;  // a connected body was set, so a missing one means destroyed
    Vector3 anchor_{0.0f};
    Vector3 connectedAnchor_{0.0f};
    bool autoConfigureConnectedAnchor_ = true;
    float breakForce_ = std::numeric_limits<float>::infinity();
    physics_internal::JointProxy* proxy_ = nullptr;
};

// Holds the relative pose completely.
class FixedJoint final : public Joint {};

// A ball joint with limits, as ragdoll limbs need: the twist axis may swing inside a cone
// (two half-angles, about swingAxis and about twistAxis x swingAxis) and twist about itself
// up to twistLimit either way. Angles in degrees. The limits are soft: a fast swing passes
// them by a few degrees before it is turned back.
class ConeTwistJoint final : public Joint {
  public:
    Vector3 twistAxis() const { return twistAxis_; }
    void SetTwistAxis(const Vector3& local);
    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& local);
    float swingLimit1() const { return swingLimit1_; }
    float swingLimit2() const { return swingLimit2_; }
    float twistLimit() const { return twistLimit_; }
    void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);
    void Describe(Fields& fields) override;

  private:
    Vector3 twistAxis_{1.0f, 0.0f, 0.0f};
    Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
    float swingLimit1_ = 45.0f;
    float swingLimit2_ = 45.0f;
    float twistLimit_ = 20.0f;
};

}  // namespace engine

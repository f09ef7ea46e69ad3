#pragma once
// A rigid body moved by the physics. Its colliders are those on its object and on children
// that have no nearer body. Vectors are in world space; angular velocity and torque are in
// radians per second about world axes. Values set (velocity, position) read back at once.
// A kinematic body is moved only by its transform and MovePosition/MoveRotation, and pushes
// dynamic bodies out of its way.
#include <cstdint>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

namespace physics_internal {
struct BodyProxy;
class WorldImpl;
}  // namespace physics_internal

enum class ForceMode {
    Force = 0,           // continuous, in newtons: acts over the next physics step
    Impulse = 1,         // an instant change of momentum
    VelocityChange = 2,  // an instant change of velocity, whatever the mass
};

// Frozen axes are world axes; they hold under forces, contacts and velocity writes.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) != 0;
}

class Rigidbody final : public Component {
  public:
    Rigidbody() = default;
    // A copy would share the physics proxy; clones are made fresh.
    Rigidbody(const Rigidbody&) = delete;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag: each step velocity is divided by (1 + drag * step).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // Switching to dynamic starts the body at rest.
    void SetKinematic(bool kinematic);
    // Between physics steps the transform shows the body between its last two poses.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool interpolate);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Off: the body keeps moving but touches nothing; its contacts end at the next step.
    // Queries still find it.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    // In the object's space (position and rotation, no scale); by default the volume-weighted
    // centre of the body's solid colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // The body's pose; setting it moves the body and its transform at once, without sweeping.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    // A kinematic body travels to the target during the next step, pushing what is in the way;
    // a dynamic body is placed there at once.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Ignored by kinematic bodies and bodies out of the physics.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void Describe(Fields& fields) override;

  private:
    friend class physics_internal::WorldImpl;

    // The proxy with its shape and mass rebuilt if its colliders changed; null out of the physics.
    physics_internal::BodyProxy* Built() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool interpolate_ = false;
    bool detectCollisions_ = true;
    float maxAngularVelocity_ = 7.0f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::optional<Vector3> centerOfMass_;
    // Kept while the body is out of the physics.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    physics_internal::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine

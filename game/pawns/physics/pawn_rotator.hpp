#pragma once
// Turns a pawn about the vertical axis, after each frame, toward a yaw that its look-at
// mode gives: a fixed yaw, a direction, a world point, a transform or another pawn.
// Yaw 0 faces +z and yaw 90 faces +x.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnRotator : public PawnComponent {
  public:
    enum class LookAtMode { Direction = 0, ForwardVector = 1, WorldPosition = 2, Transform = 3, Pawn = 4 };

    LookAtMode lookAtMode = LookAtMode::Direction;
    float direction = 0.0f;        // the current yaw
    float directionTarget = 0.0f;  // the yaw turned toward
    float turnDelta = 0.0f;        // shortest signed angle left after the last turn, (-180, 180]
    engine::Vector3 lookAtPoint{0.0f};
    engine::Vector3 lookForwardPoint{0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Transform> lookAtTransform;
    engine::Ref<game::Pawn> lookAtPawn;

    void Setup(game::Pawn* owner) override;
    void OnLateUpdate() override;

    // Nothing when the mode is unchanged and not forced; otherwise selects its target.
    void SetLookAtMode(LookAtMode newLookAtMode, bool force = false);
    void LookInDirection(float yaw);
    void LookAtLocalPoint(engine::Vector3 forwardVector);
    void LookAt(engine::Vector3 worldPoint);
    void LookAt(engine::Transform* target);
    void LookAt(game::Pawn* target);
    void SnapDirection();
    void SnapDirection(float yaw);

    // The yaw toward a horizontal offset: 90 - atan2(dz, dx).
    static float YawOf(engine::Vector3 offset);

  private:
    using TargetFunction = void (PawnRotator::*)();
    void TargetDirection() {}
    void TargetForwardVector();
    void TargetWorldPosition();
    void TargetTransform();
    void TargetPawn();
    void TargetPoint(engine::Vector3 point);

    TargetFunction target_ = &PawnRotator::TargetDirection;
};

}  // namespace game

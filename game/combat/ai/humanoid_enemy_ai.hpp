#pragma once
// The brain of humanoid enemies. It patrols when activated; alerted, it turns to the
// player, looks at its aim point with the body IK, shows the alert pose and an angry face.
// After each frame of an alert enemy it places the aim point 20 ahead of the body, at the
// player's head height.
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/combat/ai/enemy_ai.hpp"

namespace engine {
class Animator;
}

namespace game {

class HumanoidGraphics;
class PawnFaceController;
class PawnIKGroup;

class HumanoidEnemyAI : public EnemyAI {
  public:
    static constexpr float HEAD_HEIGHT = 1.25f;  // times the pawn's scale
    static constexpr float AIM_DISTANCE = 20.0f;
    static constexpr float ALERT_FACE_DURATION = 1.5f;
    static constexpr int UPPER_BODY_LAYER = 2;

    engine::Ref<HumanoidGraphics> graphics;

    void Setup(Pawn* owner) override;
    void OnLateUpdate() override;
    // A fresh patrol: any current behaviour is replaced and the alert cleared.
    void Activate() override;
    void Alert(float lockDuration) override;

    void SetIKLookAtTarget(engine::Transform* target);

    // The current skin's parts, any of them null while there is no skin or rig.
    engine::Animator* Animator() const;
    PawnFaceController* Face() const;
    PawnIKGroup* IKGroup() const;

  protected:
    void ToggleIKSolverUpdates(bool on);
    // After an alert: with a gun and no approach distance the enemy shoots from where it
    // stands (the upper-body layer at full weight), otherwise it closes in.
    void HoldGroundOrApproach();

  private:
    void MoveAimPoint();
};

}  // namespace game

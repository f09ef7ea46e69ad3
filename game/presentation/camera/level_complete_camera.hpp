#pragma once
// The orbiting camera of the level-complete view: for a while after its first activation it
// turns toward its aim point (an override, the level-end helicopter, or straight ahead).
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/presentation/camera/orbiting_camera.hpp"

namespace game {

class LevelCompleteCamera final : public OrbitingCamera {
  public:
    float followDuration = 6.0f;  // seconds of re-aiming after the first activation
    engine::Ref<engine::Transform> targetOverride;
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion rotationTarget{1.0f, 0.0f, 0.0f, 0.0f};
    bool updateTarget = true;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Activate() override;
    void OnLateUpdate() override;

  private:
    void UpdateAimTarget();
    engine::Sequence FollowWindowSequence(float duration);

    bool followWindowStarted_ = false;
};

}  // namespace game

#pragma once
// The level-end helicopter of a level's last pattern. At creation it registers with the
// current level, so the level-complete camera aims at its pivot, and batches its scenery.
// When the level completes the hero is taken out of play, runs to the climb point, boards
// (parented to it), turns to face along it, and a second later the helicopter lifts off.
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class LevelCompleteHelicopter : public engine::Component {
  public:
    static constexpr float TURN_DURATION = 0.3f;
    static constexpr float LIFT_OFF_DELAY = 1.0f;

    engine::Ref<engine::Transform> climbPoint;
    engine::Ref<engine::Transform> heliPivotTransform;
    engine::Ref<engine::Animator> heliAnimator;
    engine::Ref<engine::SceneObject> staticGeometryContent;
    bool initialized = false;

    engine::Transform* HeliPivotTransform() const { return heliPivotTransform.get(); }

    void Describe(engine::Fields& f) override;
    void Awake() override;

    // The level-completed event: the boarding, on the routine scheduler's frame phase.
    void StartEndAnimation();

  private:
    engine::Sequence LevelCompleteSequence();
};

}  // namespace game

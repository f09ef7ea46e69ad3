#pragma once
// Sits beside a skin's animator: it takes the animation's root motion in place of the
// animator (moving and turning the pawn as its modes say, and keeping the animated model
// on its holder) and receives the animation events that the skin's clips fire.
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class Pawn;

class PawnAnimator : public engine::Component, public engine::IRootMotionHandler {
  public:
    enum class RootRotationMode { Off = 0, UseRotator = 1, ApplyTransform = 2 };

    engine::Ref<Pawn> pawn;  // set by the rig's set-up
    engine::Ref<engine::Animator> animator;
    RootRotationMode rootRotationMode = RootRotationMode::Off;
    bool allowRootPosition = true;

    // The animator defaults to the one on the same object.
    void Awake() override;
    // Resets this object under its holder, then adds the delta position to the pawn and
    // turns it by the delta rotation as rootRotationMode says.
    void OnAnimatorMove(engine::Animator& source) override;

    // Animation events.
    // The hub's jammed-weapon sound at this object, pooled, its pitch following the time scale.
    void TapGun();
    void Footstep();
    void FootstepLite();
    void LandHeavy();  // no effect
    // Unless sound is muted: the reload sound of the pawn's ranged weapon at the weapon, pooled,
    // its pitch following the time scale; nothing without one.
    void Reload();

    void Describe(engine::Fields& f) override;
};

}  // namespace game

#pragma once
// The intro of a level whose first pattern carries it. At start it marks the level as one
// with an intro, so the main menu opens in its intro state and pressing play raises the
// intro event instead of starting the level. The event starts the cutscene: the camera
// frames the cage and, 1.5 s later, the intro scene's animation starts; its clips drive the
// rest through IntroAnimator, and their last call stops the cutscene, which starts the level.
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/levels/cutscenes/cutscene_camera_settings.hpp"
#include "game/levels/cutscenes/pattern_cutscene.hpp"

namespace game {

class IntroAnimator;

class IntroCutscene final : public PatternCutscene {
  public:
    static constexpr float CAGE_FOCUS_DURATION = 1.5f;
    static constexpr float ENEMY_FOCUS_DURATION = 1.0f;
    static constexpr float INTRO_START_DELAY = 1.5f;

    engine::Ref<IntroAnimator> introAnimator;
    CutsceneCameraSettings cageFocus;
    CutsceneCameraSettings enemyFocus;

    void Start() override { Setup(); }
    void Setup();

    // Again while already in the cutscene: no second log line, but the camera frames the
    // cage anew and the intro's start is timed again.
    void ActivateCutscene() override;
    // Then asks the game manager to start the level.
    void StopCutscene() override;

    void SetFocusToCage();
    void SetFocusToEnemy();
    void TriggerPlayerParticleEffect();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence DelayedCall(float delay);

    engine::SequenceHandle delayedCallCo_;
};

}  // namespace game

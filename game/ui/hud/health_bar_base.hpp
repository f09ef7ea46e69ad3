#pragma once
// What every health bar shares: the bar filled at the health's fraction, and a second fill
// behind it that trails down to the new value after a hit (0.2 s of game time, on the
// interface root) and jumps up with a heal; a canvas group faded for Show and Hide; and the
// show and hide animation of the bars that appear with damage.
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace game {

class HealthBarBase : public engine::Component {
  public:
    static constexpr float TRAIL_SECONDS = 0.2f;
    static constexpr float FADE_SECONDS = 0.15f;

    // Authored.
    engine::Ref<engine::Image> barImage;
    engine::Ref<engine::Image> damageIndicatorImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // optional, for Show and Hide

    // Run time.
    engine::SequenceHandle damageIndicatorRoutine;

    void Describe(engine::Fields& f) override;

    // The trail after a hit has reached the bar.
    virtual void OnDamageAnimEnd() {}

    // Fade the canvas group in or out; nothing without one.
    void Show();
    void Hide();

  protected:
    // Draws the fraction of health in maxHealth.
    void Redraw(float health, float maxHealth);
    // Fires the show or hide trigger when the bar is not already in that state.
    static void ToggleVisibility(engine::Animator* anim, bool& visible, bool show);

  private:
    void FadeTo(float alpha);
    engine::Sequence TrailSequence();
};

}  // namespace game

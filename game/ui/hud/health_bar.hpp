#pragma once
// A pawn's health as a filled bar, with a second fill behind it that trails down to the new
// value after a hit (0.2 s of game time, on the interface root) and jumps up with a heal.
// The bar redraws whenever its pawn's health is healed or damaged.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace game {

class Pawn;
class PawnHealth;

class HealthBar : public engine::Component {
  public:
    static constexpr float TRAIL_SECONDS = 0.2f;
    static constexpr float FADE_SECONDS = 0.15f;

    // Authored.
    engine::Ref<engine::Image> barImage;
    engine::Ref<engine::Image> damageIndicatorImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // optional, for Show and Hide

    // Run time.
    engine::SequenceHandle damageIndicatorRoutine;
    engine::Ref<PawnHealth> pawnHealth;

    void Describe(engine::Fields& f) override;

    // Binds the bar to the pawn's health and draws it; the base shows no visibility animation.
    virtual void Setup(Pawn* pawn, bool animateVisibility);
    // Redraws from the current health.
    virtual void Refresh();
    // The trail after a hit has reached the bar.
    virtual void OnDamageAnimEnd();

    // Fade the canvas group in or out; nothing without one.
    void Show();
    void Hide();

  private:
    void FadeTo(float alpha);
    engine::Sequence TrailSequence();
};

}  // namespace game

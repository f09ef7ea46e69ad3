#pragma once
// The game's own rate prompt: one answer per opening. Rating opens the store page and
// thanks the player before the waiting game flow goes on.
#include "engine/core/object.hpp"
#include "game/ui/screens/game_screen.hpp"

namespace engine {
class Animator;
}

namespace game {

class RateUsScreen : public GameScreen {
  public:
    static constexpr const char* STORE_LINK = "market://details?id=";

    engine::Ref<engine::Animator> animator;
    float delayBeforeThankYouClose = 0.5f;
    float delayAfterThankYou = 1.9f;
    bool buttonsInteractable = false;

    void Describe(engine::Fields& f) override;
    void Open() override;

    void RateButton();
    void NoThanksButton();
    void Continue();
    // Hooks for the screen's animation.
    void SoundShowContent() {}
    void SoundShowButtons() {}

  private:
    engine::Sequence ThankYouSequence();
};

}  // namespace game

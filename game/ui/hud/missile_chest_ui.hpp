#pragma once
// The missile-chest overlay of the gameplay screen: one pip per rocket, lit for each rocket
// left, and, when the rockets run out with chests still closed, a reload button (a rewarded
// advertisement) and, 4 s later, a decline button. The chest game shows, hides and fills
// it; its buttons call back into the level's active chest game.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class Animator;
class Canvas;
class CanvasGroup;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class MissileChestUI final : public engine::Component {
  public:
    static constexpr float FADE_SECONDS = 0.15f;
    static constexpr float NO_THANKS_DELAY = 4.0f;
    static constexpr float NO_THANKS_FADE_SECONDS = 0.2f;
    static constexpr const char* RELOAD_REWARDED = "ad_rewarded_missile_chest_reload";

    // Authored on the gameplay screen.
    engine::Ref<engine::Canvas> canvas;  // on only while the overlay shows
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::AssetRef<engine::Sprite> missileSprite;         // a rocket left
    engine::AssetRef<engine::Sprite> noMissileSprite;       // a rocket spent
    std::vector<engine::Ref<engine::Image>> missileImages;  // the pips, in screen order
    engine::Ref<engine::Animator> continueButtonsAnimator;  // the reload and decline buttons
    engine::Ref<engine::CanvasGroup> noThanksCanvasGroup;   // the decline button

    // Run time.
    bool isSetupDone = false;
    bool continueButtonsInteractable = false;

    void Describe(engine::Fields& f) override;

    // From the gameplay screen's every opening; acts once: every pip lit, the overlay off,
    // the buttons hidden and the decline button transparent and untouchable.
    void Setup();
    void Show();
    void Hide();
    // The spent rockets are the first pips; pips beyond the row show spent.
    void SetRemainingAmmo(int ammo);
    void ShowContinueButtons();
    void HideContinueButtons();
    // Bound to the buttons; each does nothing while the buttons are not interactable.
    void ReloadButton();
    void NoThanksButton();

  private:
    engine::Sequence ContinueButtonsSequence();
    // Closes the buttons to taps and ends their show, the decline's fade included.
    void ResetContinueButtons();

    engine::SequenceHandle continueButtonsSequence_;
};

}  // namespace game

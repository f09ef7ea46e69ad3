#pragma once
// The overlay that covers the game scene while it loads: a bar that glides toward the
// progress the load reports (LoadingProgress) at 0.8 per second of game time, a status line
// chosen by the bar's fill, the fade away into the game once loading is done and the fade
// back over the game before the scene reloads. Fades run in real time.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingScreen : public engine::Component {
  public:
    // Fill per second of game time.
    static constexpr float FILL_SPEED = 0.8f;

    engine::Ref<engine::Image> loadingBarFill;
    engine::Ref<engine::Text> infoText;
    // Seconds of the fade into the game and of the fade out of it.
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 0.35f;

    // The fill the load asks for, 0 to 1.
    float progress() const;
    void SetProgress(float value);
    // The fill shown now.
    float fill() const { return fill_; }

    // The status text for a fill.
    static const char* InfoText(float fill);

    void Describe(engine::Fields& f) override;
    // Opaque and blocking input, the bar running; raises onLoadingScreenOpened.
    void Awake() override;

    // Raises onLoadingScreenClosing, fades away, stops blocking input and starts the music.
    engine::Sequence FadeIntoGameSequence();
    // Empties the bar, fades in over the game, blocks input and raises onLoadingScreenOpened.
    engine::Sequence FadeOutOfGameSequence();

    void ToggleDebugPanel();

  private:
    engine::Sequence LoadingBarAnimation();
    void ShowFill(float value);

    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::SequenceHandle loadingBarAnimationCo_;
    float fill_ = 0.0f;
};

}  // namespace game

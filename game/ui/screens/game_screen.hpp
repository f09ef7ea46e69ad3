#pragma once
// One full-screen page of the interface. Screens live deactivated under the UI root
// (GameUI), which opens one at a time by type; opening and closing fade the screen's canvas
// group in real time, on the UI root's runner, so a fade finishes while the game is paused
// and after the screen's own object was switched off.
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/services/game_screen_type.hpp"

namespace engine {
class CanvasGroup;
}

namespace game {

class GameScreen : public engine::Component {
  public:
    // Seconds of the open and close fade.
    static constexpr float TOGGLE_DURATION = 0.1f;

    // The registry key.
    GameScreenType type = GameScreenType::MainMenu;
    // When false the screen is shown and hidden at once.
    bool playToggleSequence = true;
    // Raised after every step of a fade.
    engine::Event<> toggleSequenceUpdatedEvent{"A screen-fade listener", this};

    bool open() const { return open_; }
    bool toggling() const { return toggling_; }

    void Describe(engine::Fields& f) override;
    // Takes the canvas group of the screen's object.
    void Awake() override;

    // Shows the screen (nothing when it is open already).
    virtual void Open();
    // Hides the screen and raises the screen-closing event (nothing when it is closed).
    virtual void Close();

  protected:
    engine::CanvasGroup* canvasGroup();

  private:
    void StartToggle(float target);
    void StopToggle();
    engine::Sequence ToggleSequence(float target);

    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::SequenceHandle toggleRoutine_;
    bool open_ = false;
    bool toggling_ = false;
};

}  // namespace game

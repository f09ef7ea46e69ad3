#pragma once
// The pause screen. Once its fade-in ends it renders one frame of the scene camera into a
// texture, shows that frozen frame in the UI root's overlay and switches the camera off;
// closing switches the camera on and hides the overlay. The render target, texture and
// sprite are made once per screen and reused by every pause.
#include <memory>

#include "game/ui/screens/game_screen.hpp"

namespace engine {
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

namespace game {

class PauseScreen : public GameScreen {
  public:
    void Open() override;
    void Close() override;

    void BackButton();
    void ResumeButton();
    // Takes back the level's earnings (money, checkpoints) and reloads without an interstitial.
    void RestartButton();
    void ToggleDebugPanel();

    // The frozen frame's texture; none before the first capture.
    const engine::Texture2D* frozenFrame() const { return frame_.get(); }

  private:
    engine::Sequence CaptureSequence();
    void CaptureFrame();

    engine::SequenceHandle captureCo_;
    std::shared_ptr<engine::RenderTexture> target_;
    std::shared_ptr<engine::Texture2D> frame_;
    std::shared_ptr<engine::Sprite> sprite_;
};

}  // namespace game

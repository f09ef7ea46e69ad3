#pragma once
// A desktop window's mouse and keyboard as touch-screen input: the left button is a finger
// that lands, follows the mouse while held and lifts; the right button is a second finger
// the same way, for the controls that need two at once. Window coordinates (origin
// top left, y down, in the window's size) are mapped onto the screen's pixels (origin
// bottom left). The window calls the On... methods as its events arrive; Input collects
// them once a frame.
#include <bitset>
#include <vector>

#include "engine/input/input_source.hpp"

namespace engine {

enum class MouseButton { Left, Right, Middle };

class DesktopInputSource : public InputSource {
  public:
    DesktopInputSource(int windowWidth, int windowHeight);
    void SetWindowSize(int width, int height);

    void OnMouseMove(float x, float y);
    void OnMouseButton(MouseButton button, bool down, float x, float y);
    void OnKey(Key key, bool down);
    // The window lost focus: held buttons and keys will never see their release, so the
    // finger is canceled and the keys come up.
    void OnFocusLost();

    void Poll(std::vector<InputEvent>& out) override;

  private:
    Vector2 ToScreen(float x, float y) const;

    int windowWidth_;
    int windowHeight_;
    bool fingerDown_[2] = {false, false};  // the left button's, the right button's
    std::bitset<static_cast<std::size_t>(Key::Count)> keysDown_;
    Vector2 last_{0.0f};
    std::vector<InputEvent> pending_;
};

}  // namespace engine

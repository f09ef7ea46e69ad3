#include "engine/input/desktop_input_source.hpp"

#include <algorithm>

#include "engine/platform/screen.hpp"

namespace engine {

namespace {
constexpr int MOUSE_FINGER = 0;
}

DesktopInputSource::DesktopInputSource(int windowWidth, int windowHeight) {
    SetWindowSize(windowWidth, windowHeight);
}

void DesktopInputSource::SetWindowSize(int width, int height) {
    windowWidth_ = std::max(1, width);
    windowHeight_ = std::max(1, height);
}

Vector2 DesktopInputSource::ToScreen(float x, float y) const {
    float sx = static_cast<float>(Screen::width()) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(Screen::height()) / static_cast<float>(windowHeight_);
    return {x * sx, (static_cast<float>(windowHeight_) - y) * sy};
}

void DesktopInputSource::OnMouseMove(float x, float y) {
    last_ = ToScreen(x, y);
    pending_.push_back(
        {fingerDown_ ? InputEvent::Type::Move : InputEvent::Type::Hover, MOUSE_FINGER, last_, Key::None});
}

void DesktopInputSource::OnMouseButton(MouseButton button, bool down, float x, float y) {
    if (button != MouseButton::Left || down == fingerDown_) return;
    fingerDown_ = down;
    last_ = ToScreen(x, y);
    pending_.push_back(
        {down ? InputEvent::Type::Press : InputEvent::Type::Release, MOUSE_FINGER, last_, Key::None});
}

void DesktopInputSource::OnKey(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    keysDown_.set(static_cast<std::size_t>(key), down);
    pending_.push_back({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, Vector2(0.0f), key});
}

void DesktopInputSource::OnFocusLost() {
    if (fingerDown_) {
        fingerDown_ = false;
        pending_.push_back({InputEvent::Type::Cancel, MOUSE_FINGER, last_, Key::None});
    }
    for (std::size_t k = 0; k < keysDown_.size(); ++k) {
        if (keysDown_.test(k))
            pending_.push_back({InputEvent::Type::KeyUp, 0, Vector2(0.0f), static_cast<Key>(k)});
    }
    keysDown_.reset();
}

void DesktopInputSource::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine

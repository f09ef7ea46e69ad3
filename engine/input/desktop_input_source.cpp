/*
 * Turns mouse, key and focus callbacks into input events, with the left and right buttons acting
 * as fingers 0 and 1. The handlers append to one list in call order, and Poll hands that list over
 * and empties it. Held fingers and keys are remembered between calls so that losing focus can end
 * each of them.
 */
#include "engine/input/desktop_input_source.hpp"

#include <algorithm>

#include "engine/platform/screen.hpp"

namespace engine {

namespace {
// Other buttons give -1, which OnMouseButton ignores.
int FingerOf(MouseButton button) {
    return button == MouseButton::Left ? 0 : button == MouseButton::Right ? 1 : -1;
}
}  // namespace

DesktopInputSource::DesktopInputSource(int windowWidth, int windowHeight) {
    SetWindowSize(windowWidth, windowHeight);
}

void DesktopInputSource::SetWindowSize(int width, int height) {
    // At least 1, because ToScreen divides by both sizes.
    windowWidth_ = std::max(1, width);
    windowHeight_ = std::max(1, height);
}

// Scales window units to screen pixels and flips y, so 0 is at the bottom. In a 960x540 window on
// a 1920x1080 screen, (480, 135) becomes (960, 810).
Vector2 DesktopInputSource::ToScreen(float x, float y) const {
    float sx = static_cast<float>(Screen::width()) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(Screen::height()) / static_cast<float>(windowHeight_);
    return {x * sx, (static_cast<float>(windowHeight_) - y) * sy};
}

void DesktopInputSource::OnMouseMove(float x, float y) {
    last_ = ToScreen(x, y);
    if (!fingerDown_[0] && !fingerDown_[1]) {
        pending_.push_back({InputEvent::Type::Hover, 0, last_, Key::None});
        return;
    }
    // With both buttons held, one mouse move is queued as a move of each finger.
    for (int finger = 0; finger < 2; ++finger) {
        if (fingerDown_[finger]) pending_.push_back({InputEvent::Type::Move, finger, last_, Key::None});
    }
}

void DesktopInputSource::OnMouseButton(MouseButton button, bool down, float x, float y) {
    const int finger = FingerOf(button);
    // Drops repeated presses, and also the late release of a button that OnFocusLost has already
    // cancelled.
    if (finger < 0 || down == fingerDown_[finger]) return;
    fingerDown_[finger] = down;
    last_ = ToScreen(x, y);
    pending_.push_back(
        {down ? InputEvent::Type::Press : InputEvent::Type::Release, finger, last_, Key::None});
}

void DesktopInputSource::OnKey(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    // Unlike buttons, repeats are not filtered: each down call queues another KeyDown.
    keysDown_.set(static_cast<std::size_t>(key), down);
    pending_.push_back({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, Vector2(0.0f), key});
}

void DesktopInputSource::OnFocusLost() {
    for (int finger = 0; finger < 2; ++finger) {
        if (!fingerDown_[finger]) continue;
        fingerDown_[finger] = false;
        // The finger ends at the last known mouse position, as a cancel rather than a release.
        pending_.push_back({InputEvent::Type::Cancel, finger, last_, Key::None});
    }
    for (std::size_t k = 0; k < keysDown_.size(); ++k) {
        if (keysDown_.test(k))
            pending_.push_back({InputEvent::Type::KeyUp, 0, Vector2(0.0f), static_cast<Key>(k)});
    }
    keysDown_.reset();
}

void DesktopInputSource::Poll(std::vector<InputEvent>& out) {
    // Appends, so events already in the caller's list stay ahead of these.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine

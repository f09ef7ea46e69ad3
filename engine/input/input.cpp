/*
 * Turns a source's raw events into this frame's touches and key sets. EarlyUpdate first retires
 * what ended last frame and clears the per-frame state, then passes held-back and new events
 * through Apply, which changes a finger or key or asks for the event to wait. The touches others
 * read are copied from the fingers once the events are in.
 */
#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

void Input::SetSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
    // The cancel waits for the next EarlyUpdate, so touches and keys stay unchanged for the rest
    // of this frame.
    cancelAll_ = true;
}

void Input::EarlyUpdate() {
    // Has to run before the phases are reset below, which would turn a lifted finger back into a
    // resting one.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.frameStart = f.touch.position;
        f.changed = false;
    }
    down_.reset();
    up_.reset();
    changedKeys_.reset();
    // After the resets, which would wipe the key sets CancelAll fills, and before the swap, so the
    // old source's held-back events are dropped.
    if (cancelAll_) {
        CancelAll();
        cancelAll_ = false;
    }

    // Events held back last frame come first, then the source's new ones.
    events_.clear();
    events_.swap(deferred_);
    if (source_) source_->Poll(events_);
    std::vector<int> waitingContacts;
    KeySet waitingKeys;
    for (const InputEvent& event : events_) {
        if (!Apply(event, waitingContacts, waitingKeys)) deferred_.push_back(event);
    }

    touches_.clear();
    for (Finger& f : fingers_) {
        Touch& t = f.touch;
        // Several moves in one frame fold into one: from x 10 to 14 to 20 gives a delta of 10. A
        // finger that returns to its start stays Stationary.
        if (t.phase == TouchPhase::Stationary && t.position != f.frameStart) t.phase = TouchPhase::Moved;
        t.deltaPosition = t.phase == TouchPhase::Began ? Vector2(0.0f) : t.position - f.frameStart;
        touches_.push_back(t);
    }
    for (Touch& t : touches_) t.overUI = overUiTest_ && overUiTest_(t);
}

void Input::CancelAll() {
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Canceled;
        // Marked as changed, so a new source's press with the same contact number waits until this
        // finger is gone.
        f.changed = true;
    }
    up_ = held_;
    changedKeys_ = held_;
    held_.reset();
    deferred_.clear();
}

// Fills gaps: with ids 0 and 2 taken, the next finger gets 1.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                 [id](const Finger& f) { return f.touch.fingerId == id; });
        if (!taken) return id;
    }
}

Input::Finger* Input::FindContact(int contact) {
    for (Finger& f : fingers_) {
        if (f.contact == contact) return &f;
    }
    return nullptr;
}

bool Input::Apply(const InputEvent& event, std::vector<int>& waitingContacts, KeySet& waitingKeys) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::Hover:
            pointerPosition_ = event.position;
            return true;
        case Type::KeyDown:
        case Type::KeyUp: {
            if (event.key == Key::None || event.key == Key::Count) return true;
            std::size_t k = Index(event.key);
            // Down, up and down of one key in a single poll are spread over three frames, in
            // order.
            if (waitingKeys.test(k) || changedKeys_.test(k)) {
                waitingKeys.set(k);
                return false;
            }
            bool down = event.type == Type::KeyDown;
            if (held_.test(k) == down) return true;  // a repeat, or up without down
            held_.set(k, down);
            (down ? down_ : up_).set(k);
            changedKeys_.set(k);
            return true;
        }
        case Type::Press:
        case Type::Move:
        case Type::Release:
        case Type::Cancel:
            break;
    }

    if (std::find(waitingContacts.begin(), waitingContacts.end(), event.contact) != waitingContacts.end()) {
        return false;
    }
    Finger* finger = FindContact(event.contact);
    if (!finger) {
        // Moves and lifts of a contact that never landed mean nothing.
        if (event.type != Type::Press) return true;
        Touch touch;
        touch.fingerId = FreeFingerId();
        touch.position = event.position;
        touch.phase = TouchPhase::Began;
        fingers_.push_back({event.contact, touch, event.position, true});
        pointerPosition_ = event.position;
        return true;
    }
    if (finger->changed) {
        waitingContacts.push_back(event.contact);
        return false;
    }
    // A second Press of a contact already down also gets here and only moves it.
    finger->touch.position = event.position;
    pointerPosition_ = event.position;
    if (event.type == Type::Release || event.type == Type::Cancel) {
        finger->touch.phase = event.type == Type::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        finger->changed = true;
    }
    return true;
}

}  // namespace engine

/*
 * Queues events, each tagged with the poll that hands it out. cursor_ is where the next step goes
 * and polls_ counts the polls done; since the cursor never moves back, the queue stays sorted and
 * Poll only looks at its front.
 */
#include "engine/input/scripted_input.hpp"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::Add(InputEvent event) {
    // A cursor the polls have overtaken is pulled up to the coming poll.
    cursor_ = std::max(cursor_, polls_);
    steps_.push_back({cursor_, event});
    return *this;
}

ScriptedInput& ScriptedInput::Press(int finger, Vector2 pixels) {
    lastPosition_[finger] = pixels;
    return Add({InputEvent::Type::Press, finger, pixels, Key::None});
}

ScriptedInput& ScriptedInput::MoveTo(int finger, Vector2 pixels) {
    lastPosition_[finger] = pixels;
    return Add({InputEvent::Type::Move, finger, pixels, Key::None});
}

ScriptedInput& ScriptedInput::Release(int finger) {
    return Add({InputEvent::Type::Release, finger, lastPosition_[finger], Key::None});
}

ScriptedInput& ScriptedInput::Cancel(int finger) {
    return Add({InputEvent::Type::Cancel, finger, lastPosition_[finger], Key::None});
}

ScriptedInput& ScriptedInput::Hover(Vector2 pixels) {
    return Add({InputEvent::Type::Hover, 0, pixels, Key::None});
}
ScriptedInput& ScriptedInput::KeyDown(Key key) {
    return Add({InputEvent::Type::KeyDown, 0, Vector2(0.0f), key});
}
ScriptedInput& ScriptedInput::KeyUp(Key key) {
    return Add({InputEvent::Type::KeyUp, 0, Vector2(0.0f), key});
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    // Counts from the later of cursor and polls: at cursor 2 and 5 polls done, Wait(3) gives 8.
    // Negative waits count as 0.
    cursor_ = std::max(cursor_, polls_) + std::max(0, frames);
    return *this;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    while (!steps_.empty() && steps_.front().frame <= polls_) {
        out.push_back(steps_.front().event);
        steps_.pop_front();
    }
    ++polls_;
}

}  // namespace engine

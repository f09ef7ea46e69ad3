#pragma once
// Where Input's raw events come from: a scripted feed for tests and bots, a desktop
// window's mouse and keyboard, later a phone's touch screen. Input asks once a frame.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace engine {

struct InputEvent {
    enum class Type {
        Press,    // a contact lands at `position`
        Move,     // a landed contact moves to `position`
        Release,  // it lifts at `position`
        Cancel,   // the system took it away at `position`
        Hover,    // the pointer moved with nothing pressed
        KeyDown,
        KeyUp,
    };
    Type type = Type::Press;
    // The source's own name for the finger or button; Input assigns the finger ids.
    int contact = 0;
    // Screen pixels, origin bottom left.
    Vector2 position{0.0f};
    Key key = Key::None;
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events since the previous call, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine

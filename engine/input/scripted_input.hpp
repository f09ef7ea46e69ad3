#pragma once
// An input source that plays a script: fingers and keys for tests and bots. Steps are
// written in the order they happen; Wait(n) puts the steps after it n frames after those
// before it. Steps added while the script plays are heard on the next frame at the soonest.
//
//   feed.Press(0, {100, 200}).Wait(3).MoveTo(0, {160, 200}).Wait(1).Release(0);
#include <deque>
#include <map>

#include "engine/input/input_source.hpp"

namespace engine {

class ScriptedInput : public InputSource {
  public:
    // `finger` names the finger within the script; Input gives it its finger id.
    ScriptedInput& Press(int finger, Vector2 pixels);
    ScriptedInput& MoveTo(int finger, Vector2 pixels);
    // Lifts (or cancels) the finger where it last was.
    ScriptedInput& Release(int finger);
    ScriptedInput& Cancel(int finger);
    // The pointer moves with nothing pressed.
    ScriptedInput& Hover(Vector2 pixels);
    ScriptedInput& KeyDown(Key key);
    ScriptedInput& KeyUp(Key key);
    ScriptedInput& Wait(int frames);

    // True once every step has been handed out.
    bool finished() const { return steps_.empty(); }

    void Poll(std::vector<InputEvent>& out) override;

  private:
    struct Step {
        long frame;
        InputEvent event;
    };
    ScriptedInput& Add(InputEvent event);

    std::deque<Step> steps_;
    std::map<int, Vector2> lastPosition_;
    long cursor_ = 0;  // poll at which the next step is due
    long polls_ = 0;
};

}  // namespace engine

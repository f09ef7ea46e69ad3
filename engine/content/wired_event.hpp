#pragma once
// Designer-wired events: an authored list of calls, each a target, an operation registered
// by name on the target's class (engine/content/operations.hpp) and an optional fixed
// argument, run in order when the event is invoked. Authored as
//
//   "onOpened": {"calls": [
//       {"target": "Gate", "operation": "Door.Open"},
//       {"target": "Gate/Light", "operation": "SceneObject.SetActive", "argument": true}
//   ]}
//
// The target is a path in the same template or scene; the call runs on that object's first
// component of the operation's class (or on the object for "SceneObject." operations). The
// argument's type is the operation's parameter type; an object argument is a path. A call
// whose operation takes an argument but has none authored passes the event's own argument.
#include <string>
#include <vector>

#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"

namespace engine {

struct WiredCall {
    // The object or component the operation runs on; read back by code that needs to know
    // what an event calls.
    Ref<Object> target;
    std::string operation;  // "Class.Operation"
    // The fixed argument; None when the call has none.
    ArgumentKind argumentKind = ArgumentKind::None;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    Ref<Object> objectArgument;

    void Describe(Fields& f);
    // Nothing happens when the target is gone; a fault is logged.
    void Invoke(const OperationArgument& eventArgument = {}) const;
};

class WiredEvent {
  public:
    std::vector<WiredCall> calls;

    // Runs the calls in order; an event with one argument passes it on.
    void Invoke(const OperationArgument& eventArgument = {}) const;
    void Describe(Fields& f) { f("calls", calls); }
};

}  // namespace engine

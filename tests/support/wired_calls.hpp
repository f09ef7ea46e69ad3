#pragma once
// Wired calls the tests hang on events, built as content would wire them.
#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"

namespace testing_support {

// Switches the object on; wired to an event it shows each firing.
inline engine::WiredCall SwitchOnCall(engine::Object* object) {
    engine::WiredCall call;
    call.target = engine::Ref<engine::Object>(object);
    call.operation = "SceneObject.SetActive";
    call.argumentKind = engine::ArgumentKind::Bool;
    call.boolArgument = true;
    return call;
}

// Tells a multiple-condition event that the source's condition is met.
inline engine::WiredCall ConditionCall(engine::Object* event, engine::Object* source) {
    engine::WiredCall call;
    call.target = engine::Ref<engine::Object>(event);
    call.operation = "MultipleConditionEvent.EventExecuted";
    call.argumentKind = engine::ArgumentKind::Object;
    call.objectArgument = engine::Ref<engine::Object>(source);
    return call;
}

}  // namespace testing_support

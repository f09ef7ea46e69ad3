#pragma once
// The one guard around every call the engine makes into game code (lifecycle methods,
// sequence steps, contact and trigger callbacks, event listeners, clicks, operations,
// asset, SDK and tween callbacks, system slots). Whatever the call throws, of any type, is
// logged as an error naming what was called and on which object, and the caller goes on:
// one failing callback never ends the frame or the callbacks after it.
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Object;

// Logs a caught exception as "<what> ended by an exception: <message>".
void LogCallbackFailure(std::string_view what, const Object* context, std::exception_ptr error) noexcept;

// Runs `call`; true when it returned, false when it threw (the exception is logged).
template <class F>
bool GuardedCall(std::string_view what, const Object* context, F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        LogCallbackFailure(what, context, std::current_exception());
        return false;
    }
}

}  // namespace engine

#pragma once
// The one guard around every call the engine makes into game code (lifecycle methods,
// sequence steps, contact and trigger callbacks, event listeners, clicks, operations,
// asset, SDK and tween callbacks, system slots). Whatever the call throws, of any type, is
// logged as an error naming what was called and on which object, and the caller goes on:
// one failing callback never ends the frame or the callbacks after it.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

// How the logged line reads.
enum class FailureWording {
    EndedByException,  // "<what> ended by an exception: <message>"
    Failed,            // "<what> failed: <message>"
};

// The caught exception's message, or "an exception of unknown type" for one that is no
// std::exception.
std::string ExceptionMessage(std::exception_ptr error);

// Logs a caught exception as "<what> ended by an exception: <message>" (or as worded).
void LogCallbackFailure(std::string_view what, const Object* context, std::exception_ptr error,
                        FailureWording wording = FailureWording::EndedByException) noexcept;

// Runs `call`; true when it returned, false when it threw (the exception is logged).
// `what` is a text, or a callable that makes it, asked only after a failure (for names
// that would cost a string on every call of a hot path).
template <class What, class F>
bool GuardedCall(FailureWording wording, What&& what, const Object* context, F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<What&>) {
            try {
                LogCallbackFailure(what(), context, std::current_exception(), wording);
            } catch (...) {
                // Making the name failed (out of memory): nothing more can be said.
            }
        } else {
            LogCallbackFailure(what, context, std::current_exception(), wording);
        }
        return false;
    }
}

template <class What, class F>
bool GuardedCall(What&& what, const Object* context, F&& call) noexcept {
    return GuardedCall(FailureWording::EndedByException, std::forward<What>(what), context,
                       std::forward<F>(call));
}

}  // namespace engine

/*
 * Turns a caught exception into text by rethrowing it and catching it by type. The error passed in
 * must not be null, as std::rethrow_exception requires.
 */
#include "engine/core/guarded_call.hpp"

#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr std::string_view UNKNOWN_EXCEPTION = "an exception of unknown type";
}  // namespace

std::string ExceptionMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return std::string(UNKNOWN_EXCEPTION);
    }
}

void LogCallbackFailure(std::string_view what, const Object* context, std::exception_ptr error,
                        FailureWording wording) noexcept {
    // The function is noexcept, so an exception escaping while the text is built or logged would
    // end the process.
    try {
        std::string text(what);
        // The handlers extend the text begun above, giving for example "A click listener failed: "
        // and then the exception's message.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            text += wording == FailureWording::Failed ? " failed: " : " ended by an exception: ";
            text += e.what();
        } catch (...) {
            text += wording == FailureWording::Failed ? " failed with " : " ended by ";
            text += UNKNOWN_EXCEPTION;
        }
        Log::Error(text, context);
    } catch (...) {
        // Logging itself failed (out of memory): nothing more can be said.
    }
}

}  // namespace engine

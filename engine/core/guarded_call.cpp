#include "engine/core/guarded_call.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace engine {

void LogCallbackFailure(std::string_view what, const Object* context, std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(Log::Format("{0} ended by an exception: {1}", std::string(what), e.what()), context);
        } catch (...) {
            Log::Error(Log::Format("{0} ended by an exception of unknown type", std::string(what)), context);
        }
    } catch (...) {
        // Logging itself failed (out of memory): nothing more can be said.
    }
}

}  // namespace engine

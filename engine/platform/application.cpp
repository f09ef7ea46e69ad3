/*
 * Collects focus and pause notices in one list, which keeps their order across both kinds, and
 * delivers them to the listeners in EarlyUpdate.
 */
#include "engine/platform/application.hpp"

#include "engine/core/log.hpp"

namespace engine {

const char* Application::Version() {
    return APPLICATION_VERSION;
}

void Application::PostFocus(bool hasFocus) {
    pending_.push_back({true, hasFocus});
}
void Application::PostPause(bool paused) {
    pending_.push_back({false, paused});
}

void Application::OpenUrl(const std::string& url) {
    Log::Info("Open URL " + url);
    openedUrls_.push_back(url);
}

void Application::EarlyUpdate() {
    // A listener may post again; those notices wait for the next frame.
    std::vector<Notice> notices;
    // Iterating over pending_ itself would break when a listener's post made the vector
    // reallocate.
    notices.swap(pending_);
    for (const Notice& n : notices) {
        if (n.focus) {
            onFocusChanged.Invoke(n.value);
        } else {
            onPauseChanged.Invoke(n.value);
        }
    }
}

}  // namespace engine

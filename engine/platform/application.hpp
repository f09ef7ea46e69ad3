#pragma once
// The application's life as the operating system sees it: focus and background
// notifications, and links handed to the system (the store page). Reached through
// Engine::GetSystem<Application>(). Notifications may be posted at any time; listeners
// hear them on the frame loop, before Update, in the order they were posted.
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/runtime/system.hpp"

namespace engine {

// How much of each frame background loading may take on a device that loads on its own
// threads; a boot screen raises it to load quickly while little else runs.
enum class LoadingPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class Application : public System {
  public:
    SystemRank rank() const override { return SystemRank::Application; }
    // The version text of the build (the project's version).
    static const char* Version();
    // Headless loading does all due work in each frame whatever the setting; it is kept so
    // that the game's raising and restoring of it can be seen.
    LoadingPriority backgroundLoadingPriority = LoadingPriority::BelowNormal;
    // True when the application gains focus, false when it loses it.
    Event<bool> onFocusChanged;
    // True when it goes to the background, false when it resumes.
    Event<bool> onPauseChanged;

    void PostFocus(bool hasFocus);
    void PostPause(bool paused);

    // Hands a link to the system. Headless nothing opens: the link is logged and kept.
    void OpenUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void EarlyUpdate() override;

  private:
    struct Notice {
        bool focus;  // else pause
        bool value;
    };
    std::vector<Notice> pending_;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine

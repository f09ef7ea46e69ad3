#pragma once
// The game in a desktop window: the window's frames drawn by the OpenGL backend, its size
// as the screen's, its mouse and keyboard as the input (unless a script or the bot plays),
// and the last frame written as a screenshot on request.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.hpp"

namespace engine {
class DesktopInputSource;
class Engine;
class GlRenderBackend;
}  // namespace engine

class DesktopSession {
  public:
    // Null, with the reason in `error`, when no window could be opened. `playerInput` makes
    // the mouse and keyboard the game's input.
    static std::unique_ptr<DesktopSession> Open(engine::Engine& engine, int width, int height,
                                                bool playerInput, std::string& error);

    // Hands the events that arrived to the input and the screen; false once the window was closed.
    bool PumpEvents();
    bool SaveScreenshot(const std::filesystem::path& path, std::string& error) const;

    // The game goes back to the null backend before the window and its context close.
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

  private:
    explicit DesktopSession(engine::Engine& engine) : engine_(engine) {}

    engine::Engine& engine_;
    std::unique_ptr<engine::platform::Window> window_;
    const engine::GlRenderBackend* backend_ = nullptr;
    engine::DesktopInputSource* input_ = nullptr;
    std::vector<engine::platform::WindowEvent> events_;
};

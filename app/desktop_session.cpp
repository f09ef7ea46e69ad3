/*
 * Ties a window, an OpenGL backend and, for a player, a desktop input source to an engine that has
 * to outlive the session. The window opens first, since the backend is built on it and the screen
 * and input take their size from it. The render system owns the backend, while the session keeps a
 * plain pointer to read back the last frame. Each pump then passes the window's waiting events on
 * to the screen and the input.
 */
#include "desktop_session.hpp"

#include <stdexcept>

#include "engine/input/desktop_input_source.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/gl/gl_render_backend.hpp"
#include "engine/render/png_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/runtime/engine.hpp"

std::unique_ptr<DesktopSession> DesktopSession::Open(engine::Engine& engine, int width, int height,
                                                     bool playerInput, std::string& error) {
    std::unique_ptr<DesktopSession> session(new DesktopSession(engine));
    session->window_ = engine::platform::Window::Open("Game", width, height, false, error);
    if (!session->window_) return nullptr;
    std::unique_ptr<engine::GlRenderBackend> backend;
    // The backend's constructor reports failure by throwing, which becomes the null result and
    // error text that callers of Open expect.
    try {
        backend = std::make_unique<engine::GlRenderBackend>(*session->window_);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return nullptr;
    }
    // Taken before the move below empties the unique_ptr.
    session->backend_ = backend.get();
    engine.GetSystem<engine::RenderSystem>().SetBackend(std::move(backend));
    const engine::platform::Window& window = *session->window_;
    // The size comes from the opened window, which may differ from the one asked for.
    engine::Screen::SetResolution(window.width(), window.height(), false);
    // A player sees each frame at the display's pace; a bot or a script runs as fast as it draws.
    session->window_->SetVSync(playerInput);
    if (playerInput) {
        session->input_ = &engine.GetSystem<engine::Input>().UseSource<engine::DesktopInputSource>(
            window.width(), window.height());
    }
    return session;
}

DesktopSession::~DesktopSession() {
    // backend_ is still null when Open gave up partway, and then there is nothing to take back.
    if (backend_) engine_.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
}

bool DesktopSession::PumpEvents() {
    using Type = engine::platform::WindowEvent::Type;
    events_.clear();
    window_->PollEvents(events_);
    for (const engine::platform::WindowEvent& e : events_) {
        // Events behind a close in the same batch are not handled.
        if (e.type == Type::Close) return false;
        if (e.type == Type::Resized) {
            engine::Screen::SetResolution(e.width, e.height, false);
            if (input_) input_->SetWindowSize(e.width, e.height);
        }
        if (!input_) continue;
        switch (e.type) {
            case Type::MouseMove:
                input_->OnMouseMove(e.x, e.y);
                break;
            case Type::MouseDown:
            case Type::MouseUp: {
                // Button 1 is left and 3 is right; any other number, not only 2, counts as the
                // middle one.
                const engine::MouseButton button = e.button == 1   ? engine::MouseButton::Left
                                                   : e.button == 3 ? engine::MouseButton::Right
                                                                   : engine::MouseButton::Middle;
                input_->OnMouseButton(button, e.type == Type::MouseDown, e.x, e.y);
                break;
            }
            case Type::KeyDown:
            case Type::KeyUp:
                // A key whose name KeyNamed doesn't know is ignored.
                if (std::optional<engine::Key> key = engine::KeyNamed(e.key))
                    input_->OnKey(*key, e.type == Type::KeyDown);
                break;
            case Type::FocusLost:
                input_->OnFocusLost();
                break;
            case Type::Resized:
            case Type::Close:
                break;
        }
    }
    return true;
}

bool DesktopSession::SaveScreenshot(const std::filesystem::path& path, std::string& error) const {
    // Open returns only sessions with backend_ set, so it needs no null check here.
    const engine::PngImage frame = backend_->LastFrame();
    if (frame.rgba.empty()) {
        error = path.string() + ": no frame was drawn";
        return false;
    }
    return engine::WritePng(path, frame, error);
}

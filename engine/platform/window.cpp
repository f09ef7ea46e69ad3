/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into WindowEvents. Open fills
 * the object step by step, and the destructor undoes whatever was reached, so a half-built window
 * can simply be dropped. The drawable size is cached in width_ and height_, refreshed by
 * PollEvents on a size change, and used there to scale mouse positions into pixels.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>

namespace engine::platform {

namespace {

struct KeyName {
    SDL_Keycode code;
    std::string_view name;
};

// clang-format off
constexpr KeyName KEY_NAMES[] = {
    {SDLK_SPACE, "Space"}, {SDLK_RETURN, "Return"}, {SDLK_ESCAPE, "Escape"}, {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"}, {SDLK_LSHIFT, "LeftShift"}, {SDLK_RSHIFT, "RightShift"},
    {SDLK_LCTRL, "LeftControl"}, {SDLK_RCTRL, "RightControl"}, {SDLK_LALT, "LeftAlt"}, {SDLK_RALT, "RightAlt"},
    {SDLK_UP, "UpArrow"}, {SDLK_DOWN, "DownArrow"}, {SDLK_LEFT, "LeftArrow"}, {SDLK_RIGHT, "RightArrow"},
};
// The names handed out are views into these literals, so an event's key stays valid for the whole
// run.
constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view DIGITS = "0123456789";
// clang-format on

std::string_view NameOf(SDL_Keycode code) {
    // SDL's letter codes are the lower-case ASCII ones and run in sequence: SDLK_d minus SDLK_a is
    // 3, which picks "D".
    if (code >= SDLK_a && code <= SDLK_z) return LETTERS.substr(static_cast<std::size_t>(code - SDLK_a), 1);
    if (code >= SDLK_0 && code <= SDLK_9) return DIGITS.substr(static_cast<std::size_t>(code - SDLK_0), 1);
    for (const KeyName& k : KEY_NAMES) {
        if (k.code == code) return k.name;
    }
    // An empty name makes PollEvents drop the key.
    return {};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool hidden,
                                     std::string& error) {
    // SDL counts these starts, so each successful one needs a matching SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high density allowed, the drawable can have more pixels than the width and height asked
    // for.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The constructor is private, so make_unique can't be used here.
    std::unique_ptr<Window> window(new Window());
    window->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->window_) {
        error = std::string("can't open a window: ") + SDL_GetError();
        // The destructor quits the subsystem only when there is a window, so this path has to do
        // it itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window->window_));
    if (!window->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        // Dropping the object here destroys the window and quits the video subsystem.
        return nullptr;
    }
    // Asked of SDL and not taken from the arguments, which are in points.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window->window_), &window->width_, &window->height_);
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::PollEvents(std::vector<WindowEvent>& out) {
    // The mouse moves in the window's points, which a high-density display packs more pixels in.
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &pointsWide, &pointsHigh);
    // A window 800 points wide with 1600 pixels gives 2, so a mouse at point 100 is reported at
    // pixel 200. A window of no width falls back to 1 and avoids dividing by zero.
    const float toPixelsX =
        pointsWide > 0 ? static_cast<float>(width_) / static_cast<float>(pointsWide) : 1.0f;
    const float toPixelsY =
        pointsHigh > 0 ? static_cast<float>(height_) / static_cast<float>(pointsHigh) : 1.0f;
    SDL_Event e;
    // In the switch, break leads on to the push_back below, while continue drops the event and
    // fetches the next.
    while (SDL_PollEvent(&e)) {
        WindowEvent event;
        switch (e.type) {
            case SDL_QUIT:
                event.type = WindowEvent::Type::Close;
                break;
            case SDL_MOUSEMOTION:
                event.type = WindowEvent::Type::MouseMove;
                event.x = static_cast<float>(e.motion.x) * toPixelsX;
                event.y = static_cast<float>(e.motion.y) * toPixelsY;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                event.type =
                    e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
                event.x = static_cast<float>(e.button.x) * toPixelsX;
                event.y = static_cast<float>(e.button.y) * toPixelsY;
                event.button = e.button.button;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A key held down gives one KeyDown, not a stream of them.
                if (e.key.repeat) continue;
                event.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
                event.key = NameOf(e.key.keysym.sym);
                if (event.key.empty()) continue;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    event.type = WindowEvent::Type::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The cached size is updated before the event goes out, so width() and
                    // height() agree with it once PollEvents returns.
                    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
                    event.type = WindowEvent::Type::Resized;
                    event.width = width_;
                    event.height = height_;
                } else {
                    continue;
                }
                break;
            default:
                continue;
        }
        out.push_back(event);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void Window::SetVSync(bool on) {
    // The swap interval belongs to the current OpenGL context, so this window's context must be
    // current.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace engine::platform

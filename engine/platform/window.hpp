#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context, and its events in the
// window's own terms (pixels from the top left). No header names SDL; the render backend
// draws into the context and the app hands the events to the input.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct WindowEvent {
    enum class Type { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Resized, FocusLost, Close };
    Type type = Type::Close;
    float x = 0.0f;  // mouse events: drawable pixels from the window's top left
    float y = 0.0f;
    int button = 0;  // 1 left, 2 middle, 3 right
    // Key events: the key's name as input scripts write it ("A", "7", "Space", "LeftShift",
    // "UpArrow", ...); empty for a key the game doesn't read.
    std::string_view key;
    int width = 0;  // Resized: the new drawable size
    int height = 0;
};

class Window {
  public:
    // Null, with the reason in `error`, when no window or context could be made (no display,
    // no OpenGL 3.3). A hidden window still has its context, for drawing off screen.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool hidden,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Appends the events that arrived since the last call.
    void PollEvents(std::vector<WindowEvent>& out);
    // Shows what was drawn into the default framebuffer.
    void Present();
    // Waits for the display's refresh on Present (on) or never waits (off).
    void SetVSync(bool on);

  private:
    Window() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::platform

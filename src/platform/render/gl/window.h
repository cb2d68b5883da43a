#pragma once

#include <stdexcept>

struct SDL_Window;

namespace vantorra::gl {

// The system's window with its OpenGL ES 3 context, or the same without a display.
class Window {
public:
    struct Size {
        int width = 0;
        int height = 0;

        bool operator==(const Size&) const = default;
    };

    // Throws std::runtime_error with a line for the player when there is no display or no usable driver.
    Window(Size size, bool offscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Size DrawableSize() const;
    float Dpi() const;
    bool IsOffscreen() const { return _offscreen; }
    bool IsSoftwareRendered() const { return _softwareRendered; }
    // The window system that shows it, such as "x11", "wayland" or "offscreen".
    const char* System() const;

    void SetFullScreen(bool fullScreen);
    void Swap();

private:
    [[noreturn]] void Fail(const char* what);
    void Close();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false;
    bool _fullScreen = false;
    bool _softwareRendered = false;
};

}  // namespace vantorra::gl

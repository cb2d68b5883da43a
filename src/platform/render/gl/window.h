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

    struct Place {
        int x = 0;
        int y = 0;
        Size size;
    };

    // Throws NoDisplay when there is no display, and std::runtime_error when there is no usable driver, each with a
    // line for the player. On a display, a size larger than the display's usable area is made smaller to fit, with the
    // same aspect.
    Window(Size size, bool offscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Size DrawableSize() const;
    // On the display, in its units; the drawable size offscreen.
    Place Where() const;
    float Dpi() const;
    bool IsOffscreen() const { return _offscreen; }
    bool IsSoftwareRendered() const { return _softwareRendered; }
    // The window system that shows it, such as "x11", "wayland" or "offscreen".
    const char* System() const;

    void SetFullScreen(bool fullScreen);
    void Swap();
    // Makes the window's context current on this thread again.
    void MakeCurrent() const;

private:
    // Throws NoDisplay when `isDisplayMissing`, else std::runtime_error.
    [[noreturn]] void Fail(const char* what, bool isDisplayMissing = false);
    void Close();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false;
    bool _fullScreen = false;
    // Where it was before it filled the screen.
    Place _windowed;
    bool _softwareRendered = false;
};

// A context that shares the objects of a window's, for drawing on another thread, with a hidden window of its own.
class SharedContext {
public:
    // On the thread where the window's context is current, which it stays. Throws std::runtime_error where the
    // system cannot make one.
    explicit SharedContext(const Window& window);
    ~SharedContext();
    SharedContext(const SharedContext&) = delete;
    SharedContext& operator=(const SharedContext&) = delete;

    // On the thread that draws with it, and neither on two threads at once. Release is the last that the thread asks
    // of SDL.
    void MakeCurrent() const;
    void Release() const;

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace vantorra::gl

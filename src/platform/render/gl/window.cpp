#include "platform/render/gl/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/core.h>

#include <algorithm>
#include <string_view>

#include "platform/base/log.h"
#include "platform/render/graphics.h"

namespace vantorra::gl {
namespace {

constexpr Window::Size kSmallestSize{640, 360};
constexpr float kUsualDpi = 96;

// Left to itself, SDL would fall back on a driver that shows nothing, and the game would run unseen. The user's own
// SDL_VIDEODRIVER still holds.
void ChooseDriver(bool offscreen) {
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    }
}

bool IsSoftwareRenderer(std::string_view name) {
    return name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos;
}

void AskForContext(bool offscreen) {
    // Offscreen there is only EGL. On X11, GLX hands a software renderer's frames to the server through shared memory,
    // where Mesa's EGL sends them down the socket: a few milliseconds a frame. SDL itself goes back to EGL where GLX
    // cannot make an ES context.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, offscreen ? "1" : "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // The frame is composed in a target of our own, which has the depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// The largest place of the asked size's aspect in the middle of the usable area of the display, and no larger than the
// asked size. Without a known area it is the asked size, in the middle of the display.
Window::Place Fit(Window::Size size, const SDL_Rect& usable) {
    if (usable.w <= 0 || usable.h <= 0) return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size};
    const double scale =
        std::min({1.0, static_cast<double>(usable.w) / size.width, static_cast<double>(usable.h) / size.height});
    const Window::Size fitted{std::max(1, static_cast<int>(size.width * scale)),
                              std::max(1, static_cast<int>(size.height * scale))};
    return {usable.x + (usable.w - fitted.width) / 2, usable.y + (usable.h - fitted.height) / 2, fitted};
}

// The usable area of the display, less the frame that the window manager puts around the window.
SDL_Rect UsableArea(SDL_Window* window) {
    SDL_Rect usable{};
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
        usable = {usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom};
    }
    return usable;
}

}  // namespace

Window::Window(Size size, bool offscreen) : _offscreen(offscreen) {
    ChooseDriver(offscreen);
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display", true);

    AskForContext(offscreen);
    const Place place = offscreen ? Place{0, 0, size} : Fit(size, UsableArea(nullptr));
    _window = SDL_CreateWindow("Vantorra", place.x, place.y, place.size.width, place.size.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!_window) Fail("cannot open a window");
    if (!offscreen) {
        // Once it is there, the window manager's frame is known too.
        if (const Place framed = Fit(size, UsableArea(_window)); framed.size != place.size) {
            SDL_SetWindowSize(_window, framed.size.width, framed.size.height);
            SDL_SetWindowPosition(_window, framed.x, framed.y);
        }
        const Place now = Where();
        SDL_SetWindowMinimumSize(_window, std::min(kSmallestSize.width, now.size.width),
                                 std::min(kSmallestSize.height, now.size.height));
        log::Info(fmt::format("A window of {}x{} at {},{}, asked for {}x{}", now.size.width, now.size.height, now.x,
                              now.y, size.width, size.height));
    }

    _context = SDL_GL_CreateContext(_window);
    if (!_context) Fail("OpenGL ES 3 is not available");
    _softwareRendered = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The frame loop keeps its own pace, whatever the display's.
    SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
    Close();
}

Window::Size Window::DrawableSize() const {
    Size size;
    SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
    return size;
}

Window::Place Window::Where() const {
    if (_offscreen) return {0, 0, DrawableSize()};
    Place place;
    SDL_GetWindowPosition(_window, &place.x, &place.y);
    SDL_GetWindowSize(_window, &place.size.width, &place.size.height);
    return place;
}

float Window::Dpi() const {
    float dpi = 0;
    const bool known = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0;
    return known && dpi > 0 ? dpi : kUsualDpi;
}

const char* Window::System() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

// Full screen is a window without a frame over the whole display, which needs no window manager to do it, and leaves
// the display's mode alone.
void Window::SetFullScreen(bool fullScreen) {
    if (_offscreen || fullScreen == _fullScreen) return;
    Place place = _windowed;
    if (fullScreen) {
        // Without the display's bounds the window stays as it is, and the next call tries again.
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &screen) != 0) return;
        _windowed = Where();
        place = {screen.x, screen.y, {screen.w, screen.h}};
    }
    _fullScreen = fullScreen;
    SDL_SetWindowBordered(_window, fullScreen ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowResizable(_window, fullScreen ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowSize(_window, place.size.width, place.size.height);
    SDL_SetWindowPosition(_window, place.x, place.y);
    if (fullScreen) SDL_RaiseWindow(_window);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

void Window::MakeCurrent() const {
    SDL_GL_MakeCurrent(_window, _context);
}

SharedContext::SharedContext(const Window& window) {
    _window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        _context = SDL_GL_CreateContext(_window);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    }
    // Making a context makes it current.
    window.MakeCurrent();
    if (_context) return;
    const std::string message = fmt::format("cannot share the context ({})", SDL_GetError());
    if (_window) SDL_DestroyWindow(_window);
    throw std::runtime_error(message);
}

SharedContext::~SharedContext() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
}

void SharedContext::MakeCurrent() const {
    SDL_GL_MakeCurrent(_window, _context);
}

void SharedContext::Release() const {
    SDL_GL_MakeCurrent(_window, nullptr);
    // SDL keeps the current context of each thread, which it frees by itself only for threads that it started.
    SDL_TLSCleanup();
}

void Window::Fail(const char* what, bool isDisplayMissing) {
    const std::string message = fmt::format("{} ({})", what, SDL_GetError());
    Close();
    if (isDisplayMissing) throw NoDisplay(message);
    throw std::runtime_error(message);
}

void Window::Close() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace vantorra::gl

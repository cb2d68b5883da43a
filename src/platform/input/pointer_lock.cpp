#include "platform/input/pointer_lock.h"

#include <SDL.h>

#include <utility>

namespace vantorra::input {
namespace {

bool isSteering = false;
bool wasSteering = false;

void CentreIn(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_WarpMouseInWindow(window, width / 2, height / 2);
}

}  // namespace

void SetPointerLocked(bool isLocked) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(isLocked ? SDL_TRUE : SDL_FALSE);
}

void SetPointerVisible(bool isVisible) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(isVisible ? SDL_ENABLE : SDL_DISABLE);
}

void SteerWithPointer() {
    isSteering = true;
}

void UpdatePointerSteering() {
    // Without a window manager the window may never be told that it has the keyboard; the pointer over it will do.
    SDL_Window* focused = SDL_GetKeyboardFocus();
    if (focused == nullptr) focused = SDL_GetMouseFocus();
    const bool steers = std::exchange(isSteering, false) && focused != nullptr;
    if (!std::exchange(wasSteering, steers) && steers) CentreIn(focused);
}

}  // namespace vantorra::input

#include "platform/input/pointer_lock.h"

#include <SDL.h>

#include <utility>

namespace vantorra::input {
namespace {

bool isSteering = false;
Uint32 holdingWindow = 0;

void HoldInWindow(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_WarpMouseInWindow(window, width / 2, height / 2);
    SDL_SetWindowMouseGrab(window, SDL_TRUE);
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
    SDL_Window* focused = SDL_GetKeyboardFocus();
    SDL_Window* wanted = std::exchange(isSteering, false) ? focused : nullptr;
    SDL_Window* holding = holdingWindow != 0 ? SDL_GetWindowFromID(holdingWindow) : nullptr;
    if (wanted == holding) return;
    if (holding != nullptr) SDL_SetWindowMouseGrab(holding, SDL_FALSE);
    if (wanted != nullptr) HoldInWindow(wanted);
    holdingWindow = wanted != nullptr ? SDL_GetWindowID(wanted) : 0;
}

}  // namespace vantorra::input

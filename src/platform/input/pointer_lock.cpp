#include "platform/input/pointer_lock.h"

#include <SDL.h>

namespace vantorra::input {

void SetPointerLocked(bool isLocked) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(isLocked ? SDL_TRUE : SDL_FALSE);
}

void SetPointerVisible(bool isVisible) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(isVisible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace vantorra::input

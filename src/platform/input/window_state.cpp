/*
 * Passes two settings, relative mouse mode and the screen saver, straight to SDL and keeps no
 * state of its own.
 */
#include "platform/input/window_state.h"

#include <SDL.h>

namespace vantorra::input {

void SetPointerLocked(bool isLocked) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(isLocked ? SDL_TRUE : SDL_FALSE);
}

void SetKeepsScreenAwake(bool keepsAwake) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) keepsAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace vantorra::input

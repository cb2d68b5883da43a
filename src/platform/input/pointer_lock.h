#pragma once

namespace vantorra::input {

// A locked pointer is hidden and cannot leave the window. Without a window this does nothing.
void SetPointerLocked(bool isLocked);
void SetPointerVisible(bool isVisible);

// To be called in every frame in which the pointer's place in the window steers. The first such frame puts the pointer
// in the middle, so that a menu's last click does not start a spin.
void SteerWithPointer();
// The event pump calls it once a frame.
void UpdatePointerSteering();

}  // namespace vantorra::input

#pragma once

namespace vantorra::input {

// A locked pointer is hidden and cannot leave the window. Without a window this does nothing.
void SetPointerLocked(bool isLocked);
void SetPointerVisible(bool isVisible);

// To be called in every frame in which the pointer's place in the window steers. The first such frame puts the pointer
// in the middle, and it then cannot leave the window, so that neither a menu's last click nor a wide turn starts a
// spin.
void SteerWithPointer();
// Once a frame: lets the pointer go if nothing has steered with it.
void UpdatePointerSteering();

}  // namespace vantorra::input

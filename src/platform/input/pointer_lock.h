#pragma once

namespace vantorra::input {

// A locked pointer is hidden and cannot leave the window. Without a window this does nothing.
void SetPointerLocked(bool isLocked);
void SetPointerVisible(bool isVisible);

}  // namespace vantorra::input

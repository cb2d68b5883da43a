#pragma once

// How the window treats a player who is not touching anything. Without a window these do nothing.
namespace vantorra::input {

// A locked pointer is hidden and cannot leave the window.
void SetPointerLocked(bool isLocked);
// Otherwise the screen sleeps as the system has it set.
void SetKeepsScreenAwake(bool keepsAwake);

}  // namespace vantorra::input

#pragma once

#include "platform/render/draw_list.h"

namespace vantorra::ui {

// The interface's share of a frame, in the order in which the frame loop calls it.

// Hands this frame's pointers and keys to the controls.
void DispatchEvents();
// Lets every component have its turn at the immediate-mode GUI.
void RunGuiPass();
// Adds the markers, the canvases and the immediate-mode GUI to `list`. A frame that nobody sees may leave this out.
void Draw(DrawList& list);

}  // namespace vantorra::ui

#pragma once

#include <string>

#include "platform/scene/scene_object.h"

namespace vantorra::drive {

// A text or a control that is on the screen now. Rectangles are pixels from the bottom left.
struct Sighting {
    // None for the immediate-mode GUI.
    Ref<SceneObject> object;
    // A control has those of the texts on it.
    List<std::string> texts;
    List<std::string> terms;
    Rect rect;
    // A control: whether it may be operated. A text: whether it fits.
    bool isSound = true;
    // Under a panel or, for a control, scrolled out of view.
    bool isCovered = false;
    // Partly beyond the edge of the screen.
    bool leavesScreen = false;
    // A control that draws nothing of its own: the area in which a press counts.
    bool isClear = false;
    // A label of a sign over something in the world, which belongs to no object.
    bool isMark = false;

    std::string Name() const;
    // "Name", or "Ancestor/Name" with any objects left out between the two.
    bool HasName(const std::string& path) const;
    // In any letter case; or it is one of its terms.
    bool Says(const std::string& wanted, bool whole) const;
};

// In drawing order, the labels of the signs over the world last.
List<Sighting> VisibleTexts();
List<Sighting> VisibleControls();
// What stops the pointer and can be seen, and is no control: cards, sheets, windows.
List<Sighting> VisiblePanels();
List<Sighting> VisibleObjects();

}  // namespace vantorra::drive

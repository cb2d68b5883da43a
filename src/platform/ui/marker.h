#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra::ui {
class Painter;

// A sign on the screen over something in the world. Its owner keeps it as a field and may change it at any time.
struct Marker {
    struct EdgeArrow {
        // Points to the target from the screen's edge while that is out of view.
        bool ShowArrow = true;

        static void Describe(Type<EdgeArrow>& type);
    };

    // None means the owner's object.
    Ref<SceneObject> target;
    Vec3 offset;
    // None gives a small pointer over the target.
    Sprite icon;
    Color m_Color = colors::kRed;
    std::string text;
    // The icon's size close by, in canvas units.
    float maxSize = 40;
    bool Hide = false;
    bool ShowDistance = true;
    // Shrinks with distance, and shows its text only near the middle of the screen.
    bool ShowDynamically = true;
    EdgeArrow Arrow;

    static void Describe(Type<Marker>& type);
};

// Draws the scene's markers, under all canvases.
class MarkerBoard : public Component {
public:
    static inline Ref<MarkerBoard> Instance;

    // Distances are measured from here. Nothing is drawn before it is set.
    Ref<SceneObject> LocalPlayer;
    // The distance at which a dynamic marker is smallest.
    float farDistance = 1200;
    // Panels that stand in front of the world: no sign shows behind them, and no label crosses them.
    List<Ref<SceneObject>> covers;
    // What the labels make way for, such as the sight: a label moves on past it, up or down, away from its sign.
    List<Ref<SceneObject>> keepClear;

    struct ShownLabel {
        std::string text;
        // In screen pixels from the bottom left, as its plate is drawn.
        Rect rect;
    };
    // Those of the last painting.
    const std::vector<ShownLabel>& ShownLabels() const { return _shownLabels; }

    // `marker` must be a member of `owner`. It is shown while the owner's object is active and goes with it.
    void Add(Component& owner, const Marker& marker);
    void Remove(const Marker& marker);
    // Those that are neither hidden nor on an inactive object.
    int ShownCount() const;

    void Paint(Painter& painter) const;
    static void Describe(Type<MarkerBoard>& type);

private:
    struct Entry {
        Ref<Component> owner;
        const Marker* marker;

        bool IsShown() const { return owner && owner->Object().IsActive() && !marker->Hide; }
    };

    void OnCreate() override { Instance = this; }

    std::vector<Entry> _entries;
    mutable std::vector<ShownLabel> _shownLabels;
};

}  // namespace vantorra::ui

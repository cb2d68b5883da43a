#pragma once

#include <optional>

#include "platform/ui/slider.h"

namespace vantorra::ui {

// What happens when the content is dragged past an end.
enum class ScrollLimit { Elastic, Clamped, None };
DESCRIBE_ENUM(ScrollLimit, Elastic, Clamped, None);

// Lets drags and the wheel move `content` inside its parent, which usually has a Mask.
class ScrollView : public Control, public DragListener {
public:
    Ref<Box> content;
    bool horizontal = false;
    bool vertical = true;
    ScrollLimit limit = ScrollLimit::Elastic;
    // Hidden while everything fits.
    Ref<ScrollBar> bar;
    // Of the content, in canvas units a second.
    Vec2 velocity;
    Action<> onDragBegin;
    Action<> onDragEnd;
    Action<> onScrolled;

    ScrollView() { plain = true; }

    // 0 at the left end and 1 at the right; 0 at the bottom and 1 at the top.
    float HorizontalPosition() const { return Position(0); }
    float VerticalPosition() const { return Position(1); }
    void SetHorizontalPosition(float position) { SetPosition(0, position); }
    void SetVerticalPosition(float position) { SetPosition(1, position); }
    bool IsDragging() const { return _dragging; }
    // Scrolls no further than is needed to show an object of the content.
    void Reveal(const SceneObject& item);

    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    void OnWheel(float notches) override;
    static void Describe(Type<ScrollView>& type);

private:
    // On one axis: how much of the content does not fit, and how much of that lies before the view.
    struct Travel {
        float hidden = 0;
        float passed = 0;
        float view = 0;

        float Overshoot() const { return passed - math::Clamp(passed, 0, hidden); }
    };

    void OnAfterFrame() override;
    void OnDisable() override;
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Travel TravelOn(int axis) const;
    float Position(int axis) const;
    void SetPosition(int axis, float position);
    void MoveWithinEnds(Vec2 shift);
    void Glide(int axis, float deltaTime);
    void SyncBar();

    bool _dragging = false;
    Vec2 _lastOffset;
    std::optional<float> _barValue;
};

}  // namespace vantorra::ui

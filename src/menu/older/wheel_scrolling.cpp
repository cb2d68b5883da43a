/*
 * Keeps a list of rows and ties their scroll position to both the wheel and the bar.
 */
#include "menu/older/wheel_scrolling.h"

#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/ui/slider.h"

namespace vantorra {

void WheelScrolledTable::Describe(Type<WheelScrolledTable>& type) {
    DESCRIBE_FIELDS(Scroll, scrollSpeed);
    DESCRIBE_OPERATIONS(FlushScroll);
    DESCRIBE_PROPERTIES(scrollImp, rows);
}

void WheelScrolledTable::FlushScroll() {
    scrollImp = 0;
    Scroll->SetValue(0);
}

void WheelScrolledTable::OnFrame() {
    // The added 1 avoids dividing by zero in an empty table, and longer tables move less per
    // notch: 0.1 at speed 3 with 5 rows gives 0.05. Without wheel movement the bar's value is
    // taken over, so dragging it counts.
    const float step = input::Axis("Mouse ScrollWheel") * scrollSpeed / static_cast<float>(rows.Count() + 1);
    scrollImp = step != 0 ? math::Clamp01(scrollImp - step) : Scroll->GetValue();
    if (step != 0) Scroll->SetValue(scrollImp);
}

Ref<SceneObject> WheelScrolledTable::AddRow(Ref<SceneObject> rowTemplate, Ref<SceneObject> parent) {
    return rows.emplace_back(Instantiate(rowTemplate, parent));
}

void WheelScrolledTable::DestroyRows() {
    for (const Ref<SceneObject>& row : std::exchange(rows, {})) {
        Destroy(row);
    }
}

}  // namespace vantorra

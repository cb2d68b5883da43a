#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
namespace ui {
class ScrollBar;
}

// The base of the older screens' tables: a list of rows whose scroll bar follows the mouse wheel.
class WheelScrolledTable : public Component {
public:
    Ref<ui::ScrollBar> Scroll;
    float scrollSpeed = 6;
    float scrollImp = 0;

    void FlushScroll();

    static void Describe(Type<WheelScrolledTable>& type);

protected:
    Ref<SceneObject> AddRow(Ref<SceneObject> rowTemplate, Ref<SceneObject> parent);
    void DestroyRows();

    List<Ref<SceneObject>> rows;

private:
    void OnFrame() override;
};

}  // namespace vantorra

#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// One line of the older kill list.
class UIKillMessage : public Component {
public:
    // The lines that have started so far. Each is named by its number, which keeps a grid in order.
    static inline int cnt = 0;

    Ref<ui::Text> killMessage;

    void SetKillMessage(std::string killer, std::string killed, std::string weapon);

    static void Describe(Type<UIKillMessage>& type);

private:
    void OnStart() override { Object().SetName(std::to_string(cnt++)); }
};

// The older kill list. It stays scrolled to its end.
class UIKillBox : public Component {
public:
    static inline Ref<UIKillBox> instance;

    Ref<SceneObject> entryTemplate;
    Ref<ui::Grid> grid;
    Ref<ui::ScrollBar> scrollBar;
    List<Ref<SceneObject>> KillerList;

    void ClearBoard();

    static void Describe(Type<UIKillBox>& type);

private:
    void OnStart() override { instance = this; }
    void OnFrame() override;
};

}  // namespace vantorra

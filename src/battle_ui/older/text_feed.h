#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// The entry point of the older text feed. The kill feed has taken its place, so it accepts lines and shows none.
class GUIText_Watcher : public Component {
public:
    static inline Ref<GUIText_Watcher> instance;

    Ref<SceneObject> _fontPrefab;

    void AddString(std::string_view /*s*/, float /*time*/, float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}

    static void Describe(Type<GUIText_Watcher>& type);

private:
    void OnCreate() override { instance = this; }
};

// A line of that feed: it flickers, fades and destroys itself.
class GUIText_Base : public Component {
public:
    float _textTimer = 0;
    float _textAlpha = 1;

    static void Describe(Type<GUIText_Base>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    Ref<ui::Text> _textCmp;
};

class GUIText_Text : public GUIText_Base {
public:
    static void Describe(Type<GUIText_Text>& type);
};

}  // namespace vantorra

#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// A button's action in data: it sends a message to an object, and flips objects on or off.
class ButtonDriver : public Component {
public:
    Ref<SceneObject> _sendTo;
    std::string _message;
    std::string _parametr1;
    // 1 also flips `_sendTo`.
    int Activate = -1;
    bool autoDeactivate = false;
    Ref<SceneObject> autoDeactivateGO;
    bool autoActivate = false;
    Ref<SceneObject> autoActivateGO;

    void OnClick();

    static void Describe(Type<ButtonDriver>& type);
};

enum class ResourceTypeOption { Scene, Web };
DESCRIBE_ENUM(ResourceTypeOption, Scene, Web);

// A button's action that loads a scene or opens a web page.
class OnClickLoadSomething : public Component {
public:
    ResourceTypeOption ResourceTypeToLoad = ResourceTypeOption::Scene;
    std::string ResourceToLoad;

    void OnClick();

    static void Describe(Type<OnClickLoadSomething>& type);
};

}  // namespace vantorra

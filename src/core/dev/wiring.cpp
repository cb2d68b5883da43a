// Components with which a designer wires a scene up without writing code.
#include "platform/device/device.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// When it starts, sends a message to each of its receivers, and switches them on or off with all below them.
class MessageMultiply : public Component {
public:
    List<Ref<SceneObject>> ReciverList;
    std::string _message;
    std::string _parametr1;
    // -1 leaves the receivers as they are.
    int Activate = -1;

    static void Describe(Type<MessageMultiply>& type) { DESCRIBE_FIELDS(ReciverList, _message, _parametr1, Activate); }

private:
    void OnStart() override {
        for (const Ref<SceneObject>& receiver : ReciverList) {
            if (!_message.empty()) receiver->Send(_message, _parametr1);
            if (Activate == -1) continue;
            for (const Ref<SceneObject>& object : receiver->Descendants()) {
                object->SetActive(Activate != 0);
            }
        }
    }
};

class OnEnableCallback : public Component {
public:
    Action<> callback;

    static void Describe(Type<OnEnableCallback>& type) { DESCRIBE_FIELDS(callback); }

private:
    void OnEnable() override { callback.Raise(); }
};

// Holds the game in editor mode while it is enabled, for the tools that act only there.
class EditorMode : public Component {
    void OnEnable() override { device::SetEditor(true); }
    void OnDisable() override { device::SetEditor(false); }
};

REGISTER_COMPONENT(MessageMultiply);
REGISTER_COMPONENT(OnEnableCallback);
REGISTER_COMPONENT(EditorMode);

}  // namespace
}  // namespace vantorra

/*
 * Builds a message window from a template, fills in its texts, wires its buttons and puts it in a
 * canvas. Both public ways of showing it end in the private Show, which differs for them in the
 * canvas and in what happens on closing. The window destroys itself on a click, so callers need
 * not keep the result.
 */
#include "menu/windows/pop_up_message.h"

#include "platform/content/library.h"
#include "platform/scene/scene.h"
#include "platform/scene/type.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr const char* kTemplate = "menu/PopUp";
// Above the message boxes and every screen.
constexpr int kAcrossScenesOrder = 200;

}  // namespace

REGISTER_COMPONENT(PopUpMessage);

void PopUpMessage::Describe(Type<PopUpMessage>& type) {
    DESCRIBE_FIELDS(Title, Message, YesButtonText, YesButton, BackgroundButton);
}

Ref<PopUpMessage> PopUpMessage::ShowAcrossScenes(const std::string& title, const std::string& message,
                                                 const std::string& ok) {
    const Ref<SceneObject> holder = CreateObject("Notice");
    const Ref<ui::Canvas> canvas = holder->Add<ui::Canvas>();
    canvas->order = kAcrossScenesOrder;
    // The window becomes a child of this holder, so keeping the holder keeps the window too.
    KeepAcrossScenes(holder);
    const Ref<PopUpMessage> popUp = Show(
        title, message, ok, [holder] { Destroy(holder); }, canvas);
    // Without a window there is no button to remove the holder, and it would stay from scene to
    // scene.
    if (!popUp) Destroy(holder);
    return popUp;
}

Ref<PopUpMessage> PopUpMessage::Show(const std::string& title, const std::string& message, const std::string& ok,
                                     const std::function<void()>& onClose) {
    return Show(title, message, ok, onClose, nullptr);
}

Ref<PopUpMessage> PopUpMessage::Show(const std::string& title, const std::string& message, const std::string& ok,
                                     const std::function<void()>& onClose, Ref<ui::Canvas> canvas) {
    const Ref<SceneObject> original = content::FindTemplate(kTemplate);
    if (!original) {
        log::Error(fmt::format("There is no template {}", kTemplate));
        return {};
    }
    const Ref<PopUpMessage> popUp = Instantiate(original)->Get<PopUpMessage>();
    if (!popUp) {
        log::Info("Failed to instantiate a popUp!");
        return {};
    }
    popUp->Title->SetText(title);
    popUp->Message->SetText(message);
    popUp->YesButtonText->SetText(ok);
    // Both buttons do the same: a click on the background closes the message just as the main
    // button does, and onClose can't tell which it was.
    for (const Ref<ui::Button>& button : {popUp->YesButton, popUp->BackgroundButton}) {
        // The caller's action is added ahead of the one that destroys the window.
        if (onClose) button->onClick.Add(popUp.Get(), onClose);
        button->onClick.Add(popUp.Get(), [popUp] { Destroy(popUp->Object()); });
    }
    AddToCanvas(popUp, canvas);
    return popUp;
}

void PopUpMessage::AddToCanvas(Ref<Component> component, Ref<ui::Canvas> canvas) {
    // A given canvas comes first, then one found in the scene, then a new one.
    if (!canvas) canvas = Find<ui::Canvas>();
    if (!canvas) canvas = CreateObject("Canvas")->Add<ui::Canvas>();
    SceneObject& window = component->Object();
    window.SetParent(canvas->Object(), Keep::LocalPose);
    // Scale and position are set after the parent, so the template's own values don't decide where
    // the window ends up.
    window.SetLocalScale(math::kOne);
    if (const Ref<ui::Box> box = window.Get<ui::Box>()) box->at = {};
}

}  // namespace vantorra

/*
 * Puts a message window or the busy overlay on screen and hides the menus meanwhile. MessageStart
 * only records a request; OnFrame opens the window once the delay has run out, and MessageStop
 * closes the windows and brings the menus back. A purchase window also carries the store item,
 * which ProcessBuy hands to KS_UIStore. KS_MessageLoadout has a window of its own but borrows
 * HideMenus.
 */
#include "menu/older/request_operator.h"

#include "menu/older/store.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr int kNoMoneyWindow = 1;

}  // namespace

REGISTER_COMPONENT(KS_UIMessage);

void KS_UIMessage::Describe(Type<KS_UIMessage>& type) {
    DESCRIBE_FIELDS(Title, Price, goldBuy);
    DESCRIBE_OPERATIONS(SetMessageTitle, SetMessagePrice, MessageStop, ProcessBuy, ActivatePriceManager);
}

void KS_UIMessage::SetMessageTitle(const std::string& title) {
    Title->SetText(title);
}

void KS_UIMessage::SetMessagePrice(const std::string& title) {
    Price->SetText(title);
}

void KS_UIMessage::MessageStop() {
    KS_RequestOperator::instance->MessageStop();
}

void KS_UIMessage::ProcessBuy() {
    MessageStop();
    // The exchange empties Selected before the order is placed, so a second press orders nothing
    // until SaveSelected is called again.
    if (Selected) KS_UIStore::BuyOrder(std::exchange(Selected, nullptr), goldBuy);
}

void KS_UIMessage::ActivatePriceManager() {
    MessageStop();
    log::Info("ADSDASD");
}

REGISTER_COMPONENT(KS_RequestOperator);

void KS_RequestOperator::Describe(Type<KS_RequestOperator>& type) {
    DESCRIBE_FIELDS(ROprator, Messges, Anchors);
    DESCRIBE_OPERATIONS(StartOperator, EndOperator, HideMenus, Message_NoMoney, MessageStop);
    DESCRIBE_PROPERTIES(isActivate);
}

void KS_RequestOperator::StartOperator() {
    isActivate = true;
    HideMenus(true);
    ROprator->SetActive(true);
}

void KS_RequestOperator::EndOperator() {
    isActivate = false;
    ROprator->SetActive(false);
    HideMenus(false);
}

void KS_RequestOperator::HideMenus(bool isTrue) {
    // A second hide would only note that everything is hidden.
    if (isTrue && !_menusHidden) {
        AnchorsStatus.clear();
        for (const Ref<SceneObject>& anchor : Anchors) {
            // A null anchor is recorded as false, which keeps the indices of the two lists in
            // step.
            AnchorsStatus.Add(anchor && anchor->IsActiveSelf());
        }
    }
    HideStatusOperation(!isTrue);
}

void KS_RequestOperator::HideStatusOperation(bool status) {
    _menusHidden = !status;
    for (int index = 0; index < Anchors.Count(); ++index) {
        // Only anchors that were active when hidden come back: with saved values of true and
        // false, the second stays off. When hiding, the saved values are not read.
        if (Anchors[index]) Anchors[index]->SetActive(status && AnchorsStatus[index]);
    }
}

void KS_RequestOperator::Message_NoMoney() {
    MessageStart(kNoMoneyWindow, 0);
}

void KS_RequestOperator::MessageStart(int type, float echotimer) {
    // There is one slot: a request made before OnFrame opens the window replaces the earlier one.
    mwssageType = type;
    messageEchoTimer = echotimer;
    messageRun = true;
}

void KS_RequestOperator::Message_BuyItem(int type, const std::string& title, const std::string& price,
                                         Ref<KS_UIStoreItem> selected) {
    MessageStart(type, 0);
    // MessageStart has opened nothing yet, so the texts are in place when OnFrame shows the
    // window.
    Messges[type]->SetMessageTitle(title);
    Messges[type]->SetMessagePrice(price);
    Messges[type]->SaveSelected(selected);
}

void KS_RequestOperator::OnFrame() {
    if (!messageRun) return;
    if (messageEchoTimer > 0) {
        // The frame that uses up the delay still returns: 0.05 at 0.02 per frame waits three
        // frames and opens on the fourth.
        messageEchoTimer -= time::Delta();
        return;
    }
    messageRun = false;
    isActivate = true;
    HideMenus(true);
    log::Info("MessageStart");
    Messges[mwssageType]->Object().SetActive(true);
}

void KS_RequestOperator::MessageStop() {
    isActivate = false;
    HideMenus(false);
    log::Info("MessageStart");
    for (const Ref<KS_UIMessage>& window : Messges) {
        if (window) window->Object().SetActive(false);
    }
}

REGISTER_COMPONENT(KS_MessageLoadout);

void KS_MessageLoadout::Describe(Type<KS_MessageLoadout>& type) {
    DESCRIBE_FIELDS(_messageGO, _messageTitle, _messageMsg);
    DESCRIBE_OPERATIONS(CloseWindow);
}

void KS_MessageLoadout::InitWindow(const std::string& msg, const std::string& title) {
    _messageMsg->SetText(msg);
    _messageTitle->SetText(title);
    // isActivate is left alone, so GetActivateStatus does not report this window.
    KS_RequestOperator::instance->HideMenus(true);
    _messageGO->SetActive(true);
}

void KS_MessageLoadout::CloseWindow() {
    _messageGO->SetActive(false);
    KS_RequestOperator::instance->HideMenus(false);
}

}  // namespace vantorra

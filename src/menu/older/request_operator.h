#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace vantorra {
class KS_UIStoreItem;

// One message window of the request operator. It may confirm a purchase in the older store.
class KS_UIMessage : public Component {
public:
    Ref<KS_UIStoreItem> Selected;
    Ref<ui::Text> Title;
    Ref<ui::Text> Price;
    bool goldBuy = false;

    void SetMessageTitle(const std::string& title);
    void SetMessagePrice(const std::string& title);
    void SaveSelected(Ref<KS_UIStoreItem> selected) { Selected = selected; }
    void MessageStop();
    void ProcessBuy();
    void ActivatePriceManager();

    static void Describe(Type<KS_UIMessage>& type);
};

// The modal layer of the older screens. While its busy overlay or one of its messages is up, it hides the menus.
class KS_RequestOperator : public Component {
public:
    static inline Ref<KS_RequestOperator> instance;

    Ref<SceneObject> ROprator;
    // 1: not enough money, 2: confirm a purchase for money, 3: confirm one for gold.
    List<Ref<KS_UIMessage>> Messges;
    List<Ref<SceneObject>> Anchors;
    bool isActivate = false;

    void StartOperator();
    void EndOperator();
    void HideMenus(bool isTrue);
    void HideStatusOperation(bool status);
    bool GetActivateStatus() const { return isActivate; }

    void Message_NoMoney();
    void MessageStart(int type, float echotimer);
    void Message_BuyItem(int type, const std::string& title, const std::string& price, Ref<KS_UIStoreItem> selected);
    void MessageStop();

    static void Describe(Type<KS_RequestOperator>& type);

private:
    void OnCreate() override { instance = this; }
    void OnFrame() override;

    List<bool> AnchorsStatus;
    bool _menusHidden = false;
    float messageEchoTimer = 0;
    bool messageRun = false;
    int mwssageType = 0;
};

// A plain message of the older loadout screen.
class KS_MessageLoadout : public Component {
public:
    static inline Ref<KS_MessageLoadout> instance;

    Ref<SceneObject> _messageGO;
    Ref<ui::Text> _messageTitle;
    Ref<ui::Text> _messageMsg;

    void InitWindow(const std::string& msg, const std::string& title);
    void CloseWindow();

    static void Describe(Type<KS_MessageLoadout>& type);

private:
    void OnCreate() override { instance = this; }
};

}  // namespace vantorra

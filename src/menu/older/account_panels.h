#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

// The older panels from the time when the profile was kept on a server.
namespace vantorra {
namespace ui {
class ScrollBar;
}

// The profile card.
class UIProfile : public Component {
public:
    Ref<ui::Text> UserName, UserRankDesc, Expiriences, ExpiLeft, ExpiRight;
    // Its handle's length is the progress to the next rank.
    Ref<ui::ScrollBar> UIScrollBar;
    Ref<ui::Text> Money, Gold, Level, Kills, needKills, Status;

    static void ChangeName();

    static void Describe(Type<UIProfile>& type);

private:
    void OnStart() override;
    void OnFrame() override;
};

// The window in which a new player chose a name.
class UIRegistration : public Component {
public:
    std::string startText = "[Your Name]";
    std::string systemSymbols = "!@#$%^&*()~_+/';,[]?<>{}|~ ";
    Ref<SceneObject> RegWin, LoadingWin;
    // The shortest name accepted.
    int nMax = 2;
    Ref<ui::InputField> Input;
    Ref<SceneObject> FailLen, FailWords, FailNoName, FailIdenty;
    std::string Name;

    void StateWindow(bool RegWins, bool loading);
    bool CheckSymbol(char32_t symbol) const;
    bool CheckName(std::string_view name) const;
    void Registration();

    static void Describe(Type<UIRegistration>& type);

private:
    void OnStart() override { StateWindow(true, false); }
    void OnFrame() override;
};

// The fleet (clan) panel.
class KS_FleetSystem : public Component {
public:
    static inline Ref<KS_FleetSystem> instance;

    Ref<SceneObject> PanelNoFleet, PanelFleet;
    Ref<ui::Text> FleetName, FleetPlayers, FleetScore, FleetLevel, FleetSize;

    static void CreateFleet();
    void OnFleetCreated() {}
    void OnFleetUpdate() { LoadFleetPanel(); }
    void LoadFleetPanel();

    static void Describe(Type<KS_FleetSystem>& type);

private:
    void OnStart() override { instance = this; }
    void OnEnable() override;

    bool fleetIsLoaded = false;
};

// Offers the premium account, or says that the player has it or cannot afford it. It grants nothing.
class UI_PremiumAccountMng : public Component {
public:
    int premiumPrice = 100;
    Ref<ui::Button> PremiumButton;
    Ref<ui::Text> PremiumAccountLabel, PremiumNoMoney;

    static void GetPremiumAccount();

    static void Describe(Type<UI_PremiumAccountMng>& type);

private:
    void OnEnable() override;
};

}  // namespace vantorra

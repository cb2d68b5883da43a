#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"
#include "services/promotion/cross_promo.h"

namespace vantorra {
class Animator;
class RewardWindow;

// A promoted game as a small entry of a menu: its icon and an install label.
class CrossPromoMenuItem : public Component {
public:
    Ref<ui::Text> Label;
    Ref<ui::Image> Icon;
    Asset<vantorra::Promo> Promo;

    void SetPromo(Asset<vantorra::Promo> newPromo);
    void ExecuteButton();

    static void Describe(Type<CrossPromoMenuItem>& type);
};

// Keeps an entry in step with the prepared promotion.
class CrossPromoMenuController : public Component {
public:
    Ref<CrossPromoMenuItem> MenuItem;
    bool Enabled = false;

    static void Describe(Type<CrossPromoMenuController>& type);

private:
    void OnFrame() override;
};

// A stand-alone button that opens a promoted game's page and pays a little hard currency for it.
class CrossPromoButton : public Component {
public:
    int hardRewardForCrossPromo = 3;
    Ref<SceneObject> gameButton;
    Ref<ui::Text> gameName;
    Ref<ui::Image> gameIcon;
    Ref<vantorra::RewardWindow> RewardWindow;
    Ref<Animator> glowEffectAnimator;
    Ref<SceneObject> glowEffectObject;

    void SetPromo(const promotion::Game& newPromo);
    // For a binding: takes the game of that id from the document, once there is one.
    void SetPromoById(const std::string& bundleId);
    void OnClick();
    static bool IsPlayerClickedOnPromoGame(const std::string& bundleId);

    static void Describe(Type<CrossPromoButton>& type);

private:
    void OnStart() override { gameButton->SetActive(false); }
    Routine ShowWithIcon(std::string url);

    promotion::Game game;
    Asset<Texture> Icon;
};

}  // namespace vantorra

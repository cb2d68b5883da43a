/*
 * Fills the banner with a name, an icon and an action, then starts a routine that triggers the
 * animation, waits and deactivates the object.
 */
#include "menu/shop/buy_effect.h"

#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/items/ks_item.h"

namespace vantorra {
namespace {

constexpr float kAnimationSpeed = 0.4F;
constexpr float kSecondsShown = 2;

}  // namespace

REGISTER_COMPONENT(MainMenuUiBuyEffect);

void MainMenuUiBuyEffect::Describe(Type<MainMenuUiBuyEffect>& type) {
    DESCRIBE_FIELDS(_animator, _itemName, actionName, _icon);
}

void MainMenuUiBuyEffect::StartEffect(Ref<KS_Item> item, const std::string& actionTerm) {
    _itemName->SetText(item->GetDisplayName());
    _icon->sprite = item->GetIcon();
    actionName->SetTerm(actionTerm);
    StartRoutine(Play("BuyEffect"));
}

void MainMenuUiBuyEffect::StartEffect(const ui::Sprite& icon, const std::string& actionTerm) {
    // There is no item to name here, so the action's term fills both labels.
    _itemName->SetTerm(actionTerm);
    _icon->sprite = icon;
    actionName->SetTerm(actionTerm);
    StartRoutine(Play("KillEffect"));
}

// The trigger is taken by value because the routine outlives the call that started it; a reference
// to the temporary string would dangle.
Routine MainMenuUiBuyEffect::Play(std::string trigger) {
    _animator->speed = kAnimationSpeed;
    _animator->Trigger(trigger);
    co_await Seconds(kSecondsShown);
    Object().SetActive(false);
}

}  // namespace vantorra

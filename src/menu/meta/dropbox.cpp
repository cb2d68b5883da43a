/*
 * Slides the drawer by moving its box between x = 0 (open) and minus its width (hidden). Toggle
 * only sets the direction; OnFrame does the moving and switches the object off once it is hidden.
 */
#include "menu/meta/dropbox.h"

#include "core/player_prefs_extended.h"
#include "menu/screens/ios_menu_logic.h"
#include "meta/bonuses/bonuses_ui.h"
#include "platform/scene/type.h"
#include "platform/ui/box.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuDropbox);

void MainMenuDropbox::Describe(Type<MainMenuDropbox>& type) {
    DESCRIBE_FIELDS(Speed, bonuses);
    DESCRIBE_OPERATIONS(Toggle, ForceHide);
    DESCRIBE_PROPERTIES(IsVisible);
}

void MainMenuDropbox::SetX(float x) {
    Get<ui::Box>()->at.offset.x = x;
}

void MainMenuDropbox::ForceHide() {
    if (!Object().IsActiveSelf()) return;
    SetX(-Get<ui::Box>()->Size().x);
    _inWork = false;
    _show = false;
    Object().SetActive(false);
}

void MainMenuDropbox::Toggle() {
    Object().SetActive(true);
    // Judged anew at each toggle, so the entry follows the saved flag without a restart.
    bonuses->SetActive(!PlayerPrefsExtended::GetBool(BonusesUI::TOTAL_NAME) &&
                       !iOSMainMenuLogic::NeedToHideElementsOnIOS);
    _inWork = true;
    _show = !_show;
}

void MainMenuDropbox::OnFrame() {
    if (!_inWork) return;
    const ui::Box& box = *Get<ui::Box>();
    const float width = box.Size().x;
    const float target = _show ? 0 : -width;
    // The step scales with the width: at Speed 2 a drawer 300 wide moves 12 in a frame of 0.02 s,
    // and needs half a second for the whole way.
    const float x = math::MoveTowards(box.at.offset.x, target, width * Speed * time::Delta());
    SetX(x);
    // The exact comparison relies on MoveTowards returning the target itself on arrival.
    if (x != target) return;
    _inWork = false;
    if (!_show) Object().SetActive(false);
}

}  // namespace vantorra

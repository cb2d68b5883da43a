/*
 * Fills the settings screen from KS_Settings and passes the player's changes back to it. On start,
 * each control is paired with a getter for its current state and a member function to call on
 * change. News of unsaved changes travels the other way, through a function pointer that
 * KS_Settings holds, and shows or hides the Save button.
 */
#include "menu/older/game_settings.h"

#include "core/options/ks_settings.h"
#include "menu/widgets/button_driver.h"
#include "platform/scene/type.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"

namespace vantorra {
namespace {

void Connect(ui::Toggle& box, bool state, void (KS_Settings::*change)(bool)) {
    // The state is shown before the listener is added, so this first value cannot come back
    // through that listener as a change by the player.
    box.ShowOn(state);
    box.onChanged.Add(KS_Settings::instance.Get(), [change](bool on) { ((*KS_Settings::instance).*change)(on); });
}

void Connect(ui::Dropdown& list, const std::string& preset, void (KS_Settings::*change)(const std::string&)) {
    list.SetSelection(preset);
    list.onChanged.Add(KS_Settings::instance.Get(),
                       [change](const std::string& label) { ((*KS_Settings::instance).*change)(label); });
}

void ShowUnsaved(bool unsaved) {
    // A report may come while no settings screen has been created, and is then dropped.
    if (UIGameSettings::instance) UIGameSettings::instance->ActivateSaveButton(unsaved);
}

// The constant exists for its initializer: the comma expression stores the hook during static
// initialization and then yields true.
const bool kShowsUnsaved = (KS_Settings::showUnsaved = ShowUnsaved, true);

}  // namespace

REGISTER_COMPONENT(UIGameSettings);

void UIGameSettings::Describe(Type<UIGameSettings>& type) {
    DESCRIBE_FIELDS(RenderSettings, PosetProcessSettings, FxCheckBox, SoundCheckBox, MusicCheckBox, VoicesCheckBox,
                    GunControlCheckBox, ShakeCheckBox, IntroCheckBox, Save);
}

void UIGameSettings::OnStart() {
    KS_Settings& options = *KS_Settings::instance;
    Connect(*RenderSettings, options.GetGraphicsPresetChange(), &KS_Settings::OnGraphicsPresetChange);
    Connect(*PosetProcessSettings, options.GetPostFxPresetChange(), &KS_Settings::OnPostFxPresetChange);
    Connect(*FxCheckBox, options.GetFxState(), &KS_Settings::ChangeFxState);
    Connect(*SoundCheckBox, options.GetSoundState(), &KS_Settings::ChangeSoundState);
    Connect(*MusicCheckBox, options.GetMusicState(), &KS_Settings::ChangeMusicState);
    Connect(*VoicesCheckBox, options.GetVoiceState(), &KS_Settings::ChangeVoiceState);
    Connect(*GunControlCheckBox, options.GetGunControlState(), &KS_Settings::ChangeGunControlState);
    Connect(*ShakeCheckBox, options.GetShakeControlState(), &KS_Settings::ChangeShakeControlState);
    Connect(*IntroCheckBox, options.GetIntroState(), &KS_Settings::ChangeIntroState);
    Save->Get<ButtonDriver>()->_sendTo = options.Object();
    options.OffTriggers();
    // Hiding comes last, so a report of unsaved changes raised by the steps above cannot leave the
    // button showing.
    ActivateSaveButton(false);
}

void UIGameSettings::ActivateSaveButton(bool state) {
    Save->Object().SetActive(state);
}

}  // namespace vantorra

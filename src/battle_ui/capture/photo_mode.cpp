/*
 * Shows the player's name, rank and lock state over the aircraft, and shares a picture of the
 * screen. MakeScreenshot hides the listed controls and starts Share, which captures at the end of
 * the frame, brings the controls back and pays the reward if the saved flag is not yet set. That
 * flag also decides whether OnEnable shows the price tag.
 */
#include "battle_ui/capture/photo_mode.h"

#include "core/helpers/utilities.h"
#include "core/player_prefs_extended.h"
#include "menu/messages/reward_window.h"
#include "menu/windows/rate_us.h"
#include "platform/device/device.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"
#include "profile/player_name.h"
#include "services/analytics/analytics_behaviour.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

constexpr float kAnnouncementDelay = 5;

}  // namespace

REGISTER_COMPONENT(PhotoModeUIBehaviour);

void PhotoModeUIBehaviour::Describe(Type<PhotoModeUIBehaviour>& type) {
    DESCRIBE_FIELDS(rewardWindow, HideElementsList, RankImg, NickName, LockedImage, SharePrice, savedNote, reward);
    DESCRIBE_OPERATIONS(MakeScreenshot);
}

void PhotoModeUIBehaviour::OnEnable() {
    const Ref<KS_Item> ship = KS_LodoutData::instance->ShipItem;
    // The lock shows only for a chosen ship that the inventory lacks; with no ship chosen it stays
    // hidden.
    LockedImage->Object().SetActive(ship && !PlayerInventory::Instance->HaveItem(ship->GetDBidx()));
    NickName->SetText(PlayerName::Instance->Name());
    const int experience = CurrencyBehaviour::Instance->Amount(CurrencyType::EXPIRIENCE);
    RankImg->sprite = Utilities::GetRankIcon(KS_PlayerInfo::instance->RecalculateLevel(experience));
    SharePrice->SetActive(!PlayerPrefsExtended::GetBool(PREF_NAME));
    if (savedNote) savedNote->SetText("");
}

void PhotoModeUIBehaviour::MakeScreenshot() {
    ShowControls(false);
    StartRoutine(Share());
}

void PhotoModeUIBehaviour::ShowControls(bool areShown) {
    for (const Ref<SceneObject>& control : HideElementsList) {
        if (control) control->SetActive(areShown);
    }
}

Routine PhotoModeUIBehaviour::Share() {
    // The controls were switched off in this same frame, so the capture must wait until a frame
    // without them has been drawn. They may return only after Capture has run.
    co_await FrameEnd();
    // An empty path means that the picture was not saved. The callback only writes the note; the
    // reward and the report do not hang on it.
    const auto tellWhere = WhileAlive([this](const std::string& path) {
        if (savedNote)
            savedNote->SetText(path.empty() ? text::Translate("photo/not_saved")
                                            : text::Translate("photo/saved", path));
    });
    const std::string invitation = "Play Vantorra! " + RateUsUI::Instance->marketUrl();
    device::SharePicture(EncodePng(Screen::Capture(), false), invitation, tellWhere);
    ShowControls(true);

    if (!PlayerPrefsExtended::GetBool(PREF_NAME)) PayFirstShare();
    AnalyticsBehaviour::Report("Screenshot shared");
}

// A timed call, unlike a routine, still announces the reward when the player has left the panel meanwhile.
void PhotoModeUIBehaviour::PayFirstShare() {
    SharePrice->SetActive(false);
    CallLater(kAnnouncementDelay, [this] { AnnounceReward(); });
    // The currency is added at once, while the message follows 5 seconds later. The snapshot comes
    // last, after both the new balance and the flag that stops a second payment have been set.
    CurrencyBehaviour::Instance->AddCurrency(CurrencyType::HARD, reward);
    PlayerPrefsExtended::SetBool(PREF_NAME, true);
    CloudSaveManager::CreateNewSnapshot();
}

void PhotoModeUIBehaviour::AnnounceReward() {
    const Ref<RewardWindow> window = rewardWindow ? rewardWindow : RewardWindow::Instance;
    window->ShowDiamondReward(text::Translate("rewards/receive_diamonds", reward));
}

}  // namespace vantorra

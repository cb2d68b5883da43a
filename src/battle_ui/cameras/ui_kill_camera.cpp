/*
 * Fills the killer panel from the network view that SetKiller hands over. SetKiller keeps the
 * view, its vehicle and its pilot, and OnFrame reads them again on each frame, so a rank or model
 * that turns up late still shows.
 */
#include "battle_ui/cameras/ui_kill_camera.h"

#include "ai/bots/bot_equip.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/ks_player_info.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

REGISTER_COMPONENT(UiKillCamera);

void UiKillCamera::Describe(Type<UiKillCamera>& type) {
    DESCRIBE_FIELDS(KillerName, KillerRankText, KillerShip, KillerRank);
}

// The view must not be null and must carry a VehShip, because the pilot is read through it at
// once.
void UiKillCamera::SetKiller(Ref<relay::View> killerView) {
    _killerView = killerView;
    vehShip = killerView->Get<VehShip>();
    Pilot = vehShip->Pilot;
}

void UiKillCamera::OnFrame() {
    if (!_killerView) return;
    const int rank = KillerRankNumber();
    KillerRank->sprite = KS_PlayerInfo::instance->GetRankIconSprite(rank);
    // A rank without an icon hides the image instead of showing an empty one.
    KillerRank->Object().SetActive(static_cast<bool>(KillerRank->sprite));
    KillerRankText->SetText(std::to_string(rank));
    KillerName->SetText(Pilot ? Pilot->Object().Name() : "");

    const Ref<Ship> model = vehShip ? vehShip->_ship : nullptr;
    if (model) KillerShip->SetText(model->_shipDisplayName);
    KillerShip->Object().SetActive(static_cast<bool>(model));
}

// A bot's rank comes from its equipment, a human's from the owner's network properties. A missing
// owner, or a property that is not an integer, gives 0.
int UiKillCamera::KillerRankNumber() const {
    if (!vehShip || !Pilot) return 0;
    if (Pilot->isBot) return Pilot->botEquip ? Pilot->botEquip->BotRang : 0;
    const relay::PlayerRef owner = _killerView->Owner();
    const Value rank = owner ? owner->Property(ToString(CustomProperties::PLAYER_RANK)) : Value();
    return rank.Is(Value::Kind::Int) ? rank.AsInt() : 0;
}

}  // namespace vantorra

/*
 * Fills one row of the room list and decides whether the player may join. SetServerProperty writes
 * the labels, then either leaves the join button alone or hides it and shows a reason.
 * JointToServer sends the text of the name label, so that label doubles as the key for joining.
 */
#include "menu/older/server_room.h"

#include "menu/older/widgets.h"
#include "net/hangar.h"
#include "platform/scene/type.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

constexpr int kFirstExperiencedLevel = 9;

}  // namespace

using namespace older;

REGISTER_COMPONENT(UIServerRoom);

void UIServerRoom::Describe(Type<UIServerRoom>& type) {
    DESCRIBE_FIELDS(_serverName, _serverPlayer, _serverMap, _serverProps, _noobs, _pro, _full, _joinBut);
    DESCRIBE_OPERATIONS(JointToServer);
}

void UIServerRoom::SetServerProperty(const std::string& name, const std::string& levelName, int players, int playersMax,
                                     const std::string& newbie, const std::string& prop) {
    _serverName->SetText(name);
    _serverMap->SetText(levelName);
    _serverPlayer->SetText(fmt::format("{}/{}", players, playersMax));
    if (prop == "1" || prop == "2") _serverProps->SetText(prop == "1" ? "DM" : "TDM");

    const bool isForNewcomers = newbie == "1";
    // A full room is tested first, so it shows no level reason as well. For a player at level 9, a
    // newcomers' room compares true with false, which hides the button and shows _noobs.
    if (players >= playersMax) {
        _serverPlayer->color = colors::kRed;
        Hide(_joinBut);
        Show(_full, true);
    } else if (isForNewcomers != (KS_PlayerInfo::instance->GetLevel() < kFirstExperiencedLevel)) {
        Hide(_joinBut);
        Show(_noobs, isForNewcomers);
        Show(_pro, !isForNewcomers);
    }
}

void UIServerRoom::JointToServer() {
    Hangar::Instance->Object().Send("JoinToMatch", _serverName->GetText());
}

}  // namespace vantorra

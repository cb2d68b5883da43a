/*
 * Builds the leaderboard from the reply kept by Kostyl: each filled entry becomes a row, with its
 * level worked out from the rank list. The local player's row is marked, and its place is also
 * shown in UIPlace. Rows number themselves when they start, separately from the place counted
 * here.
 */
#include "menu/older/leaderboard.h"

#include "core/global_settings.h"
#include "menu/older/widgets.h"
#include "platform/device/device.h"
#include "platform/device/page.h"
#include "platform/scene/type.h"
#include "platform/web/request.h"
#include "profile/ks_player_info.h"
#include "services/back_end/kostyl.h"

namespace vantorra {
namespace {

constexpr Color kVipColor{1, 1, 0, 1};

int NumberOrZero(const std::string& text) {
    return text.empty() ? 0 : strings::ParseInt(text);
}

// Unlike RecalculateLevel, this leaves the local player's level alone.
int LevelFor(int experience) {
    const List<KS_Rank>& ranks = KS_PlayerInfo::instance->RankList;
    int level = 0;
    for (int rank = 0; rank < ranks.Count(); ++rank) {
        // The last rank whose threshold is met wins: with thresholds 0, 100 and 300, an experience
        // of 150 gives 1. When none is met, or the list is empty, the level is 0.
        if (ranks[rank].rank_expiriences <= experience) level = rank;
    }
    return level;
}

}  // namespace

REGISTER_COMPONENT(UILeaderboardPlayer);
REGISTER_COMPONENT(UILeaderboard);

void UILeaderboardPlayer::Describe(Type<UILeaderboardPlayer>& type) {
    DESCRIBE_FIELDS(Name, Place, Frags, Fleet, Level, Me, profilePagePrefix);
    DESCRIBE_OPERATIONS(OpenVK);
}

void UILeaderboardPlayer::OnStart() {
    older::ShowNumber(Place, ++cnt);
    Object().SetName(std::to_string(cnt));
}

void UILeaderboardPlayer::HighlightTOP() {
    Name->color = kVipColor;
    // The tag is appended to the text already there, so the name has to be set first, and a second
    // call would add it again.
    Name->SetText(Name->GetText() + " [VIP]");
}

void UILeaderboardPlayer::OpenVK() const {
    const std::string address = profilePagePrefix + web::Escape(uid);
    // There are two escapes for two layers: the id for the address, then the whole address for the
    // quoted script string.
    if (device::page::Exists()) return device::page::Evaluate("window.open('" + device::page::Escape(address) + "');");
    device::OpenAddress(address);
}

void UILeaderboard::Describe(Type<UILeaderboard>& type) {
    type.Base<WheelScrolledTable>();
    DESCRIBE_FIELDS(UILeadersTemplate, UILeadersGrid, UIPlace);
    DESCRIBE_OPERATIONS(ClearBoard);
}

void UILeaderboard::OnStart() {
    int place = 0;
    for (const std::optional<LeadsFromServer>& lead : Kostyl::leads_from_json()) {
        // Empty entries count too: if the first is empty and the local player's is second, UIPlace
        // shows 2.
        ++place;
        // The test on lead comes first, as the arguments read through it. The call also creates
        // the row, so it must run for every filled entry.
        if (lead && AddPlayerToBoard(lead->user_id, lead->nick, lead->fleet, NumberOrZero(lead->frags),
                                     NumberOrZero(lead->status_vip))) {
            older::ShowNumber(UIPlace, place);
        }
    }
}

bool UILeaderboard::AddPlayerToBoard(const std::string& uid, const std::string& name, const std::string& fleet,
                                     int frags, int vip) {
    UILeaderboardPlayer& row = *AddRow(UILeadersTemplate, UILeadersGrid)->Get<UILeaderboardPlayer>();
    row.uid = uid;
    row.Name->SetText(ReplaceString(name));
    row.Fleet->SetText(ReplaceString(fleet));
    older::ShowNumber(row.Level, LevelFor(frags));
    older::ShowNumber(row.Frags, frags);
    if (vip > 0) row.HighlightTOP();
    log::Info(std::to_string(vip));

    const bool isLocalPlayer =
        GlobalSettings::DatabaseMode == DatabaseMode::STANDART && uid == Kostyl::profile_from_json().uid;
    if (isLocalPlayer) row.Me->SetActive(true);
    return isLocalPlayer;
}

}  // namespace vantorra

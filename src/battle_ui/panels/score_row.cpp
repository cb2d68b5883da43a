/*
 * Draws one player's row from the player's network properties. SetData binds the row and draws it
 * at once, and Refresh then repeats the drawing in each frame, so changes of score, rank or
 * presence show without a further call.
 */
#include "battle_ui/panels/score_row.h"

#include "core/helpers/extension_methods.h"
#include "net/custom_properties.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

constexpr float kLeaverAlpha = 0.4F;

}  // namespace

REGISTER_COMPONENT(ScoreUiTableElement);

void ScoreUiTableElement::Describe(Type<ScoreUiTableElement>& type) {
    DESCRIBE_FIELDS(currentPlayerColor, otherPlayersColor, rankImage, rankText, nicknameTextField, pointsScoreTextField,
                    fragScoreTextField, deathScoreTextField, rowBackground);
}

void ScoreUiTableElement::SetData(relay::PlayerRef player) {
    _data = std::move(player);
    // A null player leaves the row's texts as they were.
    if (_data) Refresh();
}

void ScoreUiTableElement::Refresh() {
    if (!_data) return log::Info("Data = null");
    // A property that has not been set is shown as 0.
    const auto show = [this](const Ref<ui::Text>& field, CustomProperties key) {
        field->SetText(std::to_string(GetPropertyAsIntDef(_data, key, 0)));
    };
    if (KS_PlayerInfo::instance) {
        const int rank = GetPropertyAsIntDef(_data, CustomProperties::PLAYER_RANK, 0);
        rankImage->sprite = KS_PlayerInfo::instance->GetRankIconSprite(rank);
        // A rank without an icon hides the image instead of leaving an empty one.
        rankImage->Object().SetActive(bool(rankImage->sprite));
    }
    show(rankText, CustomProperties::PLAYER_RANK);
    show(pointsScoreTextField, CustomProperties::POINTS_SCORE);
    show(fragScoreTextField, CustomProperties::FRAG_SCORE);
    show(deathScoreTextField, CustomProperties::DEATH_SCORE);
    nicknameTextField->SetText(_data->Name());

    rowBackground->color = _data->IsLocal() ? currentPlayerColor : otherPlayersColor;
    for (const Ref<ui::Text>& field :
         {nicknameTextField, pointsScoreTextField, fragScoreTextField, deathScoreTextField}) {
        field->color = colors::kWhite;
    }
    // The row may outlive its player's stay in the room, so presence is looked up by id on each
    // refresh.
    Get<ui::Group>()->alpha = Relay().FindPlayer(_data->Id()) ? 1 : kLeaverAlpha;
    // Set both ways, because rows are pooled: one that was hidden for a spectator must show again
    // for the next player.
    Object().SetActive(!_data->Property(player_keys::kObserver).BoolOr(false));
}

}  // namespace vantorra

#pragma once

#include "platform/relay/shared.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// One player's row of the score table. A player who has left is drawn faded, and a spectator not at all.
class ScoreUiTableElement : public Component {
public:
    Color currentPlayerColor;
    Color otherPlayersColor;
    Ref<ui::Image> rankImage;
    Ref<ui::Text> rankText;
    Ref<ui::Text> nicknameTextField;
    Ref<ui::Text> pointsScoreTextField;
    Ref<ui::Text> fragScoreTextField;
    Ref<ui::Text> deathScoreTextField;
    Ref<ui::Image> rowBackground;

    const relay::PlayerRef& Data() const { return _data; }
    void SetData(relay::PlayerRef player);

    static void Describe(Type<ScoreUiTableElement>& type);

private:
    void OnFrame() override { Refresh(); }
    void Refresh();

    relay::PlayerRef _data;
};

}  // namespace vantorra

#pragma once

#include "platform/relay/shared.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// The pilot of each aircraft but the local player's, bots included.
List<relay::PlayerRef> PilotsOfOtherAircraft();

// One player's name, in the team's colour, and kills.
class PlayerLogLine : public Component {
public:
    Ref<ui::Text> PlayerName;
    Ref<ui::Text> PlayerScores;

    void SetPlayer(const relay::PlayerRef& player);

    static void Describe(Type<PlayerLogLine>& type);
};

// Lists the pilots of the other aircraft, fewest kills first.
class PlayersLog : public Component {
public:
    Ref<SceneObject> scroll;
    Ref<SceneObject> reference;

    static void Describe(Type<PlayersLog>& type);

private:
    void OnStart() override { reference->SetActive(false); }
    void OnFrame() override;

    List<Ref<PlayerLogLine>> _logLines;
};

}  // namespace vantorra

#include "menu/screens/panel_base.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"

namespace vantorra {

// The screen that holds find-games and create-game. It shows how busy the server is; each label may be left out.
class MainMenuUiCustomGames : public ReturningPanel {
public:
    Ref<ui::Text> OnlineCountLabel;
    Ref<ui::Text> OnlineCountInBattleLabel;
    Ref<ui::Text> OnlineBattles;

    void PrepareCounters() const {
        const relay::OnlineCounts& counts = Relay().Counts();
        Show(OnlineCountLabel, counts.players);
        Show(OnlineCountInBattleLabel, counts.playersInRooms);
        Show(OnlineBattles, counts.rooms);
    }

    static void Describe(Type<MainMenuUiCustomGames>& type) {
        type.Base<ReturningPanel>();
        DESCRIBE_FIELDS(OnlineCountLabel, OnlineCountInBattleLabel, OnlineBattles);
    }

private:
    void OnFrame() override { PrepareCounters(); }

    static void Show(Ref<ui::Text> label, int count) {
        if (label) label->SetText(std::to_string(count));
    }
};

REGISTER_COMPONENT(MainMenuUiCustomGames);

}  // namespace vantorra

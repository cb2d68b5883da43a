#pragma once

#include <optional>
#include <string>

#include "platform/relay/listener.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class FindGamesServerItem;

// Lists the lobby's rooms and leads into one: it asks for a team and prescribes the equipment in a tournament room,
// and hands the join, with the typed password, to the matchmaking.
class MainMenuUiFindGames : public Component, public relay::Listener {
public:
    // These may be left out: the three labels, the two buttons and the team picker.
    Ref<ui::Text> FoundedServersLabel;
    Ref<SceneObject> EmptyServerListLabel;
    Ref<ui::Image> ServerLoadingWidget;
    Ref<SceneObject> ScrollItem;
    Ref<ui::Box> ScrollContent;
    Ref<ui::Button> ServerUpdateServerListButton;
    Ref<ui::Button> ServerSearchButton;
    List<Ref<FindGamesServerItem>> ServerItems;
    Ref<ui::InputField> PasswordField;
    Ref<SceneObject> TeamChooserPanel;
    Ref<ui::Text> gameTypeLoaderCaption;
    Ref<ui::Text> gameTypeLoaderDescription;
    int maxVisibleRooms = 50;

    // The list.
    void UpdateServerList();
    void AutoUpdateServers() { UpdateServerList(); }
    void UpdateOneTime();
    void UpdateLoadLabel();
    // An automatic refresh neither shows the busy indicator nor blocks the buttons.
    bool AudomaticleUpdate() const { return automaticleUpdate; }
    void SetAutoUpdate(bool state);
    bool Loading() const { return loading; }
    void SetLoading(bool isLoading);
    void ShowLoading(bool enabled) const;
    void BlockControlOnLoading(bool state) const;
    void ShowEmptyList(bool empty) const;
    void ReverList() {}
    void OnUpdatedFriendList() const;

    // Joining.
    void OnTryEnter(Ref<FindGamesServerItem> serverItem);
    void OnPasswordEntered() { _passwordIsEntered = true; }
    void OnTeamChoosen(int team);
    void ClearFlags();
    void ForceJoin(const protocol::RoomListing& room);
    void RoomIsFull() const;

    static void Describe(Type<MainMenuUiFindGames>& type);

private:
    void OnEnable() override { UpdateLoadLabel(); }
    void OnDisable() override;
    void OnRoomListChanged() override;

    void StartRefresh();
    Routine Refresh();
    void AddRow(const protocol::RoomListing& room);
    static void FillRow(FindGamesServerItem& row, const protocol::RoomListing& room);
    Routine HideEmptyLabelLater();
    Routine Enter();
    void RefuseEntry(std::string_view reasonTerm);

    bool automaticleUpdate = true;
    bool loading = false;
    bool _passwordIsEntered = false;
    bool _teamIsChoosen = false;
    // The room of the row that was last tapped.
    std::optional<protocol::RoomListing> enterReference;
    RoutineHandle _refresh;
    RoutineHandle _entering;
};

}  // namespace vantorra

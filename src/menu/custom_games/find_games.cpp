/*
 * Shows the relay's rooms as rows and takes the player from a tapped row into a join. Both jobs
 * are routines that can span frames: a refresh replaces the rows a few at a time, and an entry
 * checks for a password, waits for a team in a tournament room and hands the room to the
 * matchmaking. Each job has one handle, and starting it again stops the earlier run. The entry
 * learns of the team through a flag that the picker's callback sets. A refused join comes back
 * through callbacks that return the player to the list.
 */
#include "menu/custom_games/find_games.h"

#include "core/helpers/utilities.h"
#include "menu/custom_games/loader_labels.h"
#include "menu/custom_games/room_row.h"
#include "menu/messages/message_box.h"
#include "menu/play/loading_overlay.h"
#include "menu/screens/menu_state.h"
#include "meta/tournament/prescribed_items.h"
#include "net/custom_properties.h"
#include "net/hangar.h"
#include "net/team_holder.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui.h"

namespace vantorra {
namespace {

constexpr int kRowsPerFrame = 2;
constexpr float kEmptyLabelSeconds = 3;

void ShowMessage(std::string_view headerTerm, std::string_view messageTerm) {
    Find<MainMenuUiMessageBox>()->ShowMessageBox(text::Translate(headerTerm), text::Translate(messageTerm),
                                                 MainMenuUiMessageBoxType::Message, {}, {}, true);
}

// A figure that the room does not give as a number is listed as -1.
int ListedNumber(const relay::RoomListing& room, CustomProperties key) {
    return room.properties.Get(ToString(key)).IntOr(-1);
}

bool IsTournament(const relay::RoomListing& room) {
    return room.properties.Get(room_keys::kTournament).BoolOr(false);
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiFindGames);

void MainMenuUiFindGames::Describe(Type<MainMenuUiFindGames>& type) {
    DESCRIBE_FIELDS(FoundedServersLabel, EmptyServerListLabel, ServerLoadingWidget, ScrollItem, ScrollContent,
                    ServerUpdateServerListButton, ServerSearchButton, PasswordField, TeamChooserPanel,
                    gameTypeLoaderCaption, gameTypeLoaderDescription, maxVisibleRooms, automaticleUpdate);
    DESCRIBE_OPERATIONS(UpdateServerList, AutoUpdateServers, UpdateOneTime, UpdateLoadLabel, SetAutoUpdate,
                        OnPasswordEntered, OnTeamChoosen, ClearFlags);
    DESCRIBE_PROPERTIES(Loading);
}

// Stopping the routines also ends an entry that is waiting for a team. Enter then never reaches
// its own line that hides the picker, so it is hidden here.
void MainMenuUiFindGames::OnDisable() {
    StopAllRoutines();
    if (TeamChooserPanel) TeamChooserPanel->SetActive(false);
}

void MainMenuUiFindGames::OnRoomListChanged() {
    // Running rooms count their clocks down every second; a row that was rebuilt for that could not be clicked.
    const std::vector<relay::RoomListing>& rooms = Relay().RoomList();
    const auto showsSameRoom = [](const Ref<FindGamesServerItem>& row, const relay::RoomListing& room) {
        return row && row->Reference()->name == room.name;
    };
    // Only the rooms that fit are compared: with 60 rooms and a limit of 50, the first 50.
    const auto shown = rooms.begin() + std::min(static_cast<int>(rooms.size()), maxVisibleRooms);
    // The comparison covers the lengths as well as the names in order. If both match, the rows are
    // refilled in place; a room that was added, removed or moved leads to a rebuild. The lengths
    // also differ while a refresh is still adding rows, so a change at that moment starts the
    // refresh over.
    if (!std::equal(ServerItems.begin(), ServerItems.end(), rooms.begin(), shown, showsSameRoom)) {
        if (automaticleUpdate) StartRefresh();
        return;
    }
    for (int i = 0; automaticleUpdate && i < ServerItems.Count(); ++i) {
        FillRow(*ServerItems[i], rooms[i]);
    }
}

void MainMenuUiFindGames::UpdateServerList() {
    StartRefresh();
    if (!Utilities::IsinternetEnabled()) ShowMessage("Error", "INTERNET_REQUIRED");
}

void MainMenuUiFindGames::StartRefresh() {
    // Two refreshes running at once would both add rows to ServerItems, so the earlier one has to
    // end first.
    _refresh.Stop();
    _refresh = StartRoutine(Refresh());
}

void MainMenuUiFindGames::UpdateOneTime() {
    log::Info("UpdateOneTime");
    UpdateServerList();
}

void MainMenuUiFindGames::UpdateLoadLabel() {
    ShowEmptyList(true);
    // The timer takes the label down after 3 seconds if the refresh has not already done so by
    // filling the list.
    StartRoutine(HideEmptyLabelLater());
    UpdateServerList();
}

Routine MainMenuUiFindGames::HideEmptyLabelLater() {
    co_await Seconds(kEmptyLabelSeconds);
    ShowEmptyList(false);
}

void MainMenuUiFindGames::SetAutoUpdate(bool state) {
    // The flag is set before the refresh because SetLoading reads it. Turning it on during a
    // manual refresh therefore also hides the busy indicator and frees the buttons.
    automaticleUpdate = state;
    UpdateServerList();
}

void MainMenuUiFindGames::SetLoading(bool isLoading) {
    loading = isLoading;
    ShowLoading(loading && !automaticleUpdate);
    BlockControlOnLoading(loading && !automaticleUpdate);
}

void MainMenuUiFindGames::ShowLoading(bool enabled) const {
    if (ServerLoadingWidget) ServerLoadingWidget->Object().SetActive(enabled);
}

void MainMenuUiFindGames::BlockControlOnLoading(bool state) const {
    for (const Ref<ui::Button>& button : {ServerUpdateServerListButton, ServerSearchButton}) {
        if (button) button->SetInteractable(!state);
    }
}

void MainMenuUiFindGames::ShowEmptyList(bool empty) const {
    if (EmptyServerListLabel) EmptyServerListLabel->SetActive(empty);
}

void MainMenuUiFindGames::OnUpdatedFriendList() const {
    log::Info("The friend list has changed");
}

Routine MainMenuUiFindGames::Refresh() {
    SetLoading(true);
    // The exchange empties ServerItems before the old rows are destroyed, so no other method meets
    // a destroyed row while this routine waits. The row limit and the pacing below also count from
    // zero because of it.
    for (const Ref<FindGamesServerItem>& row : std::exchange(ServerItems, {})) {
        if (row) Destroy(row->Object());
    }
    // Without a connection the routine waits a single frame, then reads the list whether or not
    // the connection has come up.
    if (!Relay().IsConnected()) co_await NextFrame();

    // This is a copy, so the relay may change its list while the loop waits between rows.
    const std::vector<relay::RoomListing> rooms = Relay().RoomList();
    if (rooms.empty() || !ScrollItem) {
        rooms.empty() ? log::Info("Room list is empty") : log::Error("Server Item rEf is null");
        if (FoundedServersLabel) FoundedServersLabel->SetText("0");
        // The early exit has to end the loading state too, or a manual refresh would leave the
        // buttons blocked.
        SetLoading(false);
        co_return;
    }
    for (const relay::RoomListing& room : rooms) {
        AddRow(room);
        // With a limit of 50 the routine pauses after rows 2, 4 and so on up to 48, and leaves at
        // row 50 without another pause.
        if (ServerItems.Count() >= maxVisibleRooms) break;
        if (ServerItems.Count() % kRowsPerFrame == 0) co_await FrameEnd();
    }
    if (FoundedServersLabel) FoundedServersLabel->SetText(std::to_string(ServerItems.Count()));
    SetLoading(false);
    ShowEmptyList(ServerItems.empty());
}

void MainMenuUiFindGames::AddRow(const relay::RoomListing& room) {
    const Ref<SceneObject> object = Instantiate(ScrollItem, ScrollContent->Object());
    // The copy is switched on here, so the template itself may stay inactive in the scene.
    object->SetActive(true);
    ServerItems.Add(object->Get<FindGamesServerItem>());
    FillRow(*ServerItems.back(), room);
}

void MainMenuUiFindGames::FillRow(FindGamesServerItem& row, const relay::RoomListing& room) {
    using enum CustomProperties;
    // This has to come first because it writes the room's name. In a row without `Figures` the
    // text below then replaces that name.
    row.SetReference(room);
    if (row.Number) row.Number->SetText(std::to_string(ListedNumber(room, TIER)));
    const std::string figures =
        fmt::format("ML={} T={}", ListedNumber(room, METALEVEL), ListedNumber(room, REMAINING_WARMUP_TIME));
    if (const Ref<ui::Text> label = row.Figures ? row.Figures : row.Name) label->SetText(figures);
}

void MainMenuUiFindGames::OnTryEnter(Ref<FindGamesServerItem> serverItem) {
    enterReference = serverItem->Reference();
    _entering.Stop();
    _entering = StartRoutine(Enter());
}

Routine MainMenuUiFindGames::Enter() {
    // A team chosen before this tap must not count, or the wait below would end at once.
    ClearFlags();
    if (!enterReference) {
        RefuseEntry("Room is not valid");
        co_return;
    }
    const relay::RoomListing room = *enterReference;
    // Only the server can tell a right password, but none at all is surely wrong.
    if (!room.properties.Get(room_keys::kPassword).ToText().empty() && PasswordField->GetText().empty()) {
        RefuseEntry("invalid password");
        co_return;
    }
    if (IsTournament(room) && TeamChooserPanel) {
        TeamChooserPanel->SetActive(true);
        // OnTeamChoosen ends this wait. Otherwise it lasts until the routine is stopped, by
        // another tap or by the screen being disabled.
        while (!_teamIsChoosen) {
            co_await NextFrame();
        }
        TeamChooserPanel->SetActive(false);
    }
    // The labels are set before ForceJoin brings up the overlay. A missing round type is read as
    // 0.
    NameMatchOnLoader(gameTypeLoaderCaption, gameTypeLoaderDescription,
                      room.properties.Get(room_keys::kRoundType).IntOr(0));
    ClearFlags();
    // A room with 9 of 10 players goes on to the join, and one with 10 of 10 is refused. The
    // counts date from the tap, so they may have changed during the wait for a team.
    room.playerCount >= room.maxPlayers ? RoomIsFull() : ForceJoin(room);
}

void MainMenuUiFindGames::OnTeamChoosen(int team) {
    _teamIsChoosen = true;
    // The choice itself is kept by the TeamHolder; the waiting entry learns only that one was
    // made.
    if (const auto holder = Find<TeamHolder>()) holder->SetTean(team);
}

void MainMenuUiFindGames::ClearFlags() {
    _teamIsChoosen = false;
    _passwordIsEntered = false;
}

// The callbacks capture the room and the overlay by value, because the answer may arrive after
// this method and the routine that owns the room have ended.
void MainMenuUiFindGames::ForceJoin(const relay::RoomListing& room) {
    const auto overlay = Find<MainMenuUiLoadingBoxBehaviour>();
    if (const auto matchmaking = Find<Hangar>()) {
        // The equipment changes only once the server has let the player in.
        const auto admitted = [room] { EquipPrescribedItems(room.properties); };
        const auto backToList = [this, overlay] {
            if (overlay) overlay->StateLoading(false);
            Find<MainMenuUiState>()->ChangeState(UserInterfaceState::CustomGames, false);
        };
        const auto wrongPassword = WhileAlive([this, backToList] {
            backToList();
            RefuseEntry("invalid password");
        });
        // The password was not checked, and is kept for the next try.
        const auto tooManyTries = WhileAlive([this, backToList] {
            backToList();
            ShowMessage("WARNING", "TOO_MANY_TRIES");
            ClearFlags();
        });
        matchmaking->JoinToMatch(room, {PasswordField->GetText(), admitted, wrongPassword, tooManyTries});
    }
    if (overlay) overlay->StateLoading(true);
}

// A refusal empties the password field, so the player types it afresh. The callback for too many
// tries must keep the password and therefore shows its message without calling this.
void MainMenuUiFindGames::RefuseEntry(std::string_view reasonTerm) {
    ShowMessage("WARNING", reasonTerm);
    PasswordField->SetText("");
    ClearFlags();
}

void MainMenuUiFindGames::RoomIsFull() const {
    ShowMessage("WARNING", "ROOM_IS_FULL");
}

}  // namespace vantorra

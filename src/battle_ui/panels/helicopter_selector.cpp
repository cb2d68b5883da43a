/*
 * Runs the window in which the player picks an aircraft for the next life. While it is closed,
 * OnFrame asks ShouldOpen, and on opening it builds the slots and starts the timer for an
 * automatic pick. A click and the end of that timer both lead to RespawnAs, which respawns the
 * player, records the take and closes the window. `alreadyRespawnedHelicopters` has one entry for
 * each take, and what an aircraft has left is counted from it.
 */
#include "battle_ui/panels/helicopter_selector.h"

#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "core/helpers/extension_methods.h"
#include "core/helpers/utilities.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/items/ks_nation_behaviour.h"
#include "profile/player_inventory.h"
#include "services/analytics/analytics_behaviour.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr int kTakes = 2;
constexpr int kNewcomerTakes = 3;
constexpr int kNewcomerHangarLimit = 2;
constexpr float kQuietSeconds = 5;
constexpr int kCountdownSeconds = 5;

// The named child must be in the slot, as it is used unchecked; a child without a text component
// is passed over.
void ShowText(SceneObject& slot, std::string_view child, std::string text) {
    if (const Ref<ui::Text> label = slot.FindDescendant(child)->Get<ui::Text>()) label->SetText(std::move(text));
}

void ShowSprite(SceneObject& slot, std::string_view child, const ui::Sprite& sprite) {
    const Ref<ui::Image> image = slot.FindDescendant(child)->Get<ui::Image>();
    if (!image) return;
    image->sprite = sprite;
    // An empty sprite hides the image, so an aircraft without a flag shows none.
    image->Object().SetActive(bool(sprite));
}

ui::Sprite FlagOf(const KS_Item& aircraft) {
    const Ref<KS_NationBehaviour> nations = Find<KS_NationBehaviour>();
    const Nation* nation =
        nations && aircraft._nation != NationType::NONE ? nations->GetNation(aircraft._nation) : nullptr;
    return nation != nullptr ? nation->NationIco : ui::Sprite();
}

}  // namespace

REGISTER_COMPONENT(UiBattleHelicopterSelector);

void UiBattleHelicopterSelector::Describe(Type<UiBattleHelicopterSelector>& type) {
    DESCRIBE_FIELDS(aircraftSlotTemplate, emptySlotTemplate, notBoughtSlotTemplate, transformToAssignNewUIelements,
                    selectorWindow, autoSelectHelicopterTimerText);
    DESCRIBE_PROPERTIES(GetHowManyTimesCanRespawn, GetHowManyTimesRespawned);
}

// The extra take ends with the second aircraft, even for a player still flagged as new.
bool UiBattleHelicopterSelector::IsStillNewbie() const {
    return AnalyticsBehaviour::Instance && AnalyticsBehaviour::Instance->isStillNewbie &&
           PlayerInventory::Instance->GetHowManyShipsInHangar() < kNewcomerHangarLimit;
}

int UiBattleHelicopterSelector::TakesPerAircraft() const {
    return IsStillNewbie() ? kNewcomerTakes : kTakes;
}

// A newcomer with one aircraft has 1 * 3 = 3 takes; with a second one the sum is 2 * 2 = 4.
int UiBattleHelicopterSelector::GetHowManyTimesCanRespawn() const {
    return PlayerInventory::Instance->GetHowManyShipsInHangar() * TakesPerAircraft();
}

// May fall below zero: three takes made as a newcomer leave 2 - 3 = -1 once a second aircraft
// lowers the allowance. That is why callers test for more than 0.
int UiBattleHelicopterSelector::RemainingSpawns(const KS_Item& aircraft) const {
    const auto takes =
        std::count(alreadyRespawnedHelicopters.begin(), alreadyRespawnedHelicopters.end(), aircraft.GetDBidx());
    return TakesPerAircraft() - static_cast<int>(takes);
}

// Goes by the order of the hangar, which also decides what the automatic pick takes. Null means
// that no aircraft has a take left.
Ref<KS_Item> UiBattleHelicopterSelector::FirstAvailable() const {
    for (const Ref<KS_Item>& aircraft : PlayerInventory::Instance->ShipsInHangar()) {
        if (RemainingSpawns(*aircraft) > 0) return aircraft;
    }
    return nullptr;
}

bool UiBattleHelicopterSelector::IsThereAnyHelicopterPlayerCanRespawn() const {
    return bool(FirstAvailable());
}

// The result tells whether the callback was run; it runs at most once, before the return.
bool UiBattleHelicopterSelector::ForFirstHelicopterAvailableForRespawn(
    const std::function<void(Ref<KS_Item>)>& callback) const {
    const Ref<KS_Item> aircraft = FirstAvailable();
    if (aircraft) callback(aircraft);
    return bool(aircraft);
}

void UiBattleHelicopterSelector::MarkHelicopterAsRespawned(relay::PlayerRef player, Ref<KS_Item> aircraft) {
    // A bot that the master has unlisted may still have its vehicle.
    if (!player) return;
    // Takes are listed by aircraft for the local player alone; for anyone else only the shared
    // property goes up by one.
    if (player->IsLocal()) alreadyRespawnedHelicopters.Add(aircraft->GetDBidx());
    SetPropertyRelative(player, CustomProperties::RESPAWNED_HELICOPTERS, 1);
}

// The end of the battle takes the screen from the chooser, which would otherwise hide the result.
void UiBattleHelicopterSelector::OnFrame() {
    // While the window is open the only thing watched for is the end of the battle. The return
    // keeps the slots and the timer from being started again on every frame.
    if (selectorWindow->IsActiveSelf()) {
        if (IsLeavingBattle()) Close();
        return;
    }
    if (!ShouldOpen()) return;
    // The reset has to come before the rebuild, since the slots show the counts it clears.
    ResetBeforeRoundStart();
    RebuildUIElements();
    StartAutoselectTimer();
    selectorWindow->SetActive(true);
}

bool UiBattleHelicopterSelector::ShouldOpen() const {
    if (!GameMode::instance || !GameMode::instance->GlobalPlayer || IsLeavingBattle()) return false;
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    // A vehicle keeps the window shut while it lives and, once dead, until its death timer has run
    // below zero. Having no vehicle does not.
    if (vehicle && !(vehicle->Vehicle_GetDeathStatus() && vehicle->Vehicle_GetDeathTimer() < 0)) return false;

    const RoundType round = Utilities::GetRoundType();
    // Team deathmatch needs an existing vehicle, and ResetBeforeRoundStart relies on this when it
    // reads the warm-up timer.
    const bool hasRespawns = round == RoundType::KS_DEATHMATCH || round == RoundType::KS_SURVIVAL ||
                             (round == RoundType::KS_TEAMDEATHMATCH && vehicle);
    return hasRespawns && IsThereAnyHelicopterPlayerCanRespawn();
}

// Takes made during the warm-up, or while a deathmatch waits for players, are given back the next
// time the window opens in that state.
void UiBattleHelicopterSelector::ResetBeforeRoundStart() {
    const RoundType round = Utilities::GetRoundType();
    const Ref<UiPlayerAcircrafthud> hud = UiPlayerAcircrafthud::Instance;
    const bool isWarmup = round == RoundType::KS_TEAMDEATHMATCH && GameMode::LocalVehicle()->IsWarmupTimerStillActive();
    const bool isWaiting = round == RoundType::KS_DEATHMATCH && hud && hud->playersWillJoinSoon->IsActiveSelf();
    if (!isWarmup && !isWaiting) return;

    log::Info(fmt::format("<color=green>Reset respawned helicopters count and lives because {}</color>",
                          isWarmup ? "it's still warmup" : "still waiting for players"));
    // MarkHelicopterAsRespawned raises the list and the property together, so they are cleared
    // together.
    alreadyRespawnedHelicopters.clear();
    SetProperty(Relay().LocalPlayer(), CustomProperties::RESPAWNED_HELICOPTERS, 0);
}

void UiBattleHelicopterSelector::Close() {
    // Ends the countdown, which would otherwise respawn the player again after a click.
    StopAllRoutines();
    selectorWindow->SetActive(false);
    const Ref<BattleUIManager> windows = BattleUIManager::Instance;
    // The state is changed only if the chooser still holds the screen, so a window opened since
    // then is left alone.
    if (windows->CurrentState != InGameStateWindowEnum::ShipSelector) return;
    windows->SwitchState(IsLeavingBattle() ? InGameStateWindowEnum::CloseAll : InGameStateWindowEnum::Game);
}

void UiBattleHelicopterSelector::RebuildUIElements() {
    // The list is emptied and its old slots destroyed before new ones are added, so a rebuild
    // leaves no doubles.
    for (const Ref<SceneObject>& slot : std::exchange(uiElements, {})) {
        DestroyAtOnce(slot);
    }
    const PlayerInventory& inventory = *PlayerInventory::Instance;
    // Every place in the hangar gets a slot, up to the maximum. With three places unlocked and two
    // aircraft in the first two, the third shows the empty template and the rest the one for
    // places not bought.
    for (int index = 0; index < PlayerInventory::MAX_HANGER_SLOT_COUNT; ++index) {
        const bool isUnlocked = index < inventory.GetUnlockedHangarSlotsCount();
        const Ref<KS_Item> aircraft = isUnlocked ? inventory.ShipInHangarSlot(index) : nullptr;
        const Ref<SceneObject> vacant = isUnlocked ? emptySlotTemplate : notBoughtSlotTemplate;
        const Ref<SceneObject> slot =
            Instantiate(aircraft ? aircraftSlotTemplate : vacant, transformToAssignNewUIelements);
        slot->SetActive(true);
        if (aircraft) FillAircraftSlot(*slot, aircraft);
        uiElements.Add(slot);
    }
}

void UiBattleHelicopterSelector::FillAircraftSlot(SceneObject& slot, Ref<KS_Item> aircraft) {
    const int remaining = RemainingSpawns(*aircraft);
    // Without an offer the level is 0, which leaves the level text blank.
    const int level = aircraft->Offer() ? aircraft->Offer()->RequiredLevel() : 0;
    ShowSprite(slot, "Flag", FlagOf(*aircraft));
    ShowSprite(slot, "Image", aircraft->GetIcon());
    ShowText(slot, "Text", aircraft->GetDisplayName());
    ShowText(slot, "Level", level >= 1 ? text::Translate("helicopter_selector/level", level) : "");
    ShowText(slot, "RemainingSpawns", remaining > 0 ? "x" + std::to_string(remaining) : "");

    const Ref<ui::Button> button = slot.Get<ui::Button>();
    // This is what holds back an aircraft with no takes left, as RespawnAs does not count them.
    button->interactable = remaining > 0;
    slot.FindDescendant("CantSpawn")->SetActive(remaining <= 0);
    button->onClick.Add(this, [this, aircraft] { RespawnAs(aircraft); });
}

void UiBattleHelicopterSelector::StartAutoselectTimer() {
    // Stops any earlier countdown, so that two never run side by side.
    StopAllRoutines();
    StartRoutine(AutoSelect());
}

// Waits five seconds with the notice hidden, then counts from 5 down to 1, so the pick falls about
// ten seconds after opening. The aircraft is settled when the countdown begins and stays the same
// to its end.
Routine UiBattleHelicopterSelector::AutoSelect() {
    autoSelectHelicopterTimerText->Object().SetActive(false);
    co_await Seconds(kQuietSeconds);
    const Ref<KS_Item> aircraft = FirstAvailable();
    if (!aircraft) co_return;

    autoSelectHelicopterTimerText->Object().SetActive(true);
    for (int seconds = kCountdownSeconds; seconds > 0; --seconds) {
        const std::string notice = text::Translate("AutoSelectHelicopterTimer", aircraft->GetDisplayName(), seconds);
        autoSelectHelicopterTimerText->SetText(notice);
        co_await Seconds(1);
    }
    RespawnAs(aircraft);
}

void UiBattleHelicopterSelector::RespawnAs(Ref<KS_Item> aircraft) {
    if (IsLeavingBattle()) return;
    // Must be read before the take is recorded below, which fills the list. The flag is needed as
    // well: a reset during the warm-up empties the list, and the next pick would look like the
    // first again.
    const bool isFirstPick = alreadyRespawnedHelicopters.empty() && !gyroCalibrationChecked;
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    vehicle->ChangeHelicopter(aircraft);
    vehicle->Respawn();
    MarkHelicopterAsRespawned(Relay().LocalPlayer(), aircraft);
    Close();
    if (!isFirstPick) return;
    // Follows Close, which has by then switched the screen from the chooser back to the game.
    BattleUIManager::Instance->CheckForGyroCalibr();
    gyroCalibrationChecked = true;
}

}  // namespace vantorra

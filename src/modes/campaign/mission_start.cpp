/*
 * Decides whether the player may start the selected mission, and either starts it or leads the
 * player to the aircraft that is needed. A mission names one ship and perhaps an alternative, each
 * with its own upgrade level, and one ship has to meet both ownership and level.
 * StartMissionButton() tests ownership before upgrades and passes a failure to Warn(), whose
 * button runs OpenMissionItem(). That routine spreads its work over several frames, because the
 * hangar and its cards must be rebuilt before the scroll position can be worked out.
 */
#include "core/helpers/extension_methods.h"
#include "core/round_type.h"
#include "menu/messages/message_box.h"
#include "menu/play/play_screen.h"
#include "menu/screens/menu_behaviour.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/slider_item.h"
#include "modes/campaign/campaign.h"
#include "modes/campaign/mission_manager.h"
#include "platform/text/localization.h"
#include "platform/ui/scroll_view.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_manager.h"

namespace vantorra {
namespace {

// The slider needs this long to lay its new cards out.
constexpr float kScrollDelay = 0.1F;

void LogGreen(const std::string& line) {
    log::Info("<color=green>" + line + "</color>");
}

bool Qualifies(const MissionInfo& mission, Ref<KS_Item> ship) {
    return MissionManager::CheckAvaliableShip(ship) && MissionManager::CheckAvaliableUpgrade(mission, ship);
}

// Makes the same tests as Qualifies(), with a log line after each one passed, so the last line for
// a ship tells where it failed. A missing ship is turned down without a line.
bool QualifiesAloud(const MissionInfo& mission, Ref<KS_Item> ship, std::string_view ordinal) {
    if (!ship) return false;
    LogGreen(fmt::format("Checking {} ship {}", ordinal, ship->_displayName));
    if (!MissionManager::CheckAvaliableShip(ship)) return false;
    LogGreen(fmt::format("    Player have {} ship", ordinal));
    if (!MissionManager::CheckAvaliableUpgrade(mission, ship)) return false;
    LogGreen(fmt::format("    Player have upgrade levels {} ship", ordinal));
    return true;
}

}  // namespace

bool MissionManager::CheckAvaliableShip(Ref<KS_Item> ship) {
    return ship && PlayerInventory::Instance->HaveItem(ship->GetDBidx());
}

bool MissionManager::CheckAvaliableShip(const MissionInfo& mission) {
    return bool(GetShipAvaliableForUpgrade(mission));
}

bool MissionManager::CheckAvaliableUpgrade(const MissionInfo& mission, Ref<KS_Item> ship) {
    if (!ship) return false;
    // Any ship other than the main one is measured by the alternative's level. With levels 3 and
    // 5, four upgrade steps are enough for the main ship and too few for the other; an exact match
    // passes. Ownership is not tested here.
    const int needed = ship == mission.requirementItem ? mission.requirementTechLevel : mission.altRequirementTechLevel;
    return UpgradeManager::Instance->CountUpgradeSteps(ship->GetDBidx()) >= needed;
}

bool MissionManager::CheckAvaliableUpgrade(const MissionInfo& mission) {
    // Both conditions must hold for the same ship: owning one that is short of upgrades does not
    // combine with levels reached on the other.
    return Qualifies(mission, mission.requirementItem) || Qualifies(mission, mission.altRequirementItem);
}

Ref<KS_Item> MissionManager::GetShipAvaliableForUpgrade(const MissionInfo& mission) {
    // The main ship is preferred when both are owned. Upgrades play no part, so the result may
    // still fall short of the mission's level; null means that neither is owned.
    if (CheckAvaliableShip(mission.requirementItem)) return mission.requirementItem;
    return CheckAvaliableShip(mission.altRequirementItem) ? mission.altRequirementItem : nullptr;
}

bool MissionManager::ForBestAvailableShipForMission(const MissionInfo& mission,
                                                    const std::function<void(Ref<KS_Item>)>& callback) {
    List<Ref<KS_Item>> candidates;
    if (QualifiesAloud(mission, mission.requirementItem, "first")) candidates.Add(mission.requirementItem);
    if (QualifiesAloud(mission, mission.altRequirementItem, "second")) candidates.Add(mission.altRequirementItem);

    Ref<KS_Item> best;
    // Starts below zero so that a ship with a cost of 0 can still win. The comparison is strict:
    // costs of 500 and 800 give the second ship, while 500 and 500 keep the first.
    int bestCost = -1;
    for (const Ref<KS_Item>& ship : candidates) {
        const int cost = ship->Offer()->GetCostMagnitude();
        LogGreen(fmt::format("Ship {} virtual cost is {}", ship->_displayName, cost));
        if (cost > bestCost) {
            best = ship;
            bestCost = cost;
        }
    }
    if (best) callback(best);
    return bool(best);
}

void MissionManager::StartMissionButton() {
    // Taken by reference because its address is handed to CurrentMission below; the address of a
    // local copy would dangle once this method returned.
    MissionInfo& mission = CampaginManager::Instance->SelectedMission();
    const std::string required = mission.requirementItem->GetDisplayName();
    const std::string alternative = mission.altRequirementItem ? mission.altRequirementItem->GetDisplayName() : "";
    const std::string variant = mission.altRequirementItem ? "_ALT" : "";

    // Ownership comes first, so in the upgrade branch GetShipAvaliableForUpgrade() has a ship to
    // return.
    if (!CheckAvaliableShip(mission)) {
        Warn(text::Translate("missions/REQUIRED_HECOPTER" + variant, required, alternative), false, nullptr);
    } else if (!CheckAvaliableUpgrade(mission)) {
        Warn(text::Translate("missions/REQUIRED_UPGRADE" + variant, required, mission.requirementTechLevel, alternative,
                             mission.altRequirementTechLevel),
             true, GetShipAvaliableForUpgrade(mission));
    } else {
        // Set before PlayCampaign(), so the mission is in place when play begins.
        CampaginManager::Instance->CurrentMission = &mission;
        playGameBehavior->SetLabels(GameTypeMode::STORY);
        playGameBehavior->PlayCampaign();
    }
}

void MissionManager::Warn(const std::string& text, bool openUpgrade, Ref<KS_Item> ship) {
    // Ship and flag are captured by value, since the message box may call this after Warn() has
    // returned.
    const auto goToAircraft = [this, openUpgrade, ship] { StartRoutine(OpenMissionItem(openUpgrade, ship)); };
    messageBox->ShowMessageBox(text::Translate("WARNING"), text, MainMenuUiMessageBoxType::Message,
                               WhileAlive(goToAircraft), nullptr, true);
}

// The hangar comes back over several frames and makes its own choices on the way, so each is made again after it.
Routine MissionManager::OpenMissionItem(bool openUpgrade, Ref<KS_Item> selectedShip) {
    // Null arrives when neither ship is owned, and the main one is shown then. The choice is made
    // before the first wait, so a later change of selection cannot redirect the routine.
    const Ref<KS_Item> ship =
        selectedShip ? selectedShip : CampaginManager::Instance->SelectedMission().requirementItem;
    const Ref<MainMenuUiAircraftSliderMenu> slider = MainMenuUiAircraftSliderMenu::Instance;
    MainMenuUiBehaviour::Instance->GoBack();
    KS_LodoutData::instance->SetShip(ship->Object());
    slider->SortCategoryToShips();
    slider->currentItem = ship;
    MainMenuUiScrollViewBehaviour::Instance->currentItem = ship;
    co_await NextFrame();

    if (!openUpgrade) slider->SortCategoryToShips();
    co_await NextFrame();

    MainMenuUiScrollViewBehaviour::Instance->currentItem = ship;
    scrollViewBehaviour->GenerateScrollView();
    // ScrollPositionOf() counts the cards that exist, so it has to run after the new ones have
    // been made and laid out.
    co_await Seconds(kScrollDelay);

    rectScroll->SetHorizontalPosition(ScrollPositionOf(*ship));
    if (openUpgrade) slider->SortCategoryUpgrades();
    slider->SelectFromUsingCategory();
}

float MissionManager::ScrollPositionOf(const KS_Item& ship) const {
    const auto cards = rectScroll->Object().GetAllInChildren<MainMenuUiAircraftSliderItem>();
    const int index = FindIndex(cards, [&](const Ref<MainMenuUiAircraftSliderItem>& card) {
        return card->Ship() && card->Ship()->GetDBidx() == ship.GetDBidx();
    });
    // Maps the first card to 0 and the last to 1: index 2 of 5 cards gives 0.5. A single card
    // would make the divisor 0, and a ship without a card has no index, so both give the start of
    // the list.
    if (cards.Count() < 2 || !cards.HasIndex(index)) return 0;
    return static_cast<float>(index) / static_cast<float>(cards.Count() - 1);
}

}  // namespace vantorra

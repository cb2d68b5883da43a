/*
 * Tracks running upgrades in a list that is mirrored to the player prefs, and finishes them when
 * the main menu can present the result. OnFrame looks for one whose time is up, StartCompletion
 * marks it, and the Complete routine waits for the hangar before calling back into UpgradeItem,
 * which removes the record and adds the level. Scene loads and cloud restores read the list again
 * from storage. The same modifications list also resolves stored names and supplies the bonuses.
 */
#include "profile/upgrades/upgrade_manager.h"

#include "core/helpers/extension_methods.h"
#include "core/helpers/utilities.h"
#include "core/item_class.h"
#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "menu/meta/challenges_window.h"
#include "menu/screens/menu_behaviour.h"
#include "menu/slider/aircraft_slider.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_item.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

// A running upgrade is stored as "time.SHIP.UPGRADE.START;".
enum UpgradePrefsFormatEnum { Signature, ShipKey, UpgradeKey, Time };

// The pause before and after the presentation of a finished upgrade.
constexpr float kPresentationSeconds = 2.5F;

bool SliderShowsUpgrades() {
    const Ref<MainMenuUiAircraftSliderMenu> slider = MainMenuUiAircraftSliderMenu::Instance;
    return slider && slider->SortCategory() == ItemClass::UPGRADES;
}

bool IsGoodMomentToPresent() {
    if (!Utilities::IsMainMenu() || !MainMenuUiBehaviour::Instance) return false;
    if (MainMenuUiBehaviour::Instance->UiStageBehavoir()->UiState() != UserInterfaceState::MainMenu) return false;
    const Ref<MainMenuUIChallenges> challenges = MainMenuUIChallenges::Instance;
    // An open challenges window blocks the presentation, except when the slider is already showing
    // upgrades.
    return SliderShowsUpgrades() || !challenges || !challenges->ActiveWindow();
}

Routine WaitForHangar() {
    while (!MainMenuUiAircraftSliderMenu::Instance) {
        co_await NextFrame();
    }
}

}  // namespace

REGISTER_COMPONENT(UpgradeManager);

void UpgradeManager::Describe(Type<UpgradeManager>& type) {
    type.Order(-100);
    DESCRIBE_FIELDS(modifications);
    DESCRIBE_PROPERTIES(UpgradeAvaliable, UpgradeCompleteInProgress);
}

void UpgradeManager::OnCreate() {
    if (!PublishForTheRun(Instance, *this)) return;
    CloudSaveManager::Restored.Add(this, [this] {
        // Clearing first matters: LoadUpgradesPrefs leaves the list as it is when nothing is
        // stored, and otherwise carries over completed marks, neither of which should survive a
        // restore.
        upgradesInProgress.clear();
        LoadUpgradesPrefs();
    });
    LoadUpgradesPrefs();
    // What was running when the game was closed has had time enough.
    for (const UpgradeItemProgress& upgrade : List<UpgradeItemProgress>(upgradesInProgress)) {
        // The loop walks a copy because the routines started here remove records from the real
        // list.
        StartCompletion(upgrade);
    }
}

void UpgradeManager::OnFrame() {
    if (upgradesInProgress.empty() || !IsGoodMomentToPresent()) return;
    for (const UpgradeItemProgress& upgrade : upgradesInProgress) {
        // Marked records already have a routine, so they are passed over while they wait for it.
        if (upgrade.completed || upgrade.item->GetTimeLeft(upgrade.shipId) > Duration()) continue;
        StartCompletion(upgrade);
        // Starts at most one a frame, and leaves the loop before the list can change under it.
        return;
    }
}

// Takes a copy, since the caller's reference may point into the list and the routine outlives that
// element. The record must still be in the list, as its index is used unchecked.
void UpgradeManager::StartCompletion(UpgradeItemProgress upgrade) {
    // Marked before the routine starts, so that OnFrame cannot start a second one. The mark goes
    // on the list's record, not on the copy handed to the routine.
    upgradesInProgress[IndexOf(upgrade.shipId, *upgrade.item)].completed = true;
    StartRoutine(Complete(std::move(upgrade)));
}

Routine UpgradeManager::Complete(UpgradeItemProgress upgrade) {
    co_await WaitForHangar();
    UpgradeCompleteInProgress = true;
    if (!SliderShowsUpgrades()) {
        co_await Seconds(kPresentationSeconds);
        // The scene may have changed during the pause, so the slider is awaited again.
        co_await WaitForHangar();
    }

    // The player may have bought it out meanwhile, and may even have started the next level.
    const int index = IndexOf(upgrade.shipId, *upgrade.item);
    // Buying out removes the record, and a restart creates one whose completed is false, so both
    // cases fail this test and no extra level is given.
    if (index >= 0 && upgradesInProgress[index].completed) {
        // CompleteUpgrade erases the record, so the index is worthless after this call.
        RunCallback(*this, [&upgrade] { upgrade.item->CompleteUpgrade(upgrade.shipId); });
    }
    co_await Seconds(kPresentationSeconds);
    UpgradeCompleteInProgress = false;
}

int UpgradeManager::MaxUpgrateInProgress() const {
    // One upgrade at a time unless a larger number has been stored.
    return PlayerPrefsExtended::GetInt(MaxUpgradesKey, 1);
}

void UpgradeManager::SetMaxUpgrateInProgress(int count) {
    PlayerPrefsExtended::SetInt(MaxUpgradesKey, count);
}

int UpgradeManager::IndexOf(std::string_view shipId, const UpgradeItem& item) const {
    const int index = FindIndex(upgradesInProgress, [&](const UpgradeItemProgress& upgrade) {
        // A record is identified by ship and upgrade name together, so the same upgrade can run on
        // two ships at once.
        return upgrade.shipId == shipId && upgrade.item->UpgradeName() == item.UpgradeName();
    });
    return upgradesInProgress.HasIndex(index) ? index : -1;
}

std::optional<UpgradeManager::UpgradeItemProgress> UpgradeManager::GetLastUpgrade() const {
    return upgradesInProgress.empty() ? std::nullopt : std::optional(upgradesInProgress.back());
}

std::int64_t UpgradeManager::CheckUpgrade(std::string_view shipId, const UpgradeItem& item) const {
    const int index = IndexOf(shipId, item);
    return index >= 0 ? upgradesInProgress[index].startTime : 0;
}

void UpgradeManager::AddUpgrade(const std::string& shipId, UpgradeItem& item, std::int64_t time, bool newUpgrade) {
    // The new record starts with completed false, which also resets the mark when it replaces an
    // existing one.
    const UpgradeItemProgress upgrade{shipId, item, time};
    if (const int index = IndexOf(shipId, item); index >= 0) {
        upgradesInProgress[index] = upgrade;
    } else {
        upgradesInProgress.Add(upgrade);
    }
    // Loading passes false: saving here would overwrite the stored list with the part read so far.
    if (!newUpgrade) return;
    SaveUpgradesPrefs();
    CloudSaveManager::CreateNewSnapshot();
}

void UpgradeManager::RemoveUpgradeInProgress(std::string_view shipId, const UpgradeItem& item) {
    if (const int index = IndexOf(shipId, item); index >= 0) upgradesInProgress.RemoveAt(index);
    SaveUpgradesPrefs();
}

// Writes one record after another, such as "time.alpha.Radar.1700000000;". Ship ids and upgrade
// names must not contain a dot or a semicolon, or the record would split in the wrong places on
// loading.
void UpgradeManager::SaveUpgradesPrefs() const {
    std::string saved;
    for (const UpgradeItemProgress& upgrade : upgradesInProgress) {
        saved += fmt::format("time.{}.{}.{};", upgrade.shipId, upgrade.item->UpgradeName(), upgrade.startTime);
    }
    if (saved.empty()) {
        PlayerPrefsExtended::DeleteKey(CurrentUpgradesKey);
    } else {
        PlayerPrefsExtended::SetString(CurrentUpgradesKey, saved);
    }
}

void UpgradeManager::LoadUpgradesPrefs() {
    const std::string saved = PlayerPrefsExtended::GetString(CurrentUpgradesKey);
    // With nothing stored, the list in memory stays as it was.
    if (saved.empty()) return;

    const List<UpgradeItemProgress> before = std::exchange(upgradesInProgress, {});
    for (const std::string& record : strings::Split(saved, ';')) {
        // Each record ends in a semicolon, so the split can leave an empty piece after the last
        // one.
        if (record.empty()) continue;
        const List<std::string> fields = strings::Split(record, '.');
        AddUpgrade(fields[ShipKey], FindUpgrade(fields[UpgradeKey]), strings::ParseLong(fields[Time]), false);

        // One whose completion is under way must not get a second.
        UpgradeItemProgress& loaded = upgradesInProgress.back();
        // The completed mark is not stored, so it is taken from the list as it was before loading.
        // Reading back() relies on storage holding each ship and upgrade pair once, as AddUpgrade
        // ensures.
        loaded.completed = std::any_of(before.begin(), before.end(), [&loaded](const UpgradeItemProgress& known) {
            return known.completed && known.shipId == loaded.shipId && known.item == loaded.item;
        });
    }
}

UpgradeItem& UpgradeManager::FindUpgrade(std::string_view name) const {
    for (const Ref<UpgradeModification>& modification : modifications) {
        // Relies on the UpgradeItem sitting on the same object as its modification, which makes
        // the object's name equal to the stored UpgradeName.
        if (modification->Object().Name() == name) return *modification->Get<UpgradeItem>();
    }
    throw NullReferenceError(fmt::format("there is no upgrade \"{}\"", name));
}

float UpgradeManager::GetCurrentModification(ModitificationTypeEnum stat, float baseValue, std::string_view shipId,
                                             int levelDelta) const {
    float bonus = 0;
    for (const Ref<UpgradeModification>& modification : modifications) {
        // Each upgrade works from the same base value, so percentages add and do not compound: 5
        // and 10 percent of 100 give 15. The result leaves out the base itself.
        bonus += modification->GetValue(stat, baseValue, shipId, levelDelta);
    }
    return bonus;
}

int UpgradeManager::CountUpgradeSteps(std::string_view shipId) const {
    int steps = 0;
    for (const Ref<UpgradeModification>& modification : modifications) {
        // Levels start at 1, so an upgrade at level 3 counts as two steps and an untouched one as
        // none.
        steps += PlayerInventory::Instance->GetCountUpgrades(shipId, modification->Object().Name()) - 1;
    }
    return steps;
}

}  // namespace vantorra

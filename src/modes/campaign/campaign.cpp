/*
 * Keeps the campaign's state across scenes and moves it forward when a won mission returns to the
 * main menu. OfferMissions fills the slots with open missions of the current chapter.
 * OnSceneLoaded later finds the won CurrentMission, records it through RecordWonMission, pays the
 * reward and clears the pointer. The slots and CurrentMission point into the mission lists of
 * `chapterSettings`, so those lists must not be resized while the pointers are in use.
 */
#include "modes/campaign/campaign.h"

#include "core/helpers/extension_methods.h"
#include "core/helpers/utilities.h"
#include "menu/screens/menu_behaviour.h"
#include "modes/advisor/advisor.h"
#include "modes/rules/mission.h"
#include "platform/scene/type.h"
#include "profile/economy/reward_tracker.h"

namespace vantorra {
namespace {

// By the later chapters the player needs no telling.
constexpr int kLastAnnouncedChapter = 4;
constexpr float kAdviceDelay = 2;

}  // namespace

REGISTER_COMPONENT(CampaginManager);

void CampaginManager::Describe(Type<CampaginManager>& type) {
    DESCRIBE_FIELDS(chapterSettings, missionSettings);
    DESCRIBE_OPERATIONS(ResetCurrentChapter);
    DESCRIBE_PROPERTIES(currentMissionSelect, currentChapterSelect, CurrentCampaginProgress);
}

void CampaginManager::OnCreate() {
    // The first manager survives scene changes, so one created later removes itself and leaves the
    // existing progress alone.
    if (Instance) {
        Destroy(Object());
        return;
    }
    Instance = this;
    KeepAcrossScenes(Object());
}

int CampaginManager::CurrentChapter() {
    if (currentChapterSelect == -1) currentChapterSelect = RecalculateCurrentChapter();
    return currentChapterSelect;
}

int CampaginManager::RecalculateCurrentChapter() {
    // The last chapter is the fallback and is never tested. With three chapters the loop checks 0
    // and 1, and returns 2 if both are complete. An empty list gives 0.
    const int last = std::max(chapterSettings.Count() - 1, 0);
    for (int index = 0; index < last; ++index) {
        if (!chapterSettings[index].isCompleted()) return currentChapterSelect = index;
    }
    return last;
}

int CampaginManager::CurrentCampaginProgress() const {
    int completed = 0;
    int total = 0;
    for (const ChapterSettings& chapter : chapterSettings) {
        completed += chapter.CurrentProgress();
        total += chapter.missions.Count();
    }
    // The fraction is cut, not rounded: 7 of 8 missions give 87.5 and so 87. A campaign without
    // missions counts as 0 and avoids the division.
    return total == 0 ? 0 : static_cast<int>(static_cast<float>(completed) / static_cast<float>(total) * 100);
}

const MissionTypeInfo* CampaginManager::FindTypeInfo(MissionTypeEnum type) const {
    for (const MissionTypeInfo& info : missionSettings) {
        if (info.type == type) return &info;
    }
    return nullptr;
}

const MissionTypeInfo& CampaginManager::TypeInfoOf(const MissionInfo* mission) const {
    const MissionTypeInfo* info = mission != nullptr ? FindTypeInfo(mission->missionType) : nullptr;
    if (info == nullptr) RaiseNullReference();
    return *info;
}

MissionInfo* CampaginManager::MissionInSlot(int slot) const {
    if (slot < 0 || slot >= kSlotCount) RaiseIndexOutOfRange(slot, kSlotCount);
    return CurrentMissions[static_cast<std::size_t>(slot)];
}

MissionInfo& CampaginManager::SelectedMission() const {
    MissionInfo* mission = MissionInSlot(currentMissionSelect);
    if (mission == nullptr) RaiseNullReference();
    return *mission;
}

std::string CampaginManager::GetMissionIndex() const {
    // Missions are matched by address, not by content, since two missions may have equal settings.
    const auto isCurrent = [this](const MissionInfo& mission) { return &mission == CurrentMission; };
    return fmt::format("{} {}", currentChapterSelect,
                       FindIndex(chapterSettings[currentChapterSelect].missions, isCurrent));
}

void CampaginManager::OfferMissions() {
    // This call also replaces a chapter index of -1 with a real one, which the loop below compares
    // against.
    ChapterSettings& chapter = CurrentChapterSettings();
    const auto isOnOffer = [this](const MissionInfo& mission) { return CountOf(CurrentMissions, &mission) > 0; };
    for (MissionInfo*& slot : CurrentMissions) {
        if (slot != nullptr && !slot->IsCompleted && slot->Chapter == currentChapterSelect) continue;
        // A slot filled earlier in this loop already counts as on offer, so no mission is put in
        // two slots. With missions 0, 1 and 2 on offer and 1 completed, slots 0 and 2 stay and
        // slot 1 receives mission 3, if it is open.
        const auto next = std::find_if(chapter.missions.begin(), chapter.missions.end(),
                                       [&](const MissionInfo& open) { return !open.IsCompleted && !isOnOffer(open); });
        slot = next != chapter.missions.end() ? &*next : nullptr;
    }

    const int firstFilled = FindIndex(CurrentMissions, [](const MissionInfo* slot) { return slot != nullptr; });
    // A selection that still points at a filled slot is kept. If every slot is empty, the
    // selection does not move.
    if (MissionInSlot(currentMissionSelect) == nullptr && firstFilled < kSlotCount) currentMissionSelect = firstFilled;
}

bool CampaginManager::CompleteSelectedMission() {
    ChapterSettings& chapter = chapterSettings[currentChapterSelect];
    chapter.CompleteMission(SelectedMission());
    if (!chapter.isCompleted()) return false;

    // The slots still point at the finished chapter's missions; OfferMissions fills them from the
    // new one.
    CurrentMissions = {};
    currentMissionSelect = 0;
    // Finishing the last chapter keeps it current: with five chapters, 4 + 1 is clamped back to 4.
    currentChapterSelect = math::Clamp(currentChapterSelect + 1, 0, chapterSettings.Count() - 1);
    return true;
}

void CampaginManager::ResetCurrentChapter() {
    chapterSettings[currentChapterSelect].ResetChapter();
    chapterSettings[currentChapterSelect].LoadMissions(currentChapterSelect);
}

void CampaginManager::OnSceneLoaded(int /*buildIndex*/) {
    // A lost mission is still current, and would lend its texts and its aircraft to a battle of another kind.
    if (Utilities::IsBattleScene() && !Find<GameModeMission>()) CurrentMission = nullptr;

    if (!Utilities::IsMainMenu() || CurrentMission == nullptr || !CurrentMission->IsWinner) return;
    if (!chapterSettings[currentChapterSelect].isCompleted()) RecordWonMission();
    // Paid even when the chapter was complete already and nothing was recorded.
    Find<RewardTracker>()->AddReward("Mission", CurrentMission->rewardExp, CurrentMission->rewardSoft, 0, true);
    // Without this the next visit to the main menu could pay the same win again.
    CurrentMission = nullptr;
}

void CampaginManager::RecordWonMission() {
    if (CompleteSelectedMission()) {
        // The index already names the chapter just opened, so opening chapter 4 is announced and
        // opening chapter 5 is not.
        if (currentChapterSelect > kLastAnnouncedChapter) return;
        StartRoutine(ShowAdviser(chapterSettings[currentChapterSelect].GetUnlockLocalizedMessage()));
        return;
    }
    // The loop runs to the end, so the highest open slot wins: with 0 and 2 open, slot 2 is
    // selected.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const MissionInfo* mission = MissionInSlot(slot);
        if (mission != nullptr && !mission->IsCompleted) currentMissionSelect = slot;
    }
}

// The message is taken by value because the routine goes on after the caller's temporary string is
// gone.
Routine CampaginManager::ShowAdviser(std::string message) {
    co_await Seconds(kAdviceDelay);
    co_await MainMenuUiBehaviour::WaitOutResults();
    // The player may be on the way to the next battle already.
    if (!Advisor::Instance) co_return;
    // The text is set before the panel is activated, so it never opens with the previous advice.
    UpdateText(Advisor::Instance->panel->text, message);
    Advisor::Instance->panel->Object().SetActive(true);
}

}  // namespace vantorra

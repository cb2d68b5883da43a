/*
 * Draws and drives the campaign window over state that lives in CampaginManager, so the view can
 * be rebuilt at any time from the current chapter and the selected slot. OpenCampaginWindow() and
 * OpenChapter() settle the current chapter first, then show one of three views: completed, locked
 * or missions. The missions view fills its slots at once, and a forced SelectMission() then fills
 * in the texts, rewards and requirements. The chapter must be set before the locked or missions
 * view is shown, because both read it from the campaign instead of taking it as an argument.
 */
#include "modes/campaign/mission_manager.h"

#include "core/helpers/extension_methods.h"
#include "menu/messages/message_box.h"
#include "menu/play/play_screen.h"
#include "menu/slider/scroll_view.h"
#include "modes/campaign/campaign.h"
#include "modes/campaign/campaign_widgets.h"
#include "platform/base/strings.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "profile/items/ks_item.h"

namespace vantorra {
namespace {

CampaginManager& Campaign() {
    return *CampaginManager::Instance;
}

void SetAllActive(const List<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        object->SetActive(active);
    }
}

// The easiest chapter of the column that is not complete.
std::optional<int> NextChapterOfColumn(int column) {
    const List<ChapterSettings>& chapters = Campaign().chapterSettings;
    // Stays empty when the column has nothing left to complete. On equal difficulty the strict
    // comparison keeps the lower index. If chapter 2 of a column is complete and chapters 5 and 8
    // are not, the easier of those two is returned, whether or not it can be played yet;
    // OpenChapter() tests that afterwards.
    std::optional<int> next;
    for (int index = 0; index < chapters.Count(); ++index) {
        const ChapterSettings& chapter = chapters[index];
        if (chapter.position != column || chapter.isCompleted()) continue;
        if (!next || chapter.difficulty < chapters[*next].difficulty) next = index;
    }
    return next;
}

Color RedUnless(bool isMet) {
    return isMet ? colors::kWhite : colors::kRed;
}

}  // namespace

REGISTER_COMPONENT(MissionManager);

void MissionManager::Describe(Type<MissionManager>& type) {
    DESCRIBE_FIELDS(rectScroll, windowObject, hideObjects, lockWindow, lockWindowCaption, lockWindowDescription,
                    regionCompleted, regionName, completedProgress, regionDifficulty, missionName, missionDesc);
    DESCRIBE_FIELDS(requrementShipIcon, requrementShipName, requrementShipTechLevel, requrementShipTechPanel,
                    requrement2Panel, requrementShipIcon2, requrementShipName2, requrementShipTechLevel2,
                    requrementShipTech2Panel, rewardExp, rewardSoft);
    DESCRIBE_FIELDS(scaner, scanerSpeed, scaneDelay, chapterSliders, currentMissionsUI, debugPanel, playGameBehavior);
    DESCRIBE_OPERATIONS(OpenCampaginWindow, OpenChapter, StartMissionButton, DebugReset, DebugSkip, EnableDebugButtons);
    // SelectMission is overloaded, so the cast is needed to pick the one-argument form, which
    // selects without force.
    type.Operation("SelectMission", static_cast<void (MissionManager::*)(int)>(&MissionManager::SelectMission));
}

void MissionManager::OnStart() {
    // Warn() shows its text through messageBox, and OpenMissionItem() rebuilds the cards through
    // scrollViewBehaviour.
    messageBox = Find<MainMenuUiMessageBox>();
    scrollViewBehaviour = Find<MainMenuUiScrollViewBehaviour>();
    List<ChapterSettings>& chapters = Campaign().chapterSettings;
    for (int index = 0; index < chapters.Count(); ++index) {
        chapters[index].LoadMissions(index);
    }
}

void MissionManager::OnFrame() {
    if (!windowObject->IsActive()) return;
    float& x = scaner->at.offset.x;
    x += time::Delta() * scanerSpeed;
    // scaneDelay counts screen widths, not seconds: at a width of 1920 and the default 2, x runs
    // on to 3840 before it starts again. The restart lies one scanner width below zero, so the
    // image slides in instead of appearing at the edge.
    if (x > static_cast<float>(Screen::Width()) * scaneDelay) x = -scaner->Size().x;
}

int MissionManager::CurrentMissionSelect() {
    return Campaign().currentMissionSelect;
}

int MissionManager::CurrentChapter() {
    return Campaign().CurrentChapter();
}

void MissionManager::OpenCampaginWindow() {
    // Brings a stored index back into the list before CurrentChapterSettings() reads it: with 9
    // chapters, 12 becomes 8 and -1 becomes 0.
    Campaign().SetCurrentChapter(math::Clamp(CurrentChapter(), 0, Campaign().chapterSettings.Count() - 1));
    UpdateSlider();
    const ChapterSettings& chapter = Campaign().CurrentChapterSettings();
    // Completion is tested first and wins over the lock. After it, a true IsLocked() leads to the
    // missions and a false one to the lock window; OpenChapter() reads the result in the same
    // sense, so the two must stay in step.
    if (chapter.isCompleted()) {
        ShowChapterCompleted();
    } else if (!chapter.IsLocked()) {
        ShowChapterLocked();
    } else {
        ShowMissions();
        StartRoutine(OpenWindow());
    }
}

// The window's panel is shown a frame after it has been asked for.
Routine MissionManager::OpenWindow() {
    co_await NextFrame();
    // The slot is already the selected one, so without force SelectMission() would return at once
    // and leave the texts unfilled. Completion is tested again because the campaign may have moved
    // on during the frame of waiting.
    if (!Campaign().CurrentChapterSettings().isCompleted()) SelectMission(CurrentMissionSelect(), true);
    if (debugPanel) debugPanel->SetActive(enableDebugButtons);
}

void MissionManager::OpenChapter(int index) {
    // Compares chapters, not columns: if chapter 7 of column 2 is current, pressing column 2 goes
    // on and chooses again.
    if (CurrentChapter() == index) return;
    Campaign().SetCurrentChapter(index);
    // For the moment the column's own index is the current chapter, and the marker is lit from it.
    // A harder chapter chosen below has the same position, so the slider is not updated again.
    UpdateSlider();

    const std::optional<int> chosen = NextChapterOfColumn(index);
    if (!chosen) {
        ShowChapterCompleted();
        return;
    }
    Campaign().SetCurrentChapter(*chosen);
    if (Campaign().CurrentChapterSettings().IsLocked()) {
        ShowMissions();
        SelectMission(CurrentMissionSelect(), true);
    } else {
        ShowChapterLocked();
    }
}

void MissionManager::ShowMissions() {
    // This switches on everything in hideObjects, so it comes before GenerateCurrentMissions(),
    // which hides the slots that have no mission.
    LockWindowState(false);
    regionCompleted->Object().SetActive(false);
    GenerateCurrentMissions();
    UpdateChapterInfo();
}

void MissionManager::ShowChapterCompleted() {
    // LockWindowState() would show either these objects or the lock window, and a completed
    // chapter needs both hidden.
    SetAllActive(hideObjects, false);
    lockWindow->SetActive(false);
    regionCompleted->Object().SetActive(true);
}

void MissionManager::ShowChapterLocked() {
    LockWindowState(true);
    regionCompleted->Object().SetActive(false);
}

void MissionManager::LockWindowState(bool show) {
    SetAllActive(hideObjects, !show);
    lockWindow->SetActive(show);

    // The captions are written even when the window is being hidden, so a current chapter is
    // needed in both cases.
    const ChapterSettings& chapter = Campaign().CurrentChapterSettings();
    if (chapter.difficulty == DifficultyLevel::NORMAL) {
        lockWindowCaption->SetTerm(chapter.nameTerm);
        lockWindowDescription->SetTerm("COMPLETE_PREVIOUS");
        return;
    }
    // A harder chapter names what still stands in its way: two unmet chapters A and B are joined
    // as "A + B" and put into the translated sentence. The result is finished text, hence
    // SetText() here and SetTerm() above.
    List<std::string> unmet;
    for (const ChapterSettings* requirement : chapter.UnmetRequirements()) {
        unmet.Add(requirement->GetFullNameLocalized());
    }
    lockWindowCaption->SetText(chapter.GetFullNameLocalized());
    lockWindowDescription->SetText(text::Translate("COMPLETE_SPECIFIED", strings::Join(unmet, " + ")));
}

void MissionManager::GenerateCurrentMissions() {
    // The offer has to be settled before the slots are read. With three slots and two missions on
    // offer, the slot that yields null is hidden and its icon is left alone.
    Campaign().OfferMissions();
    for (int slot = 0; slot < currentMissionsUI.Count(); ++slot) {
        const MissionInfo* mission = Campaign().MissionInSlot(slot);
        currentMissionsUI[slot]->Object().SetActive(mission != nullptr);
        if (mission != nullptr) currentMissionsUI[slot]->SetIcon(Campaign().TypeInfoOf(mission).icon);
    }
}

// A harder chapter has no marker of its own, and lights that of its column.
void MissionManager::UpdateSlider() {
    const List<ChapterSettings>& chapters = Campaign().chapterSettings;
    // If chapter 7 has position 2, marker 2 is lit. An index outside the list is used as the
    // column itself.
    const int column = chapters.HasIndex(CurrentChapter()) ? chapters[CurrentChapter()].position : CurrentChapter();
    // Marker and chapter share an index here, so the first chapters in the list are those the
    // markers stand for. The smaller count keeps both lists in range.
    for (int index = 0; index < std::min(chapters.Count(), chapterSliders.Count()); ++index) {
        chapterSliders[index]->SwitchActive(chapters[index].IsLocked(), index == column);
    }
}

void MissionManager::UpdateChapterInfo() {
    const ChapterSettings& chapter = Campaign().CurrentChapterSettings();
    UpdateText(regionName, text::Translate(chapter.nameTerm));
    UpdateText(regionDifficulty, chapter.DifficultyLocalized());
    UpdateText(completedProgress, fmt::format("{}/{}", chapter.CurrentProgress(), chapter.missions.Count()));
}

void MissionManager::SelectMission(int index, bool forse) {
    const MissionInfo* mission = Campaign().MissionInSlot(index);
    // Force lifts just the first test. An empty slot or a completed mission is refused either way,
    // and the earlier selection and its texts stay.
    if ((index == CurrentMissionSelect() && !forse) || mission == nullptr || mission->IsCompleted) return;
    Campaign().currentMissionSelect = index;

    for (int slot = 0; slot < currentMissionsUI.Count(); ++slot) {
        const MissionInfo* offered = Campaign().MissionInSlot(slot);
        // Each item learns whether one of its ships is both owned and upgraded enough, and whether
        // it is the chosen slot.
        if (offered != nullptr) currentMissionsUI[slot]->SwitchState(CheckAvaliableUpgrade(*offered), slot == index);
    }
    const MissionTypeInfo& typeInfo = Campaign().TypeInfoOf(mission);
    missionName->SetText(typeInfo.MissionName());
    missionDesc->SetText(typeInfo.MissionDesc());
    rewardExp->SetText(std::to_string(mission->rewardExp));
    rewardSoft->SetText(std::to_string(mission->rewardSoft));
    ShowRequirements(*mission);
}

void MissionManager::ShowRequirements(const MissionInfo& mission) {
    // Name and level are coloured separately: a ship that is not owned has a red name, while its
    // level is judged by upgrade steps alone. The ship is dereferenced, so it must not be null.
    const auto show = [&](Ref<KS_Item> ship, int level, ui::Image& icon, ui::Text& name, ui::Text& levelLabel) {
        icon.sprite = ship->GetIcon();
        name.SetText(ship->GetDisplayName());
        name.color = RedUnless(CheckAvaliableShip(ship));
        levelLabel.SetText(std::to_string(level));
        levelLabel.color = RedUnless(CheckAvaliableUpgrade(mission, ship));
    };
    show(mission.requirementItem, mission.requirementTechLevel, *requrementShipIcon, *requrementShipName,
         *requrementShipTechLevel);
    requrementShipTechPanel->SetActive(mission.requirementTechLevel > 0);

    // Both panels are set before the early return, so a second ship shown for the previous mission
    // does not linger.
    requrement2Panel->SetActive(bool(mission.altRequirementItem));
    requrementShipTech2Panel->SetActive(mission.altRequirementTechLevel > 0);
    if (!mission.altRequirementItem) return;
    show(mission.altRequirementItem, mission.altRequirementTechLevel, *requrementShipIcon2, *requrementShipName2,
         *requrementShipTechLevel2);
}

void MissionManager::DebugReset() {
    Campaign().SetCurrentChapter(0);
    Campaign().CurrentMissions = {};
    for (ChapterSettings& chapter : Campaign().chapterSettings) {
        chapter.ResetChapter();
        for (MissionInfo& mission : chapter.missions) {
            mission.IsCompleted = false;
        }
    }
    // Reopening comes last, so the view is built from the cleared chapters and a fresh offer.
    OpenCampaginWindow();
}

void MissionManager::CompleteCurrentMission() {
    if (!Campaign().CurrentChapterSettings().isCompleted()) {
        // With no mission in the selected slot there is nothing to complete, and the window is
        // left as it is. A chapter that is already complete skips this block and is just shown
        // again.
        if (Campaign().MissionInSlot(CurrentMissionSelect()) == nullptr) return;
        Campaign().CompleteSelectedMission();
    }
    OpenCampaginWindow();
}

}  // namespace vantorra

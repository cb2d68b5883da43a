#pragma once

#include <array>

#include "modes/campaign/chapter_settings.h"

namespace vantorra {

// The campaign for the whole run: its chapters, the three missions on offer and the one being played. Back in the main
// menu it records and pays a mission that was won.
class CampaginManager : public Component {
public:
    static constexpr int kSlotCount = 3;
    // They point into `chapterSettings`; an empty slot is null.
    using Slots = std::array<MissionInfo*, kSlotCount>;

    static inline Ref<CampaginManager> Instance;

    List<ChapterSettings> chapterSettings;
    List<MissionTypeInfo> missionSettings;
    int currentMissionSelect = 0;
    // -1 until a chapter is chosen.
    int currentChapterSelect = -1;
    Slots CurrentMissions{};
    // Null outside a campaign battle.
    MissionInfo* CurrentMission = nullptr;

    int CurrentChapter();
    void SetCurrentChapter(int index) { currentChapterSelect = index; }
    int RecalculateCurrentChapter();
    ChapterSettings& CurrentChapterSettings() { return chapterSettings[CurrentChapter()]; }
    // In percent.
    int CurrentCampaginProgress() const;

    // Null when there is no record of the type.
    const MissionTypeInfo* FindTypeInfo(MissionTypeEnum type) const;
    // These raise an error when there is no such mission or record.
    const MissionTypeInfo& TypeInfoOf(const MissionInfo* mission) const;
    const MissionTypeInfo* GetCurrentMissionTypeInfo() const { return &TypeInfoOf(CurrentMission); }
    MissionInfo& SelectedMission() const;
    // Null for an empty slot.
    MissionInfo* MissionInSlot(int slot) const;
    // The chapter's and the mission's index, as in "2 1". It needs a chosen chapter.
    std::string GetMissionIndex() const;

    // Refills the slots that hold no open mission of the current chapter, and keeps the selection on a filled one.
    void OfferMissions();
    // Records the selected mission. True when that completes the chapter, and the campaign has moved on to the next.
    bool CompleteSelectedMission();
    void ResetCurrentChapter();
    Routine ShowAdviser(std::string message);

    static void Describe(Type<CampaginManager>& type);

private:
    void OnCreate() override;
    void OnSceneLoaded(int buildIndex) override;

    void RecordWonMission();
};

}  // namespace vantorra

#pragma once

#include "modes/campaign/mission_info.h"

namespace vantorra {

enum class DifficultyLevel { NORMAL, HARD, EXTREAM };
DESCRIBE_ENUM(DifficultyLevel, NORMAL, HARD, EXTREAM);

// A set of missions on one scene at one difficulty, with its saved progress.
struct ChapterSettings {
    std::string nameTerm;
    std::string sceneName;
    List<MissionInfo> missions;
    DifficultyLevel difficulty = DifficultyLevel::NORMAL;
    List<std::string> requirements;
    // The column of the campaign window's slider.
    int position = 0;

    int CurrentProgress() const;
    bool isCompleted() const { return CurrentProgress() == missions.Count(); }

    std::string ProgressKey() const { return "chapter_" + nameTerm; }
    void CompleteMission(MissionInfo& mission);
    void LoadMissions(int chapterIndex);
    // Forgets the saved progress, but not the flags in memory.
    void ResetChapter() const;

    // The chapters that open this one; null where there is none.
    const ChapterSettings* GetChapterRequirementsPrevous() const;
    const ChapterSettings* GetChapterRequirementsLowerDiff() const;
    List<const ChapterSettings*> UnmetRequirements() const;
    // True when the chapter may be played, although the name reads the other way round.
    bool IsLocked() const { return UnmetRequirements().empty(); }

    std::string GetUnlockLocalizedMessage() const;
    std::string DifficultyLocalized() const;
    std::string GetFullNameLocalized() const;

    static void Describe(Type<ChapterSettings>& type);
};

}  // namespace vantorra

/*
 * Saves and restores a chapter's progress and works out which other chapters have to be completed
 * before it. CompleteMission writes one flag per mission, in list order, and LoadMissions reads
 * them back by index, so reordering a chapter's missions would hand saved flags to the wrong ones.
 * Requirements are searched for among the chapters of CampaginManager::Instance, which must
 * therefore exist first.
 */
#include "modes/campaign/chapter_settings.h"

#include "core/player_prefs_extended.h"
#include "modes/campaign/campaign.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"

namespace vantorra {
namespace {

const ChapterSettings* FindChapter(int position, int difficulty) {
    for (const ChapterSettings& chapter : CampaginManager::Instance->chapterSettings) {
        if (chapter.position == position && static_cast<int>(chapter.difficulty) == difficulty) return &chapter;
    }
    return nullptr;
}

}  // namespace

void ChapterSettings::Describe(Type<ChapterSettings>& type) {
    DESCRIBE_FIELDS(nameTerm, sceneName, missions, difficulty, requirements, position);
}

int ChapterSettings::CurrentProgress() const {
    const auto isDone = [](const MissionInfo& mission) { return mission.IsCompleted; };
    return static_cast<int>(std::count_if(missions.begin(), missions.end(), isDone));
}

void ChapterSettings::CompleteMission(MissionInfo& mission) {
    // Switched before the flags are gathered, so the saved text includes this mission.
    mission.SwitchStateMission(true);
    std::string flags;
    for (const MissionInfo& own : missions) {
        flags += own.IsCompleted ? "True," : "False,";
    }
    PlayerPrefsExtended::SetString(ProgressKey(), flags);
}

void ChapterSettings::LoadMissions(int chapterIndex) {
    std::string saved = PlayerPrefsExtended::GetString(ProgressKey());
    List<std::string> flags;
    if (!saved.empty()) {
        // Every flag is saved with a comma after it, so "True,False," becomes "True,False" and
        // splits into exactly two flags.
        saved.pop_back();
        flags = strings::Split(saved, ',');
    }
    for (int index = 0; index < missions.Count(); ++index) {
        MissionInfo& mission = missions[index];
        // Missions beyond the saved flags keep their state in memory, while a flag that cannot be
        // parsed counts as not completed.
        if (flags.HasIndex(index)) mission.SwitchStateMission(strings::TryParseBool(flags[index]).value_or(false));
        mission.AttachChapter(chapterIndex);
    }
}

void ChapterSettings::ResetChapter() const {
    PlayerPrefsExtended::DeleteKey(ProgressKey());
}

const ChapterSettings* ChapterSettings::GetChapterRequirementsPrevous() const {
    return FindChapter(position - 1, static_cast<int>(difficulty));
}

const ChapterSettings* ChapterSettings::GetChapterRequirementsLowerDiff() const {
    // One column further on, one difficulty lower: a HARD chapter at position 2 looks for the
    // NORMAL one at position 3. For NORMAL the level becomes -1, which matches no chapter.
    return FindChapter(position + 1, static_cast<int>(difficulty) - 1);
}

List<const ChapterSettings*> ChapterSettings::UnmetRequirements() const {
    List<const ChapterSettings*> unmet{GetChapterRequirementsLowerDiff(), GetChapterRequirementsPrevous()};
    // A requirement that does not exist is treated as met, and the null test must come first to
    // protect the call after it.
    unmet.RemoveIf([](const ChapterSettings* chapter) { return chapter == nullptr || chapter->isCompleted(); });
    return unmet;
}

std::string ChapterSettings::GetUnlockLocalizedMessage() const {
    return text::Translate("missions/NEW_CHAPTER", text::Translate(nameTerm));
}

std::string ChapterSettings::DifficultyLocalized() const {
    return text::Translate("missions/" + ToString(difficulty));
}

std::string ChapterSettings::GetFullNameLocalized() const {
    return fmt::format("{} ({})", text::Translate(nameTerm), text::ToLower(DifficultyLocalized()));
}

}  // namespace vantorra

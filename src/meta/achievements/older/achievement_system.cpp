/*
 * Creates the enabled achievements from their templates, finds them by id, and exports and
 * restores their values for the cloud snapshot. OnCreate publishes the instance, and OnStart fills
 * the list, so lookups find nothing before that. Restoring goes through each achievement's
 * SetValue and can therefore unlock it and pay a reward not yet received.
 */
#include "meta/achievements/older/achievement_system.h"

#include "core/helpers/json_extender.h"
#include "core/singleton.h"
#include "meta/achievements/older/achievement_base.h"
#include "meta/statistics/statistic_tracker.h"
#include "platform/content/library.h"

namespace vantorra {
namespace {

void ReportRestoreError(std::string_view problem) {
    log::Error(fmt::format("Load achivements from Json {}", problem));
}

// A value at its goal says only that the counter has come at least that far.
void RestoreCounter(const AchievementBase& achievement) {
    StatisticLabel* counter = StatisticTracker::Instance->GetLabel(achievement._statTrackerLabelID);
    if (counter == nullptr) return;
    // With a goal of 100, a restored 100 leaves a counter of 250 alone, since the value was
    // clamped. A restored 40 is exact and replaces a counter of 60.
    counter->_value =
        achievement.IsReachDestiny() ? std::max(counter->_value, achievement.Value()) : achievement.Value();
    counter->Save();
}

}  // namespace

REGISTER_COMPONENT(AchievementSystem);

void AchievementSystem::OnCreate() {
    PublishForTheRun(Instance, *this);
}

void AchievementSystem::Initialize() {
    // A second call would create every achievement again. If no template was enabled the list is
    // still empty, and a later call searches again.
    if (!_achievements.empty()) {
        log::Info("Skills already used");
        return;
    }
    const List<Ref<SceneObject>> templates = content::TemplatesIn(PATH);
    if (templates.empty()) log::Info("No skills in parh");

    for (const Ref<SceneObject>& object : templates) {
        const Ref<AchievementBase> original = object->Get<AchievementBase>();
        if (!original->_isEnabled) continue;
        // Progress is kept on a copy under this object, so the template itself is not changed.
        const Ref<AchievementBase> achievement = Instantiate(original, Object());
        // Loading comes before the achievement joins the list, so lookups never return one without
        // its value.
        achievement->Initialize(*this);
        _achievements.Add(achievement);
    }
}

Ref<AchievementBase> AchievementSystem::GetAchievement(std::string_view id) const {
    for (const Ref<AchievementBase>& achievement : _achievements) {
        if (achievement && achievement->GetID() == id) return achievement;
    }
    return nullptr;
}

ValueTable AchievementSystem::GetAchievementsInDictonary() const {
    ValueTable values;
    for (const Ref<AchievementBase>& achievement : _achievements) {
        // Achievements without an id are left out, as a restore could not tell them apart.
        if (achievement && !achievement->GetID().empty()) values[achievement->GetID()] = achievement->Value();
    }
    return values;
}

// An unknown id is reported and skipped. A runtime error ends the loop, but entries already
// restored keep their new values.
void AchievementSystem::LoadAchivementsFromJson(std::string_view text) {
    try {
        const Value document = json::Parse(text);
        for (const auto& [id, value] : document.AsTable()) {
            const Ref<AchievementBase> achievement = GetAchievement(id);
            if (!achievement) {
                ReportRestoreError(fmt::format("there is no achievement \"{}\"", id));
                continue;
            }
            // This has to come before RestoreCounter, which reads the clamped value back from the
            // achievement.
            achievement->SetValue(JSONExtender::ToInt32(value));
            if (achievement->_getInfoFromStatTracker) RestoreCounter(*achievement);
        }
    } catch (const std::runtime_error& error) {
        ReportRestoreError(error.what());
    }
}

}  // namespace vantorra

/*
 * Loads the enabled achievement templates, counts raised signals against them and stores the
 * progress as one JSON list. OnCreate gathers the templates, and OnStart reads the progress, which
 * needs them to tell known ids from orphans. After that CallSignal is the usual way in: it raises
 * the matching records and saves once if one of them has changed. Records are made on demand, so a
 * template without progress may have none.
 */
#include "meta/achievements/achievements_manager.h"

#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "meta/achievements/achievement_template.h"
#include "meta/challenges/challenge_manager.h"
#include "platform/base/json.h"
#include "platform/content/library.h"
#include "platform/scene/type.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra::Achievements {
namespace {

// The challenge manager is asked only about challenges, so statistics and medals count even when
// there is none. Without it no challenge counts.
bool Counts(const AchievementSignalBase& signal, const AchievementTemplate& source) {
    if (!source.isEnabled || !source.IsFor(signal.KindName())) return false;
    const Ref<ChallengeManager> challenges = ChallengeManager::Instance;
    if (source.IsChallenge() && !(challenges && challenges->IsActiveChallenge(source))) return false;
    return signal.CheckConditions(source.parameters);
}

}  // namespace

REGISTER_COMPONENT(AchievementsManager);

void AchievementsManager::Describe(Type<AchievementsManager>& type) {
    // The slots are loaded from here, which has to be before the challenge manager deals.
    type.Order(-60);
    DESCRIBE_OPERATIONS(ClaimReward);
}

void AchievementsManager::OnCreate() {
    // An instance that is not published stops here, so it neither listens for restores nor loads
    // templates.
    if (!PublishForTheRun(Instance, *this)) return;
    CloudSaveManager::Restored.Add(this, [this] { ReloadAfterRestore(); });
    Initialize();
}

// Progress is read before the challenge slots. The flag lets later restores reload at once.
void AchievementsManager::OnStart() {
    _hasStarted = true;
    Load();
    if (ChallengeManager::Instance) ChallengeManager::Instance->Load();
}

void AchievementsManager::ReloadAfterRestore() {
    // A restore before OnStart needs no work here, because OnStart will read the replaced keys
    // itself.
    if (!_hasStarted) return;
    Load();
    if (ChallengeManager::Instance) ChallengeManager::Instance->Reload();
}

void AchievementsManager::Initialize() {
    if (!templateList.empty()) {
        log::Error("Achievemets double initialize");
        return;
    }
    const List<Ref<SceneObject>> objects = content::TemplatesIn(PATH);
    if (objects.empty()) {
        log::Error("<color=green>No achievements in path</color>");
        return;
    }

    for (const Ref<SceneObject>& object : objects) {
        const Ref<AchievementTemplate> source = object->Get<AchievementTemplate>();
        // Disabled templates are dropped before the id check, so they may share an id with an
        // enabled one. Stored progress for an id that only a disabled template has is kept as an
        // orphan.
        if (!source->isEnabled) continue;
        if (FindTemplate(source->id)) throw Error(fmt::format("two achievements have the id {}", source->id));
        templateList.Add(source);
    }
    log::Warning(fmt::format("<color=green>loaded {} achievement templates</color>", templateList.Count()));
}

// One signal can raise several achievements, each by 1. Saving waits until the loop is over, so
// they share a single write.
void AchievementsManager::CallSignal(const AchievementSignalBase& signal) {
    for (const Ref<AchievementTemplate>& source : templateList) {
        if (source && Counts(signal, *source)) GetOrCreateAchievement(source)->RiseCounter(1);
    }
    if (IsNeedToSave()) Save();
}

Ref<AchievementTemplate> AchievementsManager::FindTemplate(int templateId) const {
    for (const Ref<AchievementTemplate>& source : templateList) {
        if (source->id == templateId) return source;
    }
    return nullptr;
}

Ref<AchievementBase> AchievementsManager::FindRecord(int id) const {
    for (const std::unique_ptr<AchievementBase>& record : _achievements) {
        if (record->id == id) return record.get();
    }
    return nullptr;
}

Ref<AchievementBase> AchievementsManager::GetOrCreateAchievement(Ref<AchievementTemplate> source) {
    if (const Ref<AchievementBase> record = FindRecord(source->id)) return record;
    // The list holds pointers, so a record stays at its address when the list grows and references
    // to it remain good until the next Load.
    return _achievements.emplace_back(std::make_unique<AchievementBase>(*source)).get();
}

// The record is tried first, so the template search runs only for an id that has no progress yet.
Ref<AchievementBase> AchievementsManager::GetOrCreateAchievement(int templateId) {
    if (const Ref<AchievementBase> record = FindRecord(templateId)) return record;
    return GetOrCreateAchievement(FindTemplate(templateId));
}

List<Ref<AchievementTemplate>> AchievementsManager::GetChallengeList() const {
    List<Ref<AchievementTemplate>> challenges;
    for (const Ref<AchievementTemplate>& source : templateList) {
        // Fixed challenges are left out, although IsChallenge counts them as challenges.
        if (source->type == AchType::challenge && source->isEnabled) challenges.Add(source);
    }
    return challenges;
}

// The id must already have a record, since none is made here. A claim before the goal is reached,
// or after the reward was taken, does nothing.
void AchievementsManager::ClaimReward(int achievementId) {
    AchievementBase& record = *FindRecord(achievementId);
    if (record.CanTakeReward()) record.GiveReward();
}

bool AchievementsManager::IsNeedToSave() const {
    return std::any_of(_achievements.begin(), _achievements.end(),
                       [](const std::unique_ptr<AchievementBase>& record) { return record->IsNeedToSave(); });
}

// Unlike Save, this leaves out the orphans.
List<SimpledAchievementBase> AchievementsManager::GetAchievementsInDictonary() const {
    List<SimpledAchievementBase> stored;
    for (const std::unique_ptr<AchievementBase>& record : _achievements) {
        stored.Add(record->GetSimpledVersion());
    }
    return stored;
}

// Writes the whole list, not just the changed records, because the stored string is replaced as
// one. Each record's flag is cleared as it is written, so IsNeedToSave is false afterwards.
void AchievementsManager::Save() {
    ValueList stored;
    for (const std::unique_ptr<AchievementBase>& record : _achievements) {
        stored.emplace_back(record->GetSimpledVersion().ToTable());
        record->Saved();
    }
    // Without this step, progress on a template that is absent or disabled now would be lost at
    // the first save.
    for (const SimpledAchievementBase& orphan : _orphans) {
        stored.emplace_back(orphan.ToTable());
    }
    PlayerPrefsExtended::SetString(SAVESTRING, json::Write(stored));
    log::Warning(fmt::format("<color=green>Saved {} achievements</color>", _achievements.Count()));
}

void AchievementsManager::Load() {
    const std::string saved = PlayerPrefsExtended::GetString(SAVESTRING);
    // With nothing stored, the records in memory stay as they are.
    if (saved.empty()) return;
    // A reload has to start from empty lists, since LoadRecord takes an id that is already present
    // for a duplicate. This destroys the old records, so callers must fetch theirs again after a
    // Load.
    _achievements.clear();
    _orphans.clear();
    try {
        const Value document = json::Parse(saved);
        for (const Value& stored : document.AsList()) {
            LoadRecord(SimpledAchievementBase::FromTable(stored.AsTable()));
        }
        log::Warning(fmt::format("<color=green>Loaded {} achievements</color>", _achievements.Count()));
    } catch (const std::runtime_error& error) {
        log::Error(fmt::format("Load achivements from Json {}", error.what()));
    }
}

// A repeated id raises and so ends the loading, whereas an id without a template is only logged
// and kept as an orphan.
void AchievementsManager::LoadRecord(const SimpledAchievementBase& stored) {
    if (FindRecord(stored.id)) throw ParseError(fmt::format("the achievement {} is stored twice", stored.id));
    const Ref<AchievementTemplate> source = FindTemplate(stored.id);
    if (!source) {
        log::Error(fmt::format("Load achivements from Json there is no achievement {}", stored.id));
        _orphans.Add(stored);
        return;
    }
    _achievements.Add(std::make_unique<AchievementBase>(*source, stored));
    log::Warning(fmt::format("<color=green>Loaded {}</color>", _achievements.back()->GetStatus()));
}

}  // namespace vantorra::Achievements

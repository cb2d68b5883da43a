/*
 * Counts progress towards an achievement, pays its reward and converts the stored part to and from
 * a table. RiseCounter is the way in: on reaching the maximum it calls OnCompleted, which may pay
 * at once through AddRewardToPlayer and then raises the signal. Changes set needToSave.
 */
#include "meta/achievements/achievement_progress.h"

#include "meta/achievements/achievement_template.h"
#include "meta/achievements/achievements_manager.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra::Achievements {

SimpledAchievementBase SimpledAchievementBase::FromTable(const ValueTable& table) {
    // A missing key reads as 0, or as false for the reward, so an incomplete table still loads.
    // The keys must match those in ToTable.
    const auto number = [&table](std::string_view key) { return table.Contains(key) ? table.Get(key).AsInt() : 0; };
    const bool isPaid = table.Contains("rewardTaked") && table.Get("rewardTaked").AsBool();
    return {number("id"), number("counter"), isPaid, number("completeTimes")};
}

ValueTable SimpledAchievementBase::ToTable() const {
    return {{"id", id}, {"counter", counter}, {"rewardTaked", rewardTaked}, {"completeTimes", completeTimes}};
}

AchievementBase::AchievementBase(AchievementTemplate& source, const SimpledAchievementBase& stored)
    : id(source.id),
      Template(source),
      counter(stored.counter),
      rewardTaked(stored.rewardTaked),
      completeTimes(stored.completeTimes) {}

bool AchievementBase::IsReached() const {
    return counter >= Template->maxCounter;
}

bool AchievementBase::RiseCounter(int add) {
    // A reached achievement takes no more progress, so true comes back just once per completion.
    if (IsReached()) return false;
    counter += add;
    needToSave = true;
    log::Warning(fmt::format("<color=green>Achievement {} ++</color>", Template->Object().Name()));
    if (!IsReached()) return false;

    // Any surplus is dropped: 8 plus 5 with a maximum of 10 ends at 10.
    counter = Template->maxCounter;
    ++completeTimes;
    OnCompleted();
    return true;
}

void AchievementBase::OnCompleted() {
    // Payment comes before the signal, so listeners see a reusable achievement already back at 0.
    if (Template->autoClaim) AddRewardToPlayer();
    AchevementSignalCompleted(Template->type).Raise();
}

void AchievementBase::AddRewardToPlayer() {
    PayAchievementRewards(Template->rewards);
    // At 0 it can be earned again; otherwise the counter stays at the maximum and RiseCounter
    // refuses more.
    if (Template->reusable) counter = 0;
    rewardTaked = true;
    needToSave = true;
    // The save follows the changes above, so that it holds the paid state.
    AchievementsManager::Instance->Save();
    CloudSaveManager::CreateNewSnapshot();
    log::Warning(fmt::format("<color=green>Reward claimed ({})</color>", Template->Object().Name()));
}

void AchievementBase::Clear() {
    // Clearing what is already clear asks for no save. completeTimes is kept.
    if (counter != 0 || rewardTaked) needToSave = true;
    counter = 0;
    rewardTaked = false;
}

std::string AchievementBase::GetShortStatus() const {
    return fmt::format("{}/{}", counter, Template->maxCounter);
}

std::string AchievementBase::GetStatus() const {
    return fmt::format("{}: {} ({}) | {} | {}", Template->Object().Name(), GetShortStatus(), completeTimes,
                       Template->GetNameText(), Template->GetDescriptionText());
}

}  // namespace vantorra::Achievements

/*
 * Turns mission types into localization keys and texts, and looks up the shared record of a
 * mission's type. Every key grows from MissionNameUnlocal, with a suffix for the description,
 * message or objective, so each type needs a matching set of terms.
 */
#include "modes/campaign/mission_info.h"

#include "ai/brains/brain.h"
#include "modes/campaign/campaign.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"
#include "profile/items/ks_item.h"

namespace vantorra {

REGISTER_COMPONENT(MissionScenarioInfo);

void MissionTypeInfo::WaveOptions::WaveUnit::Describe(Type<WaveUnit>& type) {
    DESCRIBE_FIELDS(ship, count);
}

void MissionTypeInfo::WaveOptions::Describe(Type<WaveOptions>& type) {
    DESCRIBE_FIELDS(units);
}

void MissionTypeInfo::LevelOptions::Describe(Type<LevelOptions>& type) {
    DESCRIBE_FIELDS(startWave, endWave, timer);
}

void MissionTypeInfo::Describe(Type<MissionTypeInfo>& type) {
    DESCRIBE_FIELDS(type, icon, waveOptions, levelOptions);
}

std::string MissionTypeInfo::MissionNameUnlocal() const {
    return "missions/" + ToString(type);
}

std::string MissionTypeInfo::MissionName() const {
    // Translated first and upper-cased afterwards, as changing the key's case would ask for
    // another term.
    return text::ToUpper(text::Translate(MissionNameUnlocal()));
}

std::string MissionTypeInfo::MissionDesc() const {
    return text::Translate(MissionNameUnlocal() + "_DESC");
}

std::string MissionTypeInfo::MissionMessageUnlocal() const {
    return MissionNameUnlocal() + "_MSG";
}

std::string MissionTypeInfo::MissionMessage() const {
    return text::Translate(MissionMessageUnlocal());
}

std::string MissionTypeInfo::MissionObjective() const {
    return text::Translate(MissionNameUnlocal() + "_OBJ");
}

void MissionInfo::Describe(Type<MissionInfo>& type) {
    // Chapter, IsCompleted and IsWinner are left out because they are set while the game runs, the
    // first two by ChapterSettings::LoadMissions.
    DESCRIBE_FIELDS(missionType, requirementItem, requirementTechLevel, altRequirementItem, altRequirementTechLevel,
                    difficulty, rewardExp, rewardSoft);
}

void MissionInfo::SwitchStateMission(bool state) {
    IsCompleted = state;
    // Recording or loading a state uses up a pending win, so it is not counted a second time.
    IsWinner = false;
}

const MissionTypeInfo* MissionInfo::GetTypeInfo() const {
    return CampaginManager::Instance->FindTypeInfo(missionType);
}

void MissionScenarioInfo::Describe(Type<MissionScenarioInfo>& type) {
    DESCRIBE_FIELDS(missionType, waveOptions, levelOptions);
}

}  // namespace vantorra

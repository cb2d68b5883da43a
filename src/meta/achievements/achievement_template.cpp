/*
 * Decides whether a template listens to a kind of signal and puts its title and conditions into
 * words. The texts come from small constant tables that pair a signal kind or parameter value with
 * a localization term. Word does the lookup, and the title, kill and pick-up texts differ in what
 * they fall back to when it finds nothing.
 */
#include "meta/achievements/achievement_template.h"

#include <span>

#include "core/helpers/any_case.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"

namespace vantorra::Achievements {
namespace {

using strings::EqualsInAnyCase;

struct Wording {
    std::string_view name;
    std::string_view term;
};

constexpr Wording kTitles[] = {
    {AchevementSignalKill::kKindName, "achievements/kill_n"},
    {AchevementSignalPickUp::kKindName, "achievements/pickup_n"},
    {AchevementSignalCompleted::kKindName, "achievements/complete_n"},
    {AchevementSignalUpgrade::kKindName, "achievements/upgrade_n"},
    {AchievementSignalPVPBattle::kKindName, "achievements/pvp_battles_n"},
};
constexpr Wording kWeapons[] = {{"PRIMARY", "CANNON"}, {"SECONDARY", "MISSILES"}};
constexpr Wording kWeights[] = {{"LIGHT", "WEIGHT_LIGHT"}, {"MEDIUM", "WEIGHT_MEDIUM"}, {"HEAVY", "WEIGHT_HEAVY"}};
constexpr Wording kPowerUps[] = {{"PowerUpFuel", "achievements/con_pickup_fuel"},
                                 {"PowerUpFlares", "achievements/con_pickup_flares"}};

// The first entry that matches in any letter case wins. The fallback is returned as it stands,
// without translation.
std::string Word(std::span<const Wording> wordings, std::string_view name, std::string_view fallback) {
    for (const Wording& wording : wordings) {
        if (EqualsInAnyCase(wording.name, name)) return text::Translate(wording.term);
    }
    return std::string(fallback);
}

// The term's text has a "<s>" that takes the translated value: "shipWeight" with "heavy" puts the
// text of WEIGHT_HEAVY into that of con_use_heli. A value that the table lacks leaves "<s>" in
// place, and another parameter name gives no text.
std::string DescribeKillCondition(const AchievementSingalParameters& condition) {
    constexpr std::string_view kHole = "<s>";
    const auto phrase = [&](std::string_view term, std::span<const Wording> wordings) {
        return strings::Replace(text::Translate(term), kHole, Word(wordings, condition.value, kHole));
    };
    if (EqualsInAnyCase(condition.name, "classification")) return phrase("achievements/con_use_weapon", kWeapons);
    if (EqualsInAnyCase(condition.name, "shipWeight")) return phrase("achievements/con_use_heli", kWeights);
    return {};
}

}  // namespace

REGISTER_COMPONENT(AchievementTemplate);

void AchievementTemplate::Describe(Type<AchievementTemplate>& type) {
    DESCRIBE_FIELDS(id, isEnabled, type, signalName, parameters, maxCounter, rewards, autoClaim, resetOnTimer,
                    reusable);
}

bool AchievementTemplate::IsFor(std::string_view signalKind) const {
    return EqualsInAnyCase(signalName, signalKind);
}

// With a goal of 10, "<n>" in the translated title becomes "10". A signal kind without a title
// gives the plain word "Name".
std::string AchievementTemplate::GetNameText() const {
    return strings::Replace(Word(kTitles, signalName, "Name"), "<n>", std::to_string(maxCounter));
}

std::string AchievementTemplate::GetDescriptionText() const {
    if (IsFor(AchevementSignalCompleted::kKindName)) return text::Translate("achievements/complete_con");

    // The phrases are joined in parameter order with nothing between them, so any spacing has to
    // come from the translated texts.
    std::string description;
    for (const AchievementSingalParameters& condition : parameters) {
        if (IsFor(AchevementSignalKill::kKindName)) {
            description += DescribeKillCondition(condition);
        } else if (IsFor(AchevementSignalPickUp::kKindName) && EqualsInAnyCase(condition.name, "powerupName")) {
            description += Word(kPowerUps, condition.value, "");
        }
    }
    return description;
}

}  // namespace vantorra::Achievements

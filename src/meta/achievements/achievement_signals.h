#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class Ship;
enum class WeaponClassification;

enum class AchType { statistic, challenge, fixedChallenge, medal };
DESCRIBE_ENUM(AchType, statistic, challenge, fixedChallenge, medal);

// One condition of an achievement on a field of its signal.
struct AchievementSingalParameters {
    std::string name;
    // "=" demands that the field equals `value`; anything else demands that it differs.
    std::string op;
    std::string value;

    static void Describe(Type<AchievementSingalParameters>& type);
};

// Something that has happened and may count for achievements. Make one and Raise it.
class AchievementSignalBase {
public:
    using Parameters = List<AchievementSingalParameters>;

    virtual ~AchievementSignalBase() = default;

    virtual std::string_view KindName() const = 0;
    // Parameters whose name the signal does not know are ignored.
    virtual bool CheckConditions(const Parameters& /*parameters*/) const { return true; }
    // Hands it to the achievements manager, if there is one.
    void Raise() const;
};

class AchevementSignalCompleted : public AchievementSignalBase {
public:
    static constexpr std::string_view kKindName = "AchevementSignalCompleted";

    AchType type;

    explicit AchevementSignalCompleted(AchType completedType) : type(completedType) {}
    std::string_view KindName() const override { return kKindName; }
    bool CheckConditions(const Parameters& parameters) const override;
};

class AchevementSignalKill : public AchievementSignalBase {
public:
    static constexpr std::string_view kKindName = "AchevementSignalKill";

    WeaponClassification classification;
    // "LIGHT", "MEDIUM" or "HEAVY".
    std::string shipWeight;

    // Without a ship the kill counts as a light one's.
    AchevementSignalKill(WeaponClassification weapon, Ref<Ship> ship);
    template <DescribedEnum Weight>
    AchevementSignalKill(WeaponClassification weapon, Weight weight)
        : classification(weapon), shipWeight(ToString(weight)) {}
    std::string_view KindName() const override { return kKindName; }
    bool CheckConditions(const Parameters& parameters) const override;
};

class AchevementSignalPickUp : public AchievementSignalBase {
public:
    static constexpr std::string_view kKindName = "AchevementSignalPickUp";

    std::string powerupName;

    explicit AchevementSignalPickUp(const SceneObject& powerUp);
    explicit AchevementSignalPickUp(std::string name) : powerupName(std::move(name)) {}
    std::string_view KindName() const override { return kKindName; }
    bool CheckConditions(const Parameters& parameters) const override;
};

class AchevementSignalUpgrade : public AchievementSignalBase {
public:
    static constexpr std::string_view kKindName = "AchevementSignalUpgrade";

    std::string upgradeName;

    explicit AchevementSignalUpgrade(const SceneObject& upgrade);
    explicit AchevementSignalUpgrade(std::string name) : upgradeName(std::move(name)) {}
    std::string_view KindName() const override { return kKindName; }
    bool CheckConditions(const Parameters& parameters) const override;
};

class AchievementSignalPVPBattle : public AchievementSignalBase {
public:
    static constexpr std::string_view kKindName = "AchievementSignalPVPBattle";

    std::string_view KindName() const override { return kKindName; }
};

}  // namespace vantorra

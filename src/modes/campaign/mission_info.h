#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class AritifitialInteligence;
class KS_Item;

enum class MissionTypeEnum { HUNT, INTERCEPT, SURVIVAL, BOSSFIGHT, DEFENCE, RESUPPLY, FLEET, TURRETS };
DESCRIBE_ENUM(MissionTypeEnum, HUNT, INTERCEPT, SURVIVAL, BOSSFIGHT, DEFENCE, RESUPPLY, FLEET, TURRETS);

// What all missions of one kind share: an icon, texts, a table of waves, and the stretch of it that each difficulty
// plays.
struct MissionTypeInfo {
    struct WaveOptions {
        struct WaveUnit {
            Ref<AritifitialInteligence> ship;
            int count = 0;

            static void Describe(Type<WaveUnit>& type);
        };

        List<WaveUnit> units;

        static void Describe(Type<WaveOptions>& type);
    };

    struct LevelOptions {
        int startWave = 0;
        // The first wave that is not played.
        int endWave = 0;
        int timer = 0;

        static void Describe(Type<LevelOptions>& type);
    };

    MissionTypeEnum type = MissionTypeEnum::HUNT;
    ui::Sprite icon;
    List<WaveOptions> waveOptions;
    List<LevelOptions> levelOptions;

    std::string MissionNameUnlocal() const;
    std::string MissionName() const;
    std::string MissionDesc() const;
    std::string MissionMessageUnlocal() const;
    std::string MissionMessage() const;
    std::string MissionObjective() const;

    static void Describe(Type<MissionTypeInfo>& type);
};

// One mission of a chapter.
struct MissionInfo {
    MissionTypeEnum missionType = MissionTypeEnum::DEFENCE;
    Ref<KS_Item> requirementItem;
    int requirementTechLevel = 1;
    Ref<KS_Item> altRequirementItem;
    int altRequirementTechLevel = 1;
    // The row of the type's `levelOptions`.
    int difficulty = 0;
    int rewardExp = 100;
    int rewardSoft = 100;

    int Chapter = 0;
    bool IsCompleted = false;
    // The last battle of this mission was won, and has not been recorded yet.
    bool IsWinner = false;

    void AttachChapter(int currentChapter) { Chapter = currentChapter; }
    void SwitchStateMission(bool state);
    // Null when the campaign has no record of the type.
    const MissionTypeInfo* GetTypeInfo() const;

    static void Describe(Type<MissionInfo>& type);
};

// A scene's own table of waves, for designers who draft a mission in place.
class MissionScenarioInfo : public Component {
public:
    using WaveOptions = MissionTypeInfo::WaveOptions;
    using LevelOptions = MissionTypeInfo::LevelOptions;

    MissionTypeEnum missionType = MissionTypeEnum::DEFENCE;
    List<WaveOptions> waveOptions;
    List<LevelOptions> levelOptions;

    static void Describe(Type<MissionScenarioInfo>& type);
};

}  // namespace vantorra

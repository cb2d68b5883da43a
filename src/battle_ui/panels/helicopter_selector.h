#pragma once

#include <functional>

#include "platform/relay/shared.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class KS_Item;

// Lets the player choose the hangar aircraft to respawn in, and keeps count of how often each has been taken.
// When the player does not choose in time, it takes the first that is left.
class UiBattleHelicopterSelector : public Component {
public:
    static inline Ref<UiBattleHelicopterSelector> Instance;

    Ref<SceneObject> aircraftSlotTemplate;
    Ref<SceneObject> emptySlotTemplate;
    Ref<SceneObject> notBoughtSlotTemplate;
    Ref<SceneObject> transformToAssignNewUIelements;
    Ref<SceneObject> selectorWindow;
    Ref<ui::Text> autoSelectHelicopterTimerText;

    int GetHowManyTimesCanRespawn() const;
    int GetHowManyTimesRespawned() const { return alreadyRespawnedHelicopters.Count(); }
    bool IsStillNewbie() const;
    bool IsThereAnyHelicopterPlayerCanRespawn() const;
    bool ForFirstHelicopterAvailableForRespawn(const std::function<void(Ref<KS_Item>)>& callback) const;
    // A bot comes without an aircraft.
    void MarkHelicopterAsRespawned(relay::PlayerRef player, Ref<KS_Item> aircraft);
    void SaveListOfAlreadyRespawnedHelicoptersTo(List<std::string>& list) const { list = alreadyRespawnedHelicopters; }
    void LoadListOfAlreadyRespawnedHelicoptersFrom(const List<std::string>& list) {
        alreadyRespawnedHelicopters = list;
    }

    void RespawnAs(Ref<KS_Item> aircraft);
    void RebuildUIElements();
    void StartAutoselectTimer();

    static void Describe(Type<UiBattleHelicopterSelector>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override { RebuildUIElements(); }
    void OnFrame() override;

    bool ShouldOpen() const;
    void ResetBeforeRoundStart();
    void Close();
    int TakesPerAircraft() const;
    int RemainingSpawns(const KS_Item& aircraft) const;
    Ref<KS_Item> FirstAvailable() const;
    void FillAircraftSlot(SceneObject& slot, Ref<KS_Item> aircraft);
    Routine AutoSelect();

    List<Ref<SceneObject>> uiElements;
    // One item id for each take.
    List<std::string> alreadyRespawnedHelicopters;
    bool gyroCalibrationChecked = false;
};

}  // namespace vantorra

#pragma once

#include "core/helpers/timed_update.h"
#include "menu/screens/panel_base.h"

namespace vantorra {
class MainMenuUiPlayerInfoPanelBehaviour;
class MainMenuUiShopBehaviour;
class VexmarStateMachine;

// The hangar's main screen. It shows what can be done with the selected item (use it, buy it, put it into a hangar
// slot) and carries the buttons that lead to the other screens.
class MainMenuUiMainPanelBehaviour : public MainMenuUiPanelBase {
public:
    static inline Ref<MainMenuUiMainPanelBehaviour> Instance;

    Ref<MainMenuUiPlayerInfoPanelBehaviour> _playerPanel;
    Ref<SceneObject> haveItemGroup;
    Ref<SceneObject> notHaveItemGroup;
    Ref<SceneObject> unlockByHelicopterUpgradeLevel;
    // With the children "Text" and "RemoveButton".
    Ref<SceneObject> removeFromHangarSlotGroup;
    Ref<SceneObject> assignToHangarSlotGroup;
    Ref<SceneObject> StatsPanel;
    Ref<SceneObject> CustomizePanel;
    Ref<ui::Button> PhotoModeButton;
    // A button with the children "Flag", "Image", "Text", "Level" and "SlotNumber".
    Ref<SceneObject> hangarSlotToAssignPrefab;
    Ref<SceneObject> transformToAssignNewUIelements;
    Ref<ui::Button> shipsButton;
    Ref<ui::Button> hangarButton;
    Ref<ui::Text> assignToHangarSlotText;
    Ref<ui::Box> slotsOverlayHelper;
    float slotsOverlayHelperSize = 0;

    void OnCallMultiplayerChoose();
    void OnCallInventoryShop();
    void OpenSettings();
    void OpenDialyTasks();
    void OpenAchievements();
    void OpenPlayerStatistics();
    void OpenPanelLeagueInfo();
    void OnButtonShare();
    void ToogleCustomziePanel() { CustomizePanel->SetActive(!CustomizePanel->IsActiveSelf()); }
    void ToogleStatsPanel() { StatsPanel->SetActive(!StatsPanel->IsActiveSelf()); }

    // Tells the player of a battle that was ended for idleness.
    void CheckStateMessages();
    void ShowAssignToSlotElement();
    void ShowRemoveFromHangarSlotElement(int assignedHangarSlot);
    void DropCachedItemDBidx() { cachedItemDBidx.clear(); }
    // With its sound, as if the player had.
    static void Press(ui::Button& button);

    static void Describe(Type<MainMenuUiMainPanelBehaviour>& type);

private:
    static constexpr float kRefreshSeconds = 0.1F;

    void OnCreate() override;
    void OnEnable() override { CheckStateMessages(); }
    void OnStart() override;
    void OnFrame() override { updateImplementation.Update(); }

    void Refresh();
    // Each of these answers with the group that offers the next step for the selected item, or with none.
    Ref<SceneObject> RefreshCategory(ItemClass category);
    Ref<SceneObject> RefreshWeapon(bool isUnlocked, const char* lockedTerm);
    Ref<SceneObject> RefreshPaintOrUpgrade(ItemClass category);
    Ref<SceneObject> RefreshAircraft(ItemClass category);
    Ref<SceneObject> OfferHangarSlot(bool mayRemove);

    void AddSlotElement(int slot);
    void AssignToSlot(int slot);

    Ref<MainMenuUiState> _uiStateBehaviour;
    Ref<VexmarStateMachine> _stateMachine;
    Ref<MainMenuUiItemSelector> _itemSelector;
    Ref<MainMenuUiShopBehaviour> _shopBehaviour;
    Ref<KestranePlayerInventory> _playerInventory;
    List<Ref<SceneObject>> hangarSlotsToAssignUIElements;
    // The item for which those were built.
    std::string cachedItemDBidx;
    TimedUpdate updateImplementation{kRefreshSeconds, [this] { Refresh(); }};
};

}  // namespace vantorra
